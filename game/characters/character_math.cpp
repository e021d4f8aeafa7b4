/*
 * Stateless angle, direction and aiming arithmetic for moving and turning characters. The yaw and
 * blending functions work in radians, while faceTowards returns degrees ready for a node's
 * rotation.
 */
#include "game/characters/character_math.h"

#include <cmath>
#include <numbers>

#include "gloam/scene/node3d.h"

namespace pzq {

double lerpAngle(double from, double to, double weight) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double difference = std::fmod(to - from, kTurn);
  // From 350 to 10 degrees the difference is -340, and fmod(-680, 360) + 340 gives +20, the short
  // way. The sum is not wrapped, so a full step ends at 370.
  const double shorter = std::fmod(2.0 * difference, kTurn) - difference;
  return from + shorter * weight;
}

std::string locationFromFloorName(std::string_view colliderName) {
  constexpr std::size_t kPrefixLength = 9;
  return colliderName.size() > kPrefixLength ? std::string(colliderName.substr(kPrefixLength)) : std::string();
}

// The result lies between -2 pi and 0, so compare it with other yaws modulo a full turn, as
// lerpAngle does.
double facingYaw(gloam::Vec3 velocity) { return std::atan2(-velocity.x, -velocity.z) - std::numbers::pi; }

gloam::Vec3 directionOf(gloam::Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : gloam::Vec3(0.0f);
}

gloam::Vec3 faceTowards(const gloam::Mat4& parentGlobal, gloam::Vec3 position, gloam::Vec3 target) {
  const gloam::Vec3 toTarget = target - position;
  const float flat = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
  // +Z towards the target: yaw about Y, then pitch about X (positive pitch looks down for +Z).
  const float yaw = glm::degrees(std::atan2(toTarget.x, toTarget.z));
  const float pitch = glm::degrees(std::atan2(-toTarget.y, flat));
  const gloam::Mat4 global = gloam::eulerDegreesToMatrix({pitch, yaw, 0.0f});
  gloam::Mat4 parentRotation = parentGlobal;
  // With the translation dropped and the axes at unit length, the transpose below serves as the
  // inverse of a parent rotation without shear.
  parentRotation[3] = gloam::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  for (int axis = 0; axis < 3; ++axis)
    parentRotation[axis] = gloam::Vec4(glm::normalize(gloam::Vec3(parentRotation[axis])), 0.0f);
  return gloam::matrixToEulerDegrees(glm::transpose(parentRotation) * global);
}

}  // namespace pzq
