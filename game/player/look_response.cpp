/*
 * Converts raw mouse and stick input into degrees of turn, with no state of its own.
 */
#include "game/player/look_response.h"

#include <algorithm>

namespace pzq {
namespace {

constexpr float kDeadZone = 0.15f;
constexpr float kStickDegreesPerSensitivity = 400.0f;  // 180 degrees per second at 0.45
constexpr float kMouseDegreesPerSensitivity = 0.2f;    // 0.09 degrees per count at 0.45

}  // namespace

float mouseDegreesPerCount(double sensitivity) { return static_cast<float>(sensitivity) * kMouseDegreesPerSensitivity; }

gloam::Vec2 stickResponse(gloam::Vec2 stick) {
  const float tilt = std::min(glm::length(stick), 1.0f);
  // Leaving here also keeps a centred stick's zero vector out of normalize, which would divide by
  // zero.
  if (tilt <= kDeadZone) return gloam::Vec2(0.0f);
  // A tilt of 0.575 gives a share of 0.5 and a response of 0.25, or 45 degrees per second at
  // sensitivity 0.45.
  const float share = (tilt - kDeadZone) / (1.0f - kDeadZone);
  return glm::normalize(stick) * share * share;
}

gloam::Vec2 stickDegreesPerSecond(gloam::Vec2 stick, double sensitivity) {
  return stickResponse(stick) * (static_cast<float>(sensitivity) * kStickDegreesPerSensitivity);
}

}  // namespace pzq
