#include "gloam/app/headless_backend.h"

#include "gloam/platform/display.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

bool HeadlessBackend::start(SceneTree& tree, std::string& error) {
  (void)error;
  // The window settings still exist headless, so the settings menu works the same.
  if (!tree.service<Display>()) tree.addService(std::make_unique<Display>());
  return true;
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& events, bool& quit) {
  (void)events;
  (void)quit;
}

void HeadlessBackend::present(SceneTree& tree) { (void)tree; }

bool HeadlessBackend::screenshot(const std::filesystem::path& file, std::string& error) {
  (void)file;
  error = "no renderer";
  return false;
}

}  // namespace gloam
