#pragma once
// The texts the car sets while the game runs (assets/texts/vehicle.yaml), read once by Global.
#include <string>
#include <string_view>

namespace gloam {
class Node;
}

namespace pzq {

inline constexpr const char* kVehicleTextsFile = "texts/vehicle.yaml";
inline constexpr std::string_view kVehicleTextKeys[] = {"parked", "notParked", "lightsOn", "lightsOff"};
/// The text of `key` from Global's vehicle texts.
std::string vehicleText(const gloam::Node& from, std::string_view key);

}  // namespace pzq
