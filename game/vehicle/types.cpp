// Registers the vehicle subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"
#include "game/vehicle/vehicle_control.h"

namespace pzq {

void registerVehicleTypes(gloam::ClassRegistry& classes) { classes.add<VehicleControl>(); }

void addVehicleCommands(gloam::Engine& engine) { (void)engine; }

}  // namespace pzq
