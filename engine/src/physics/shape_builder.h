#pragma once
// Builds the Bullet shape of a CollisionShape3D, with the node scale baked in.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <string>

#include "gloam/physics/collision_shape_3d.h"

namespace gloam {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // owns the triangles of a mesh shape
};

enum class ShapeUse {
  StaticBody,  ///< boxes become triangle meshes: Bullet's ray tests on large boxes are inexact
  Moving,      ///< no triangle meshes
  Other,
};

/// Nothing (with `error`) when the data cannot make a shape, or a triangle mesh is asked for a
/// body that moves.
std::optional<BuiltShape> buildShape(const CollisionShape3D& shape, Vec3 scale, ShapeUse use, std::string& error);

}  // namespace gloam
