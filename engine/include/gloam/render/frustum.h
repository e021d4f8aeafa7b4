#pragma once
// Frustum: the six planes of a camera's view volume, for culling what the camera cannot see.
#include <array>

#include "gloam/core/math.h"
#include "gloam/render/aabb.h"

namespace gloam {

class Frustum {
 public:
  /// Planes from a projection * view matrix (OpenGL clip space, -w..w on every axis).
  static Frustum fromViewProjection(const Mat4& viewProjection);
  /// False only when the box lies wholly outside one plane (conservative: may keep a few extra).
  bool intersects(const Aabb& box) const;
  bool contains(Vec3 point) const;

 private:
  std::array<Vec4, 6> planes_{};  // xyz normal pointing inwards, w distance
};

}  // namespace gloam
