#pragma once
// Aabb: an axis-aligned box in metres, used for culling and for choosing the lights of an object.
#include <algorithm>

#include "gloam/core/math.h"

namespace gloam {

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  /// The box around this box after `transform` (all eight corners taken).
  Aabb transformed(const Mat4& transform) const;
  void expand(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  /// Distance from `point` to the box (0 inside).
  float distanceTo(Vec3 point) const {
    Vec3 d = glm::max(glm::max(min - point, point - max), Vec3(0.0f));
    return glm::length(d);
  }
};

}  // namespace gloam
