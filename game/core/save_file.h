#pragma once
// SaveFile: where the record of endings lives on disk and how it is read and written. The file
// holds the record in the engine's text form of a list of whole numbers, e.g. [0, 3, 99, 98],
// and is always written whole (through a temporary file renamed over the old one). No ending
// once recorded is lost: a save merges with what is on disk, and a file that cannot be read is
// kept under a new name before anything is written over it.
#include <filesystem>
#include <functional>
#include <string>

#include "game/core/progress_record.h"

namespace pzq {

class SaveFile {
 public:
  /// Receives the lines worth telling the player (on the console).
  using Report = std::function<void(const std::string& line)>;

  /// Release builds: beside the executable. Development builds: <documents>/Gloam/Projects/
  /// Plim Zarn Quab/save.json. The environment variable PZQ_SAVE_FILE, when set and not empty,
  /// overrides both (scenario tests run from a prepared file).
  static std::filesystem::path defaultPath();

  explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

  /// The saved record, or [0] when there is no file. Removes temporaries left by a killed run.
  /// A file that cannot be read, is too large or holds no list counts as [0] and is reported.
  EndingRecord load(const Report& report) const;
  /// Merges `record` with the record on disk now (so another copy of the game never erases
  /// these endings, nor these its own), keeps an unreadable file under a new name, and replaces
  /// the file. False, with a report, when it cannot be written: the record lives on in memory.
  bool save(EndingRecord& record, const Report& report) const;

 private:
  struct OnDisk;
  OnDisk readDisk() const;
  bool keepDamaged(const Report& report) const;

  std::filesystem::path path_;
};

}  // namespace pzq
