// Registers the endings subsystem's components by name for the scene files.
#include "game/endings/ending.h"
#include "game/endings/ending_icons.h"
#include "game/game_types.h"

namespace pzq {

void registerEndingsTypes(gloam::ClassRegistry& classes) {
  classes.add<Ending>();
  classes.add<EndingIcons>();
}

}  // namespace pzq
