#include "game/core/scene_manager.h"

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& SceneManager::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<SceneManager>("SceneManager", &gloam::Node::staticClassInfo(), false)
          .method("changeScene", &SceneManager::changeScene)
          .build();
  return info;
}

void SceneManager::ready() {
  signalBus(*this).changeScene.connect(this, [this](const std::string& resource) { changeScene(resource); });
}

void SceneManager::changeScene(const std::string& resource) {
  std::string error;
  std::unique_ptr<gloam::Node> next = instanceScene(*this, resource, error);
  if (!next) {
    fallBack(resource, error);
    return;
  }
  // The change usually comes from a node of the old scene (a button, a timer) whose handler is
  // still running, so the old nodes are kept alive until the end of the frame.
  while (childCount() > 0) leaving_.push_back(removeChild(child(childCount() - 1)));
  tree()->callDeferred([this] { leaving_.clear(); }, this);
  addChild(std::move(next));
}

void SceneManager::fallBack(const std::string& failed, const std::string& error) {
  if (failed == kTitleScene) {
    // Without the title there is nowhere to go back to.
    tree()->console().line("cannot go on without the title screen: " + error);
    tree()->quit(1);
    return;
  }
  // Back on the title, unlocked and unpaused, with the fault on screen: never a silent black screen.
  Global& state = global(*this);
  state.PlayerLock = false;
  state.menuOpen = false;
  tree()->setPaused(false);
  state.baseScene = "TitleScreen";
  changeScene(kTitleScene);
  showLoadError(*this, error);
}

}  // namespace pzq
