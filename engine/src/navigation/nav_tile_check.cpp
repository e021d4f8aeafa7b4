/*
 * Checks navigation mesh parameters and raw tile bytes before Detour is given them, since Detour
 * follows the counts and indices in a tile as they stand. checkNavTile() goes from the outside in:
 * the size, the header, the counts, the layout they imply, then the records inside. Each step
 * relies on the ones before it, so the order matters. The first failure ends the check and leaves
 * its reason in `why`.
 */
#include "nav_tile_check.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace gloam {
namespace {

// Detour needs at least 10 of a reference's 32 bits for its salt.
constexpr int kReferenceBits = 22;

// Bits needed to number `count` things: 16 need 4, 17 need 5. The 64-bit shift does not overflow
// for any int count.
int bitsFor(long long count) {
  int bits = 0;
  while ((1LL << bits) < count) ++bits;
  return bits;
}

bool finite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t align4(std::size_t size) { return (size + 3) & ~std::size_t(3); }

// The layout Detour assumes in addTile: each part follows the last, each aligned to 4 bytes.
struct TileLayout {
  std::size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

// The counts must have passed checkCounts() first: a negative one would become a huge size in the
// casts below. The order of the place() calls is the order of the parts in the tile.
TileLayout layoutOf(const dtMeshHeader& h) {
  TileLayout at{};
  std::size_t offset = align4(sizeof(dtMeshHeader));
  auto place = [&offset](std::size_t& part, std::size_t size) {
    part = offset;
    offset += align4(size);
  };
  place(at.verts, sizeof(float) * 3 * static_cast<std::size_t>(h.vertCount));
  place(at.polys, sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount));
  place(at.links, sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
  place(at.detailMeshes, sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount));
  place(at.detailVerts, sizeof(float) * 3 * static_cast<std::size_t>(h.detailVertCount));
  place(at.detailTris, 4 * static_cast<std::size_t>(h.detailTriCount));
  place(at.bvTree, sizeof(dtBVNode) * static_cast<std::size_t>(h.bvNodeCount));
  place(at.offMeshCons, sizeof(dtOffMeshConnection) * static_cast<std::size_t>(h.offMeshConCount));
  // The size the whole tile should have, compared with its real size in checkNavTile().
  at.end = offset;
  return at;
}

template <class T>
T readAt(const std::vector<unsigned char>& data, std::size_t offset) {
  T value;
  // Copying avoids reading a struct through a pointer that may not be aligned for it. The caller
  // makes sure the offset is in range.
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

// Returns false so that a check can set the reason and leave in one statement.
bool fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

bool checkCounts(const dtMeshHeader& h, const dtNavMeshParams& params, std::string& why) {
  constexpr int kMostPerTile = 1 << 16;  // polygon indices are 16-bit inside a tile
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // The limit of 4 * 65536 = 262144 also keeps the sums and sizes worked out from these counts
  // small.
  for (int count : counts)
    if (count < 0 || count > kMostPerTile * 4) return fail(why, "a count out of range");
  if (h.polyCount > params.maxPolys || h.polyCount > kMostPerTile || h.vertCount > kMostPerTile)
    return fail(why, "more polygons or vertices than the mesh holds");
  // addTile writes the end of its free link list at links[maxLinkCount - 1], which a count of 0
  // would put before the array.
  if (h.polyCount > 0 && h.maxLinkCount < 1) return fail(why, "no room for links");
  // Ground polygons come first, then one polygon per off-mesh connection. With 10 polygons and a
  // base of 8, 2 connections fit and 3 are refused.
  if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.offMeshBase + h.offMeshConCount > h.polyCount)
    return fail(why, "off-mesh connections outside the polygons");
  if (h.detailMeshCount < h.offMeshBase) return fail(why, "fewer detail meshes than ground polygons");
  if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return fail(why, "bounds that are not numbers");
  return true;
}

bool checkPolygons(const std::vector<unsigned char>& data, const dtMeshHeader& h, const TileLayout& at,
                   std::string& why) {
  for (int ip = 0; ip < h.polyCount; ++ip) {
    const auto poly = readAt<dtPoly>(data, at.polys + sizeof(dtPoly) * static_cast<std::size_t>(ip));
    const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    // An off-mesh connection needs its two ends, a ground polygon at least three corners. The
    // upper limit is the size of the verts and neis arrays, so it must hold before the loop below
    // indexes them.
    if (poly.vertCount > DT_VERTS_PER_POLYGON || poly.vertCount < (offMesh ? 2 : 3))
      return fail(why, "polygon " + std::to_string(ip) + " has a bad corner count");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return fail(why, "polygon " + std::to_string(ip) + " names a missing vertex");
      const unsigned short neighbour = poly.neis[j];
      // 0 means no neighbour, and DT_EXT_LINK marks an edge on the tile's border. Other values are
      // a polygon index plus one: with 8 polygons, 8 names the last and 9 is refused.
      if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour > h.polyCount)
        return fail(why, "polygon " + std::to_string(ip) + " names a missing neighbour");
    }
    // Off-mesh connections have no detail mesh.
    if (offMesh) continue;
    if (ip >= h.detailMeshCount) return fail(why, "polygon " + std::to_string(ip) + " has no detail mesh");
    const auto detail =
        readAt<dtPolyDetail>(data, at.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::size_t>(ip));
    if (std::size_t(detail.vertBase) + detail.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(detail.triBase) + detail.triCount > std::size_t(h.detailTriCount))
      return fail(why, "polygon " + std::to_string(ip) + " has a detail mesh outside the tile");
    // A detail triangle takes 4 bytes, the first three being corners. They number the polygon's
    // own corners first and then its detail vertices: with 4 and 2 of them, 0 to 5 are valid and 6
    // is refused.
    for (int t = 0; t < detail.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (data[at.detailTris + 4 * (std::size_t(detail.triBase) + std::size_t(t)) + std::size_t(k)] >=
            poly.vertCount + detail.vertCount)
          return fail(why, "polygon " + std::to_string(ip) + " has a detail triangle with a missing corner");
  }
  return true;
}

