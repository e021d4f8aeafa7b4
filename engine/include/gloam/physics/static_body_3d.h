#pragma once
// StaticBody3D: immovable collision (roads, walls, furniture). Static bodies under a
// NavigationRegion3D are the input of its navigation mesh.
#include "gloam/physics/collision_object_3d.h"

namespace gloam {

class StaticBody3D : public CollisionObject3D {
  GLOAM_CLASS(StaticBody3D, CollisionObject3D)

 public:
  StaticBody3D() = default;
  Kind kind() const override { return Kind::Static; }

  /// True for static bodies that animations or code move (doors): the world then follows the
  /// node's transform every physics tick; others are read once when they enter the world. The
  /// flag is read then too (the body's first tick or query in the tree, or a rebuild of its
  /// shapes), so it is set before.
  bool animatable = false;
};

}  // namespace gloam
