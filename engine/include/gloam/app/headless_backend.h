#pragma once
// HeadlessBackend: no window, no sound device and no drawing; the game's clock is driven by the
// main loop alone. Used with --headless, by CI and by the scenario tests.
#include "gloam/platform/backend.h"

namespace gloam {

class HeadlessBackend final : public Backend {
 public:
  const char* name() const override { return "headless"; }
  bool start(SceneTree& tree, std::string& error) override;
  void pollEvents(std::vector<InputEvent>& events, bool& quit) override;
  void present(SceneTree& tree) override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
};

}  // namespace gloam
