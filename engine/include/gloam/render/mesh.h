#pragma once
// Mesh: geometry on the CPU, one or more surfaces each drawn with its own material. Positions in
// metres; normals unit length; UVs with (0, 0) at the texture's top left. Shared between the node
// that owns it and the renderer, which uploads a surface when it first draws it.
#include <algorithm>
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
  /// A coarser triangle list over the same vertices, drawn in place of `indices` from `from`
  /// metres away. `error` is the farthest it strays from the full surface, metres.
  struct CoarseLevel {
    std::vector<std::uint32_t> indices;
    float from = 0.0f;
    float error = 0.0f;
  };
  /// Ever coarser levels for ever farther views, nearest first; empty when the surface has none.
  std::vector<CoarseLevel> coarseLevels;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  /// The coarse level drawn at detail level `level`: null for 0 (the full list) or a surface
  /// without levels, 1 the first coarse level and so on; a level past the last gives the last.
  const CoarseLevel* coarseLevelAt(std::size_t level) const {
    if (level == 0 || coarseLevels.empty()) return nullptr;
    return &coarseLevels[std::min(level, coarseLevels.size()) - 1];
  }
  /// The triangle list of detail level `level` (coarseLevelAt).
  const std::vector<std::uint32_t>& indicesAt(std::size_t level) const {
    const CoarseLevel* coarse = coarseLevelAt(level);
    return coarse ? coarse->indices : indices;
  }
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
