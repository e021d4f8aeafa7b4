// Registers the core subsystem's components by name for the scene files.
#include "game/core/bonus.h"
#include "game/core/global.h"
#include "game/core/scene_manager.h"
#include "game/core/signal_bus.h"
#include "game/game_types.h"

namespace pzq {

void registerCoreTypes(gloam::ClassRegistry& classes) {
  classes.add<Global>();
  classes.add<SignalBus>();
  classes.add<SceneManager>();
  classes.add<Bonus>();
}

}  // namespace pzq
