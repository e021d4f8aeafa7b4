#pragma once
// The seven endings: the animation that tells each one and the icon shown beside it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pzq {

struct EndingLook {
  std::string_view animation;  ///< an animation of the ending overlay's player
  std::string_view icon;       ///< a texture resource
};

/// The look of ending `code` (1..7), or nullopt for any other code.
std::optional<EndingLook> endingLook(std::int64_t code);

}  // namespace pzq
