#pragma once
// Small pieces of arithmetic the characters share: angles along the shorter way, the floor area
// read from a floor collider's name, and the aiming of a head at a point.
#include <string>
#include <string_view>

#include "gloam/core/math.h"

namespace pzq {

/// Moves `from` towards `to` by `weight` (0..1) along the shorter way round; radians.
double lerpAngle(double from, double to, double weight);

/// The floor area a floor collider's name tells: its name from the tenth character on ("" for
/// a name of nine characters or fewer).
std::string locationFromFloorName(std::string_view colliderName);

/// The yaw (radians) that turns a figure facing +Z to face along `velocity` on the ground.
double facingYaw(gloam::Vec3 velocity);

/// The unit vector of `v`, or zero for a vector too short to have a direction.
gloam::Vec3 directionOf(gloam::Vec3 v);

/// Rotation (Y-X-Z Euler, degrees, relative to the parent whose global transform is given) that
/// points a node's +Z at `target` from `position` (both global), with no roll.
gloam::Vec3 faceTowards(const gloam::Mat4& parentGlobal, gloam::Vec3 position, gloam::Vec3 target);

}  // namespace pzq
