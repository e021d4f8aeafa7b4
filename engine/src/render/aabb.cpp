#include "gloam/render/aabb.h"

namespace gloam {

Aabb Aabb::transformed(const Mat4& transform) const {
  // Arvo's method: the new extents are the absolute matrix times the old extents.
  const Vec3 c = Vec3(transform * Vec4(center(), 1.0f));
  const Vec3 e = extents();
  Vec3 r(0.0f);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r[row] += std::abs(transform[col][row]) * e[col];
  return {c - r, c + r};
}

}  // namespace gloam
