#include "coarse_surface.h"

#include <meshoptimizer.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace gloam {
namespace {

constexpr float kViewRows = 360.0f;
constexpr float kFieldOfView = 70.0f;  // degrees, vertical
/// A level that keeps more than this share of the triangles of the one before is not worth a list.
constexpr float kWorthwhileShare = 0.75f;
/// The distances tried: the first and each next twice as far, to 8 times the first (240 m from
/// the default 30 m, past which little of a view to 400 m is left to save).
constexpr int kDistances = 4;

/// Whether every triangle is shaded by its own face alone (its corners share one normal), as
/// low-poly models are: their vertices are split along every crease.
bool flatShaded(const MeshSurface& s) {
  for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
    const Vec3 n = s.normals[s.indices[i]];
    if (glm::distance(n, s.normals[s.indices[i + 1]]) > 1e-3f || glm::distance(n, s.normals[s.indices[i + 2]]) > 1e-3f)
      return false;
  }
  return true;
}

/// Gives every coarse triangle corners of its own, with the triangle's normal, so the coarse
/// surface is shaded by face like the full one.
void splitFlat(MeshSurface& s, std::vector<std::uint32_t>& coarse) {
  s.positions.reserve(s.positions.size() + coarse.size());
  s.normals.reserve(s.normals.size() + coarse.size());
  s.uvs.reserve(s.uvs.size() + coarse.size());
  for (std::size_t i = 0; i + 2 < coarse.size(); i += 3) {
    const Vec3 a = s.positions[coarse[i]], b = s.positions[coarse[i + 1]], c = s.positions[coarse[i + 2]];
    const Vec3 cross = glm::cross(b - a, c - a);
    const Vec3 normal = glm::length(cross) > 0.0f ? glm::normalize(cross) : s.normals[coarse[i]];
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t corner = coarse[i + k];
      coarse[i + k] = static_cast<std::uint32_t>(s.positions.size());
      s.positions.push_back(s.positions[corner]);
      s.normals.push_back(normal);
      s.uvs.push_back(s.uvs[corner]);
    }
  }
}

}  // namespace

std::size_t addCoarseLevels(MeshSurface& surface, float distance) {
  surface.coarseLevels.clear();
  if (!(distance > 0.0f) || !std::isfinite(distance) || surface.indices.empty()) return 0;
  const float* positions = &surface.positions.front().x;
  const std::size_t count = surface.positions.size();
  const float scale = meshopt_simplifyScale(positions, count, sizeof(Vec3));
  if (!(scale > 0.0f)) return 0;
  // A flat-shaded surface is simplified over its positions alone, one vertex a position (split
  // corners at one place would hold each other in place), and its corners mapped back after.
  const bool flat = flatShaded(surface);
  std::vector<std::uint32_t> source = surface.indices;
  std::vector<Vec3> welded;
  std::vector<std::uint32_t> original;  // a vertex of the surface at each welded position
  if (flat) {
    std::vector<unsigned int> remap(count);
    welded.resize(meshopt_generateVertexRemap(remap.data(), surface.indices.data(), surface.indices.size(), positions,
                                              count, sizeof(Vec3)));
    meshopt_remapVertexBuffer(welded.data(), positions, count, sizeof(Vec3), remap.data());
    meshopt_remapIndexBuffer(source.data(), surface.indices.data(), source.size(), remap.data());
    original.resize(welded.size());
    for (std::size_t i = 0; i < count; ++i)
      if (remap[i] != ~0u) original[remap[i]] = static_cast<std::uint32_t>(i);
  }
  const float* simplified = flat ? &welded.front().x : positions;
  const std::size_t simplifiedCount = flat ? welded.size() : count;
  std::size_t before = source.size();
  // Each level is simplified from the full list, so its error is measured against the full
  // surface rather than piling up level on level. One that saves too little is left out, but the
  // next distance is still tried: a surface often simplifies little from 30 m to 60 m and a lot
  // from 60 m to 120 m.
  float from = distance;
  for (int tried = 0; tried < kDistances; ++tried, from *= 2.0f) {
    const float pixel = from * 2.0f * std::tan(glm::radians(0.5f * kFieldOfView)) / kViewRows;
    std::vector<std::uint32_t> coarse(source.size());
    float relativeError = 0.0f;
    coarse.resize(meshopt_simplify(coarse.data(), source.data(), source.size(), simplified, simplifiedCount,
                                   sizeof(Vec3), 0, 0.5f * pixel / scale, meshopt_SimplifyLockBorder, &relativeError));
    if (coarse.empty()) break;  // a closed surface gone whole: farther ones go as well
    if (static_cast<float>(coarse.size()) > kWorthwhileShare * static_cast<float>(before)) continue;
    before = coarse.size();
    if (flat) {
      for (std::uint32_t& index : coarse) index = original[index];
      splitFlat(surface, coarse);
    }
    surface.coarseLevels.push_back({std::move(coarse), from, relativeError * scale});
  }
  return surface.coarseLevels.size();
}

}  // namespace gloam
