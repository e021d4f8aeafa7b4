// Registers the vehicle subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerVehicleTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addVehicleCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
