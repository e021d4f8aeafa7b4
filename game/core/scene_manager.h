#pragma once
// SceneManager: the root of the main scene and the tree's current scene. It holds the scene on
// show (the startup logo, TitleScreen or Overworld) and the overlays added to the current scene,
// and replaces them all on the bus's changeScene event.
#include <memory>
#include <string>
#include <vector>

#include "gloam/scene/node.h"

namespace pzq {

class SceneManager : public gloam::Node {
  GLOAM_CLASS(SceneManager, gloam::Node)

 public:
  SceneManager() = default;

  /// Detaches every child (so the old scene leaves the tree before the new one enters), frees
  /// them at the end of the frame, and adds an instance of `resource` under its stored name.
  /// A scene that fails to load is reported on the console and on screen, and the game goes back
  /// to the title (unlocked and unpaused); when the title itself fails, the game quits with 1.
  void changeScene(const std::string& resource);

  void ready() override;

 private:
  void fallBack(const std::string& failed, const std::string& error);

  std::vector<std::unique_ptr<gloam::Node>> leaving_;
};

}  // namespace pzq
