#pragma once
// The texts the player's components set while the game runs (assets/texts/player.yaml), read
// once by Global.
#include <string>
#include <string_view>

namespace gloam {
class Node;
}

namespace pzq {

inline constexpr const char* kPlayerTextsFile = "texts/player.yaml";
inline constexpr std::string_view kPlayerTextKeys[] = {"noTorch"};
/// The text of `key` from Global's player texts.
std::string playerText(const gloam::Node& from, std::string_view key);

}  // namespace pzq
