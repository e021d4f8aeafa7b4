#include "mesh_merge.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace gloam {
namespace {

/// The cell along one axis; far-off or broken coordinates (a damaged file) share the outermost
/// cells instead of overflowing.
int cellOf(float coordinate, float cellSize) {
  const double cell = std::floor(static_cast<double>(coordinate) / cellSize);
  if (!std::isfinite(cell)) return 0;
  return static_cast<int>(std::clamp(cell, -1.0e6, 1.0e6));
}

}  // namespace

void MeshMerger::add(const MeshSurface& surface, const Mat4& transform, std::size_t look) {
  if (surface.positions.empty()) return;
  const Aabb bounds = surface.bounds();
  const Vec3 centre = Vec3(transform * Vec4((bounds.min + bounds.max) * 0.5f, 1.0f));
  const int cellX = cellOf(centre.x, cellSize_);
  const int cellZ = cellOf(centre.z, cellSize_);
  MeshSurface& out = batches_[{look, cellX, cellZ}];

  const auto base = static_cast<std::uint32_t>(out.positions.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (std::size_t i = 0; i < surface.positions.size(); ++i) {
    out.positions.push_back(Vec3(transform * Vec4(surface.positions[i], 1.0f)));
    const Vec3 n = normalMatrix * surface.normals[i];
    out.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
    out.uvs.push_back(surface.uvs[i]);
  }
  // A mirroring transform turns the triangles inside out: swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (std::size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
    out.indices.push_back(base + surface.indices[i]);
    out.indices.push_back(base + surface.indices[mirrored ? i + 2 : i + 1]);
    out.indices.push_back(base + surface.indices[mirrored ? i + 1 : i + 2]);
  }
}

std::vector<MeshMerger::Batch> MeshMerger::take() {
  std::vector<Batch> out;
  for (auto& [key, surface] : batches_) out.push_back({std::get<0>(key), std::move(surface)});
  batches_.clear();
  return out;
}

}  // namespace gloam
