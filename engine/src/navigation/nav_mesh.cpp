/*
 * Wraps a Detour mesh and its query object, and finds points and paths on them. create() must load
 * the tiles and then start the query before a mesh is handed out. findPath() snaps both ends to
 * the mesh, finds a corridor of polygons and pulls it tight into corner points.
 */
#include "nav_mesh.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

namespace gloam {

namespace {
// Limits both the polygons of a corridor and the corners of a path in findPath().
constexpr int kMaxPathPolys = 512;
constexpr int kQueryNodes = 4096;
}  // namespace

std::unique_ptr<NavMesh> NavMesh::create(const dtNavMeshParams& params, const std::vector<NavTile>& tiles) {
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->params_ = params;
  mesh->tiles_ = tiles;
  mesh->mesh_ = dtAllocNavMesh();
  mesh->query_ = dtAllocNavMeshQuery();
  // On this and later failures the unique_ptr runs the destructor, which frees whatever was
  // allocated.
  if (!mesh->mesh_ || !mesh->query_ || dtStatusFailed(mesh->mesh_->init(&params))) return nullptr;
  for (const NavTile& tile : tiles) {
    // Detour keeps and frees its own copy; ours stays for the cache file.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    std::memcpy(copy, tile.data.data(), tile.data.size());
    // Detour takes ownership of the copy only when addTile succeeds, so a refused one is freed
    // here.
    if (dtStatusFailed(mesh->mesh_->addTile(copy, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      return nullptr;
    }
  }
  if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) return nullptr;
  return mesh;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
  int count = 0;
  // The const pointer selects Detour's public getTile(); the other overload is private.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Slots that hold no tile have no header.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

bool NavMesh::nearest(Vec3 point, float reach, dtPolyRef& ref, Vec3& onMesh) const {
  const float extents[3] = {reach, 2.0f * reach, reach};
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter_, &ref, &onMesh.x))) return false;
  // Detour reports success even when the box holds no polygon, and ref then stays 0.
  return ref != 0;
}

bool NavMesh::nearestWidening(Vec3 point, float reach, dtPolyRef& ref, Vec3& onMesh) const {
  // A reach of 25 searches 2 metres and then 25 if needed; a reach of 1 searches once.
  return nearest(point, std::min(reach, 2.0f), ref, onMesh) || (reach > 2.0f && nearest(point, reach, ref, onMesh));
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
  dtPolyRef start = 0, end = 0;
  Vec3 startPoint, endPoint;
  if (!nearest(from, 2.0f, start, startPoint) || !nearestWidening(to, 25.0f, end, endPoint)) return {};
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  query_->findPath(start, end, &startPoint.x, &endPoint.x, &filter_, polys, &count, kMaxPathPolys);
  // count starts at 0, so a search that yields nothing ends as an empty path.
  if (count == 0) return {};
  // A partial path ends on the polygon nearest the target: end at its closest point to it.
  if (polys[count - 1] != end) query_->closestPointOnPoly(polys[count - 1], &endPoint.x, &endPoint.x, nullptr);
  // Three floats per corner: corner 2 is at indices 6 to 8.
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  query_->findStraightPath(&startPoint.x, &endPoint.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                           kMaxPathPolys);
  std::vector<Vec3> path;
  for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  return path;
}

}  // namespace gloam
