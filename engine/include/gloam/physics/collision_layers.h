#pragma once
// Collision layers and masks: 32 bits each. An object is found by a query or detected by an area
// when the asker's mask shares a bit with the object's layer.
#include <cstdint>

namespace gloam {

using CollisionBits = std::uint32_t;

namespace collision_layers {
/// Layer 1: the default for every body.
inline constexpr CollisionBits kDefault = 1u << 0;
/// Layer 2 (mask value 2): the ground surfaces (roads, pavements, floors, stairs).
inline constexpr CollisionBits kGround = 1u << 1;
inline constexpr CollisionBits kAll = 0xffffffffu;
}  // namespace collision_layers

}  // namespace gloam
