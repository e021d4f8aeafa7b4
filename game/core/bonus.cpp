#include "game/core/bonus.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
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
  if (!popupDue(state.totalEndings)) return;
  std::unique_ptr<gloam::Node> popup = instanceScene(*this, kPopupScene);
  if (!popup) return;  // not shown, so not recorded as shown: the next title tries again
  addChild(std::move(popup));
  state.totalEndings.push_back(kBonusPopupShown);
  state.saveRecord();  // the pop-up stays whether or not this succeeds
}

}  // namespace pzq
