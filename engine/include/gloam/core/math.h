#pragma once
// Vector types of the engine. Positions are in metres, angles in degrees unless a name says radians.
#include <glm/glm.hpp>

namespace gloam {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

/// A linear RGBA colour; components usually 0..1 but lights and HDR values may exceed 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

}  // namespace gloam
