#pragma once
// SaveFile: where the record of endings lives on disk and how it is read and written. The file
// holds the record in the engine's text form of a list of whole numbers, e.g. [0, 3, 99, 98],
// and is always written whole (through a temporary file renamed over the old one).
#include <filesystem>

#include "game/core/progress_record.h"

namespace pzq {

class SaveFile {
 public:
  /// Release builds: beside the executable. Development builds: <documents>/Gloam/Projects/
  /// Plim Zarn Quab/save.json. The environment variable PZQ_SAVE_FILE, when set and not empty,
  /// overrides both (scenario tests run from a prepared file).
  static std::filesystem::path defaultPath();

  explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  /// The saved record, or [0] when the file is missing, unreadable, larger than any sound
  /// record, or not a usable record (see parseRecord).
  EndingRecord load() const;
  /// Replaces the file with the record; false when it cannot be written. Nothing is reported:
  /// the record lives on in memory.
  bool write(const EndingRecord& record) const;

 private:
  std::filesystem::path path_;
};

}  // namespace pzq
