#pragma once
// Primitive shapes with normals and UVs, centred on the origin (the plane lies in XZ facing +Y,
// the quad in XY facing +Z). Sizes in metres; `segments` around, `rings` from pole to pole.
#include "gloam/render/mesh.h"

namespace gloam::primitives {

MeshSurface box(Vec3 size);
MeshSurface plane(Vec2 size);
MeshSurface quad(Vec2 size);
MeshSurface cylinder(float topRadius, float bottomRadius, float height, int segments);
MeshSurface cone(float radius, float height, int segments);
MeshSurface sphere(float radius, int segments, int rings);
/// `height` is the whole length, caps included (at least 2 * radius).
MeshSurface capsule(float radius, float height, int segments, int rings);

}  // namespace gloam::primitives
