/*
 * Turns world triangles into Detour tiles. buildNavTiles() boxes the triangles, lays a grid of
 * square tiles over their x and z extent, and lets worker threads run buildTile() for each cell of
 * it. The workers share the read-only input and a counter, and each result has its own slot.
 * hashNavInput() condenses the same triangles and settings into a number that shows whether stored
 * tiles still match.
 */
#include "nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace gloam {

namespace {

// Starts inside out, so the first point compared replaces both corners.
struct Bounds {
  Vec3 min{1e30f};
  Vec3 max{-1e30f};
};

// The triangles of the whole input, indexed, with each triangle's box for picking per tile.
struct Input {
  // Only a reference: the caller's vector must outlive the Input.
  const std::vector<Vec3>& points;
  std::vector<Bounds> boxes;
  Bounds all;
};

Input prepare(const std::vector<Vec3>& points) {
  Input input{points, {}, {}};
  // boxes[t] belongs to points 3t to 3t + 2. Points left over after the last full triangle are
  // ignored, so 7 points give 2 boxes.
  for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
    Bounds b;
    for (std::size_t k = 0; k < 3; ++k) {
      b.min = glm::min(b.min, points[i + k]);
      b.max = glm::max(b.max, points[i + k]);
    }
    input.all.min = glm::min(input.all.min, b.min);
    input.all.max = glm::max(input.all.max, b.max);
    input.boxes.push_back(b);
  }
  return input;
}

