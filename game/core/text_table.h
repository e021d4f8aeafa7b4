#pragma once
// TextTable: player-facing texts that components set while the game runs, kept in the assets
// (texts/*.yaml, a map of key: text) so that no such text is written in code and the glyph check
// sees them all.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace pzq {

class TextTable {
 public:
  /// Reads the table; false with `error` naming the file and the fault (it is not a map of texts,
  /// or a key of `wanted` has no text). The texts read so far stay usable.
  bool load(const std::filesystem::path& file, std::span<const std::string_view> wanted, std::string& error);
  /// The text of `key`, or the key itself when the table has none (load has reported it).
  std::string text(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace pzq
