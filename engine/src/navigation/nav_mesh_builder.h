#pragma once
// Builds Detour tiles from world triangles with Recast, one tile per worker thread at a time.
#include <cstdint>
#include <vector>

#include "gloam/core/math.h"
#include "nav_mesh.h"

namespace gloam {

struct NavBuildSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.05f;
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.35f;
  float agentMaxSlope = 45.0f;
  int tileSize = 128;
};

struct NavBuildResult {
  dtNavMeshParams params{};
  std::vector<NavTile> tiles;
};

/// `triangles` holds three points per triangle, world space. Nothing walkable gives no tiles.
NavBuildResult buildNavTiles(const std::vector<Vec3>& triangles, const NavBuildSettings& settings);

/// A hash of the input geometry and settings, for the cache file.
std::uint64_t hashNavInput(const std::vector<Vec3>& triangles, const NavBuildSettings& settings);

}  // namespace gloam