rcConfig tileConfig(const NavBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts in whole cells. Height and radius round up and climb rounds down, so rounding
  // never lets an agent through a tighter gap or up a higher step than the settings allow.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // The border brings in geometry from beyond the tile, so erosion and regions near its edge see
  // what the neighbour sees. With the defaults the radius is 0.4 / 0.2 = 2 cells, the border 5 and
  // the width 128 + 2 * 5 = 138.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}

// Recast's working data of one tile, freed together.
struct TileWork {
  // The destructor covers each early return in buildTile().
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~TileWork() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

bool rasterize(rcContext& ctx, const Input& input, const rcConfig& cfg, rcHeightfield& solid) {
  std::vector<int> indices;
  for (std::size_t t = 0; t < input.boxes.size(); ++t) {
    const Bounds& b = input.boxes[t];
    // Only x and z are compared, since a tile spans the full height of the input. Boxes that
    // merely touch the edge are kept.
    if (b.max.x < cfg.bmin[0] || b.min.x > cfg.bmax[0] || b.max.z < cfg.bmin[2] || b.min.z > cfg.bmax[2]) continue;
    for (int k = 0; k < 3; ++k) indices.push_back(static_cast<int>(3 * t) + k);
  }
  // No triangle near the tile makes buildTile() return an empty tile.
  if (indices.empty()) return false;
  const int count = static_cast<int>(indices.size() / 3);
  // Areas start at 0, not walkable; the marking call raises those of triangles within the slope
  // limit.
  std::vector<unsigned char> areas(static_cast<std::size_t>(count), 0);
  const float* verts = &input.points[0].x;
  const int vertCount = static_cast<int>(input.points.size());
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, indices.data(), count, areas.data());
  return rcRasterizeTriangles(&ctx, verts, vertCount, indices.data(), areas.data(), count, solid, cfg.walkableClimb);
}

std::vector<unsigned char> buildTile(const Input& input, const NavBuildSettings& s, int tx, int ty) {
  rcContext ctx(false);
  rcConfig cfg = tileConfig(s);
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // ty counts along z. With the defaults a tile is 128 * 0.2 = 25.6 wide and the border 1.0, so if
  // the input starts at x = 0, tile 1 covers 24.6 to 52.2.
  cfg.bmin[0] = input.all.min.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = input.all.min.y;
  cfg.bmin[2] = input.all.min.z + static_cast<float>(ty) * tileWorld - border;
  cfg.bmax[0] = input.all.min.x + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = input.all.max.y;
  cfg.bmax[2] = input.all.min.z + static_cast<float>(ty + 1) * tileWorld + border;
  TileWork w;
  if (!rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rasterize(ctx, input, cfg, *w.solid)) return {};
  // The three filters change which spans are walkable, so they must run before the compact
  // heightfield, which takes over only walkable spans.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.compact)) return {};
  // Pulls the walkable area in from walls and edges by the agent's radius, so paths can treat the
  // agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.compact)) return {};
  // rcBuildRegions() grows its regions from this distance field, so it has to exist first.
  if (!rcBuildDistanceField(&ctx, *w.compact)) return {};
  if (!rcBuildRegions(&ctx, *w.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  if (!rcBuildContours(&ctx, *w.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours)) return {};
  if (w.contours->nconts == 0) return {};
  if (!rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.polys)) return {};
  if (!rcBuildPolyMeshDetail(&ctx, *w.polys, *w.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.detail))
    return {};
  if (w.polys->npolys == 0) return {};
  // The default query filter walks only polygons with a flag set.
  for (int i = 0; i < w.polys->npolys; ++i) w.polys->flags[i] = w.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p{};
  p.verts = w.polys->verts;
  p.vertCount = w.polys->nverts;
  p.polys = w.polys->polys;
  p.polyAreas = w.polys->areas;
  p.polyFlags = w.polys->flags;
  p.polyCount = w.polys->npolys;
  p.nvp = w.polys->nvp;
  p.detailMeshes = w.detail->meshes;
  p.detailVerts = w.detail->verts;
  p.detailVertsCount = w.detail->nverts;
  p.detailTris = w.detail->tris;
  p.detailTriCount = w.detail->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  // The polygon mesh's box no longer includes the border, while cfg.bmin and cfg.bmax do.
  rcVcopy(p.bmin, w.polys->bmin);
  rcVcopy(p.bmax, w.polys->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  // Copied into a vector because Detour's own block has to be released with dtFree.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

// The smallest number of bits that can number the tiles: 1 tile needs 0, 12 tiles need 4. The cap
// of 14 leaves at least 8 of the 22 bits for polygons.
int tileBitsFor(int tiles) {
  int bits = 0;
  while ((1 << bits) < tiles) ++bits;
  return std::min(bits, 14);
}

}  // namespace

NavBuildResult buildNavTiles(const std::vector<Vec3>& triangles, const NavBuildSettings& settings) {
  NavBuildResult result;
  // Without one full triangle the result has no tiles and zeroed parameters.
  if (triangles.size() < 3) return result;
  const Input input = prepare(triangles);
  const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
  // A width of 60 over tiles of 25.6 gives 3. The minimum of 1 covers input with no extent along
  // an axis.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((input.all.max.x - input.all.min.x) / tileWorld)));
  const int tilesY = std::max(1, static_cast<int>(std::ceil((input.all.max.z - input.all.min.z) / tileWorld)));
  const int tileBits = tileBitsFor(tilesX * tilesY);
  rcVcopy(result.params.orig, &input.all.min.x);
  result.params.tileWidth = tileWorld;
  result.params.tileHeight = tileWorld;
  // Tiles and polygons share 22 bits of a reference: 12 tiles take 4 bits, so maxTiles is 16 and
  // maxPolys 1 << 18.
  result.params.maxTiles = 1 << tileBits;
  result.params.maxPolys = 1 << (22 - tileBits);

  // Sized before the threads start and never resized while they run, so each can write its own
  // element without a lock.
  std::vector<std::vector<unsigned char>> built(static_cast<std::size_t>(tilesX * tilesY));
  std::atomic<int> next{0};
  auto worker = [&] {
    // Each fetch from the counter hands out an index once. With tilesX = 3, index 4 is tile (1,
    // 1).
    for (int i = next++; i < tilesX * tilesY; i = next++)
      built[static_cast<std::size_t>(i)] = buildTile(input, settings, i % tilesX, i / tilesX);
  };
  // hardware_concurrency() may return 0, which becomes 1. The calling thread is a worker too, so
  // the pool holds one fewer.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& thread : pool) thread.join();
  // Read only after all joins. Going by index keeps the tile order the same however the threads
  // were timed.
  for (auto& data : built)
    if (!data.empty()) result.tiles.push_back({std::move(data)});
  return result;
}

std::uint64_t hashNavInput(const std::vector<Vec3>& triangles, const NavBuildSettings& settings) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  // A new setting that affects the tiles belongs in this list, or changing it would leave the hash
  // as it was. The numbers fixed in tileConfig() are not mixed in.
  const float values[] = {settings.cellSize,
                          settings.cellHeight,
                          settings.agentRadius,
                          settings.agentHeight,
                          settings.agentMaxClimb,
                          settings.agentMaxSlope,
                          static_cast<float>(settings.tileSize)};
  mix(values, sizeof(values));
  if (!triangles.empty()) mix(triangles.data(), triangles.size() * sizeof(Vec3));
  return hash;
}

}  // namespace gloam
