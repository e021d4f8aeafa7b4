#pragma once
// NavMesh: a Detour navigation mesh of tiles with its query object. Tiles are raw Detour tile data
// (as built by Recast or read from a cache file).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gloam/core/math.h"

namespace gloam {

struct NavTile {
  std::vector<unsigned char> data;
};

class NavMesh {
 public:
  /// Nothing when Detour refuses the parameters or a tile.
  static std::unique_ptr<NavMesh> create(const dtNavMeshParams& params, const std::vector<NavTile>& tiles);
  ~NavMesh();

  const dtNavMeshParams& params() const { return params_; }
  const std::vector<NavTile>& tiles() const { return tiles_; }
  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }
  int polygonCount() const;

  /// The nearest polygon and point within `reach` (metres, horizontally; twice that vertically).
  bool nearest(Vec3 point, float reach, dtPolyRef& ref, Vec3& onMesh) const;
  /// As nearest(), looking close first: a wide search visits many polygons, so it runs only when
  /// nothing lies within two metres.
  bool nearestWidening(Vec3 point, float reach, dtPolyRef& ref, Vec3& onMesh) const;
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

 private:
  NavMesh() = default;
  dtNavMeshParams params_{};
  std::vector<NavTile> tiles_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
};

}  // namespace gloam
