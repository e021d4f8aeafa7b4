// Registers the menus subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/menus/set_button.h"
#include "game/menus/startup_title.h"

namespace pzq {

void registerMenusTypes(gloam::ClassRegistry& classes) {
  classes.add<StartupTitle>();
  classes.add<SetButton>();
}

}  // namespace pzq
