// Registers the vehicle subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/vehicle/vehicle_control.h"

namespace pzq {

void registerVehicleTypes(gloam::ClassRegistry& classes) { classes.add<VehicleControl>(); }

}  // namespace pzq
