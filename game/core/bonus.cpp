#include "game/core/bonus.h"

#include "game/core/global.h"
#include "game/menus/menu_flow.h"
#include "game/core/singletons.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& Bonus::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<Bonus>("bonus", &gloam::Node::staticClassInfo(), false).build();
  return info;
}

void Bonus::ready() {
  Global& state = global(*this);
  tree()->setPaused(false);
  state.PlayerLock = false;
  state.menuOpen = false;
  if (!takePopupDue(state.totalEndings)) return;
  state.saveFile().write(state.totalEndings);  // the pop-up shows whether or not this succeeds
  if (std::unique_ptr<gloam::Node> popup = instanceScene(*this, kPopupScene)) addChild(std::move(popup));
}

}  // namespace pzq