bool checkTreeAndLinks(const std::vector<unsigned char>& data, const dtMeshHeader& h, const TileLayout& at,
                       std::string& why) {
  for (int n = 0; n < h.bvNodeCount; ++n) {
    const auto node = readAt<dtBVNode>(data, at.bvTree + sizeof(dtBVNode) * static_cast<std::size_t>(n));
    // A leaf holds a polygon index; a negative value says how many nodes to skip. At node 3 of 10,
    // -7 lands exactly on the end and passes, while -8 is refused. Widening before the minus keeps
    // the smallest int from overflowing.
    if (node.i >= h.polyCount || (node.i < 0 && -static_cast<long long>(node.i) > h.bvNodeCount - n))
      return fail(why, "tree node " + std::to_string(n) + " points outside the tile");
  }
  for (int c = 0; c < h.offMeshConCount; ++c) {
    const auto connection =
        readAt<dtOffMeshConnection>(data, at.offMeshCons + sizeof(dtOffMeshConnection) * static_cast<std::size_t>(c));
    // pos holds both end points, three floats each.
    if (connection.poly >= h.polyCount || !finite(connection.pos, 6) || !std::isfinite(connection.rad))
      return fail(why, "off-mesh connection " + std::to_string(c) + " is damaged");
  }
  return true;
}

}  // namespace

bool checkNavParams(const dtNavMeshParams& params, std::size_t tileCount, std::string& why) {
  // NaN compares false with everything, so the `<= 0` tests alone would let it through.
  if (!finite(params.orig, 3) || !std::isfinite(params.tileWidth) || !std::isfinite(params.tileHeight) ||
      params.tileWidth <= 0.0f || params.tileHeight <= 0.0f)
    return fail(why, "mesh bounds that are not numbers");
  // The builder's 16 tiles and 1 << 18 polygons need 4 + 18 = 22 bits, which just fits.
  if (params.maxTiles < 1 || params.maxPolys < 1 ||
      bitsFor(params.maxTiles) + bitsFor(params.maxPolys) > kReferenceBits)
    return fail(why, "tile or polygon limits Detour cannot hold");
  if (tileCount > static_cast<std::size_t>(params.maxTiles)) return fail(why, "more tiles than the mesh holds");
  return true;
}

bool checkNavTile(const std::vector<unsigned char>& data, const dtNavMeshParams& params, std::string& why) {
  // The lower limit keeps the header read inside the data; the upper one is there because Detour
  // takes the size as an int.
  if (data.size() < sizeof(dtMeshHeader) || data.size() > std::size_t(std::numeric_limits<int>::max()))
    return fail(why, "a tile too small for its header");
  const auto header = readAt<dtMeshHeader>(data, 0);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
    return fail(why, "a tile of another format");
  if (!checkCounts(header, params, why)) return false;
  const TileLayout at = layoutOf(header);
  // An exact match puts every part inside the data, which is what lets the two checks below read
  // records by offset.
  if (at.end != data.size()) return fail(why, "a tile whose counts do not match its size");
  return checkPolygons(data, header, at, why) && checkTreeAndLinks(data, header, at, why);
}

}  // namespace gloam
