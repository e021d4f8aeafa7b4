#pragma once
// GlobalTransforms: the world transforms of many nodes at one moment, each shared ancestor's
// worked out once. For a pass over every physics object while nothing moves: nodes of one
// building or one group of zones share most of their chain to the root. The results equal
// Node3D::globalTransform() exactly (the same products in the same order).
#include <unordered_map>

#include "gloam/core/math.h"
#include "gloam/scene/node3d.h"

namespace gloam {

class GlobalTransforms {
 public:
  Mat4 of(const Node3D& node);

 private:
  std::unordered_map<const Node3D*, Mat4> known_;
};

}  // namespace gloam
