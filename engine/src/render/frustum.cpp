#include "gloam/render/frustum.h"

namespace gloam {

Frustum Frustum::fromViewProjection(const Mat4& m) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus one of the first three.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f;
  f.planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& p : f.planes_) p /= glm::length(Vec3(p));
  return f;
}

bool Frustum::intersects(const Aabb& box) const {
  const Vec3 c = box.center();
  const Vec3 e = box.extents();
  for (const Vec4& p : planes_) {
    const float reach = glm::dot(glm::abs(Vec3(p)), e);
    if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
  }
  return true;
}

bool Frustum::contains(Vec3 point) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), point) + p.w < 0.0f) return false;
  return true;
}

}  // namespace gloam
