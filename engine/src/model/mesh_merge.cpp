/*
 * Collects placed surfaces and merges them into batches by look, coarse distance and ground cell.
 * add() bakes the transform into a copy of the surface and widens the common bounds. take() can
 * lay out the cells only once those bounds are complete, so it comes after the last add(); it then
 * joins the pieces of each group, builds their coarse levels and empties the merger.
 */
#include "mesh_merge.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <tuple>

#include "coarse_surface.h"

namespace gloam {
namespace {

/// The cells along one axis: `count` equal parts of [low, low + extent].
struct AxisCells {
  float low;
  float width;
  int count;

  /// Broken coordinates (a damaged file) and rounding at the far edge share the outermost cells.
  int of(float coordinate) const {
    // Worked out in double and clamped before the cast, so a far-off coordinate cannot overflow
    // the int.
    const double cell = std::floor((static_cast<double>(coordinate) - low) / width);
    if (!std::isfinite(cell)) return 0;
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
  }
};

AxisCells cellsAlong(float low, float high, float cellSize) {
  const double extent = static_cast<double>(high) - low;
  if (!std::isfinite(extent) || extent <= cellSize) return {low, cellSize, 1};
  // An extent of 100 with cells of 64 gives ceil(1.56) = 2 parts, each 50 wide; the far edge at
  // 100 falls in part 2 and is clamped to 1. The cap keeps the count within an int, at the price
  // of wider parts.
  const double count = std::min(std::ceil(extent / cellSize), 1.0e6);
  return {low, static_cast<float>(extent / count), static_cast<int>(count)};
}

void append(MeshSurface& out, const MeshSurface& surface) {
  // Taken before the vertices go in: with 4 already there, the new surface's index 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(out.positions.size());
  out.positions.insert(out.positions.end(), surface.positions.begin(), surface.positions.end());
  out.normals.insert(out.normals.end(), surface.normals.begin(), surface.normals.end());
  out.uvs.insert(out.uvs.end(), surface.uvs.begin(), surface.uvs.end());
  for (std::uint32_t index : surface.indices) out.indices.push_back(base + index);
}

}  // namespace

void MeshMerger::add(const MeshSurface& surface, const Mat4& transform, std::size_t look, float coarseFrom) {
  if (surface.positions.empty()) return;
  Piece piece{look, coarseFrom, Vec3(0.0f), {}};
  MeshSurface& out = piece.surface;
  out.positions.reserve(surface.positions.size());
  out.normals.reserve(surface.normals.size());
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (std::size_t i = 0; i < surface.positions.size(); ++i) {
    out.positions.push_back(Vec3(transform * Vec4(surface.positions[i], 1.0f)));
    const Vec3 n = normalMatrix * surface.normals[i];
    // A zero normal stays as it is, since normalizing it would divide by zero.
    out.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
  }
  out.uvs = surface.uvs;
  // A mirroring transform turns the triangles inside out: swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  out.indices.reserve(surface.indices.size());
  for (std::size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
    out.indices.push_back(surface.indices[i]);
    out.indices.push_back(surface.indices[mirrored ? i + 2 : i + 1]);
    out.indices.push_back(surface.indices[mirrored ? i + 1 : i + 2]);
  }
  const Aabb placed = out.bounds();
  // The centre of the box alone picks the cell, so a large piece may reach past its cell's edges.
  piece.centre = placed.center();
  // Also starts the bounds afresh for the first piece added after a take().
  if (pieces_.empty()) {
    bounds_ = placed;
  } else {
    bounds_.expand(placed.min);
    bounds_.expand(placed.max);
  }
  pieces_.push_back(std::move(piece));
}

std::vector<MeshMerger::Batch> MeshMerger::take() {
  const AxisCells cellsX = cellsAlong(bounds_.min.x, bounds_.max.x, cellSize_);
  const AxisCells cellsZ = cellsAlong(bounds_.min.z, bounds_.max.z, cellSize_);
  std::map<std::tuple<std::size_t, float, int, int>, MeshSurface> merged;
  for (const Piece& piece : pieces_)
    append(merged[{piece.look, piece.coarseFrom, cellsX.of(piece.centre.x), cellsZ.of(piece.centre.z)}], piece.surface);
  pieces_.clear();
  std::vector<Batch> out;
  out.reserve(merged.size());
  for (auto& [key, surface] : merged) {
    // Must follow the merging, because the levels index the merged vertices.
    addCoarseLevels(surface, std::get<1>(key));
    out.push_back({std::get<0>(key), std::move(surface)});
  }
  return out;
}

}  // namespace gloam
