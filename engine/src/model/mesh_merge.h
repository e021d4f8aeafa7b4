#pragma once
// Merges surfaces that share a look into one surface per look and ground cell, so static scenery
// draws in a few calls while distant cells are still culled apart.
#include <cstddef>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/render/mesh.h"

namespace gloam {

class MeshMerger {
 public:
  /// `cellSize`: the largest side in metres of the ground cells (x, z) that batches stay within.
  explicit MeshMerger(float cellSize) : cellSize_(cellSize) {}

  /// Adds `surface` placed by `transform` (into the batches' space) under the look `look`, an
  /// index the caller keeps (materials that draw the same). A surface stays whole in one cell.
  /// `coarseFrom`: the distance in metres from which its batch draws its first coarse level (0:
  /// never).
  void add(const MeshSurface& surface, const Mat4& transform, std::size_t look, float coarseFrom);

  struct Batch {
    std::size_t look;
    MeshSurface surface;
  };
  /// The merged surfaces, by look, coarse distance and then cell, each with the coarse levels
  /// that pay (coarse_surface.h). The cells split the ground bounds of everything added into
  /// equal parts no larger than the cell size, so a batch smaller than a cell is one cell
  /// wherever its origin lies.
  std::vector<Batch> take();

 private:
  struct Piece {
    std::size_t look;
    float coarseFrom;
    Vec3 centre;
    MeshSurface surface;  // already placed in the batches' space
  };
  float cellSize_;
  std::vector<Piece> pieces_;
  Aabb bounds_;
};

}  // namespace gloam
