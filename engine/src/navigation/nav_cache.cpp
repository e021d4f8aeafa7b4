/*
 * Stores built navigation tiles in a binary file and reads them back. writeNavCache() and
 * parseNavCache() must agree on one order: magic, version, hash, mesh parameters, tile count, then
 * each tile's size and bytes. Parsing checks each part before relying on it and gives a result
 * only if the whole file passes.
 */
#include "nav_cache.h"

#include <cstring>
#include <string>

#include "gloam/core/files.h"
#include "nav_tile_check.h"

namespace gloam {

namespace {

constexpr char kMagic[8] = {'G', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;

template <class T>
void put(std::string& out, const T& value) {
  // Copies the value's memory as it lies, so the file follows this machine's byte order and struct
  // layout.
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads forward through the file; every read checks the length so a cut file is refused.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  template <class T>
  bool get(T& value) {
    if (at + sizeof(T) > bytes.size()) return false;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
};

}  // namespace

std::optional<NavBuildResult> readNavCache(const std::filesystem::path& file, std::uint64_t hash, std::string& why) {
  const std::optional<std::string> bytes = files::readText(file);
  // A file that cannot be read leaves `why` untouched.
  return bytes ? parseNavCache(*bytes, hash, why) : std::nullopt;
}

std::optional<NavBuildResult> parseNavCache(std::string_view bytes, std::uint64_t hash, std::string& why) {
  Reader in{bytes};
  char magic[8];
  std::uint32_t version = 0, tileCount = 0;
  std::uint64_t storedHash = 0;
  NavBuildResult result;
  if (!in.get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return why = "not a navigation cache", std::nullopt;
  if (!in.get(version) || version != kVersion) return why = "written by another version", std::nullopt;
  if (!in.get(storedHash) || storedHash != hash)
    return why = "made from other geometry or settings: commit the rewritten cache", std::nullopt;
  if (!in.get(result.params) || !in.get(tileCount)) return why = "cut short", std::nullopt;
  // Must precede the tiles: it limits tileCount, and checkNavTile() measures each tile against
  // these parameters.
  if (!checkNavParams(result.params, tileCount, why)) return std::nullopt;
  for (std::uint32_t i = 0; i < tileCount; ++i) {
    std::uint32_t size = 0;
    // in.at never passes the end, so the subtraction cannot wrap. With 10 bytes left, a size of 11
    // is refused before anything is copied.
    if (!in.get(size) || size > bytes.size() - in.at) return why = "cut short", std::nullopt;
    NavTile tile;
    tile.data.assign(bytes.begin() + static_cast<long>(in.at), bytes.begin() + static_cast<long>(in.at + size));
    in.at += size;
    if (!checkNavTile(tile.data, result.params, why))
      return why = "tile " + std::to_string(i) + ": " + why, std::nullopt;
    result.tiles.push_back(std::move(tile));
  }
  if (in.at != bytes.size()) return why = "bytes after the last tile", std::nullopt;
  return result;
}

bool writeNavCache(const std::filesystem::path& file, std::uint64_t hash, const NavBuildResult& mesh) {
  std::string out;
  out.append(kMagic, sizeof(kMagic));
  // Raise kVersion when the fields or their order change, or older files would be read with the
  // new layout.
  put(out, kVersion);
  put(out, hash);
  put(out, mesh.params);
  put(out, static_cast<std::uint32_t>(mesh.tiles.size()));
  for (const NavTile& tile : mesh.tiles) {
    put(out, static_cast<std::uint32_t>(tile.data.size()));
    out.append(reinterpret_cast<const char*>(tile.data.data()), tile.data.size());
  }
  return files::writeTextAtomic(file, out);
}

}  // namespace gloam
