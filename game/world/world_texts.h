#pragma once
// The texts the world's components set while the game runs (assets/texts/world.yaml), read once
// by Global.
#include <string>
#include <string_view>

namespace gloam {
class Node;
}

namespace pzq {

inline constexpr const char* kWorldTextsFile = "texts/world.yaml";
inline constexpr std::string_view kWorldTextKeys[] = {"doorOpen",  "doorLocked", "turnOn",    "turnOff",
                                                      "tuneRadio", "deadSwitch", "notWalking"};
/// The text of `key` from Global's world texts.
std::string worldText(const gloam::Node& from, std::string_view key);

}  // namespace pzq
