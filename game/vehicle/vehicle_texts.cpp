/*
 * Finds the car's runtime texts by key in the set that Global holds.
 */
#include "game/vehicle/vehicle_texts.h"

#include "game/core/global.h"
#include "game/core/singletons.h"

namespace pzq {

std::string vehicleText(const gloam::Node& from, std::string_view key) { return global(from).vehicleTexts().text(key); }

}  // namespace pzq
