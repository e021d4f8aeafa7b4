// libFuzzer target: a navigation cache file, however damaged, is refused or gives a mesh that
// Detour can hold and search; nothing reads or writes outside the file's tiles.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "nav_cache.h"
#include "nav_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input hash is the one the file holds (after the magic and the version), so the fuzzer
  // reaches the parameters and the tiles instead of stopping at a stale cache.
  constexpr std::size_t kHashAt = 12;
  std::uint64_t hash = 0;
  if (size >= kHashAt + sizeof hash) std::memcpy(&hash, data + kHashAt, sizeof hash);
  std::string why;
  std::optional<gloam::NavBuildResult> cache = gloam::parseNavCache(bytes, hash, why);
  if (!cache || cache->tiles.empty()) return 0;
  std::unique_ptr<gloam::NavMesh> mesh = gloam::NavMesh::create(cache->params, cache->tiles);
  if (!mesh) return 0;
  const gloam::Vec3 origin(cache->params.orig[0], cache->params.orig[1], cache->params.orig[2]);
  const gloam::Vec3 across(cache->params.tileWidth, 0.0f, cache->params.tileHeight);
  (void)mesh->findPath(origin, origin + across);
  (void)mesh->polygonCount();
  return 0;
}
