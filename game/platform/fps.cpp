#include "game/platform/fps.h"

#include <charconv>
#include <string>

#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

// The lowest rate so far: the whole number the text starts with, or none for an empty text.
bool lowerThanShown(const std::string& shown, int current) {
  if (shown.empty()) return true;
  int lowest = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), lowest);
  return error != std::errc() || lowest > current;
}

}  // namespace

const gloam::ClassInfo& FPS::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<FPS>("FPS", &gloam::Label::staticClassInfo(), false).build();
  return info;
}

FPS::FPS() { setPhysicsProcessing(true); }

void FPS::physicsProcess(double) {
  auto* lowest = dynamic_cast<gloam::Label*>(findChild("lowFPS"));
  if (!lowest || !tree()) return;
  if (!visible()) {
    lowest->text.clear();
    return;
  }
  const int current = static_cast<int>(tree()->framesPerSecond());
  text = std::to_string(current) + "\n" + lowest->text;
  if (lowerThanShown(lowest->text, current)) lowest->text = std::to_string(current);
}

}  // namespace pzq
