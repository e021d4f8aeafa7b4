#pragma once
// Mesh: geometry on the CPU, one or more surfaces each drawn with its own material. Positions in
// metres; normals unit length; UVs with (0, 0) at the texture's top left. Shared between the node
// that owns it and the renderer, which uploads a surface when it first draws it.
#include <cstdint>
#include <string>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/render/aabb.h"

namespace gloam {

struct MeshSurface {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;  ///< triangles, counter-clockwise seen from outside
  /// A coarser triangle list over the same vertices, drawn in place of `indices` from
  /// `coarseFrom` metres away; empty when the surface has none. `coarseError` is the farthest
  /// the coarse surface strays from the full one, metres.
  std::vector<std::uint32_t> coarseIndices;
  float coarseFrom = 0.0f;
  float coarseError = 0.0f;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  Aabb bounds() const;
  /// Empty when the arrays agree (same lengths, indices in range, whole triangles).
  std::string check() const;
};

class Mesh {
 public:
  std::vector<MeshSurface> surfaces;
  Aabb bounds() const;

  /// Builds a mesh from scene data: either a primitive,
  ///   {primitive: box, size: [1, 1, 1]}  (box, plane, quad, cylinder, cone, sphere, capsule;
  ///   keys size, radius, topRadius, bottomRadius, height, segments, rings)
  /// or vertex lists, one entry per surface, numbers flat:
  ///   {surfaces: [{positions: [x, y, z, ...], normals: [...], uvs: [u, v, ...], indices: [...]}]}
  /// Returns false with `error` naming the fault.
  static bool fromData(const Variant& data, Mesh& mesh, std::string& error);
};

}  // namespace gloam
