/*
 * Finds, reads and writes the saved record of endings. Loading and saving both go through
 * readDisk, which sorts what lies at the path into one of four states without changing it. Loading
 * turns that state into a record and a report. Saving acts on it: a usable file is merged into the
 * caller's record, a damaged one is first moved aside, and then the whole record is written.
 */
#include "game/core/save_file.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "gloam/core/build_kind.h"
#include "gloam/core/files.h"
#include "gloam/core/text_form.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "save.json";
// A full record is under 400 bytes; anything far larger is not ours, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
constexpr int kMostKeptCopies = 1000;

}  // namespace

struct SaveFile::OnDisk {
  enum class State { Missing, Usable, Damaged, NotAFile };
  State state = State::Missing;
  EndingRecord record;
  int dropped = 0;
  std::string problem;  ///< why a damaged file cannot be used
};

fs::path SaveFile::defaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* overridden = std::getenv("PZQ_SAVE_FILE"); overridden && *overridden) return overridden;
  // lexically_normal works on the text alone, so /opt/game/run/../save.json becomes
  // /opt/game/save.json without a look at the disk.
  if constexpr (gloam::isReleaseBuild()) {
    // The executable's full path followed by "/../save.json": the folder that holds it.
    return (gloam::files::executablePath() / ".." / kFileName).lexically_normal();
  } else {
    return gloam::files::documentsDir() / "Gloam" / "Projects" / "Plim Zarn Quab" / kFileName;
  }
}

SaveFile::OnDisk SaveFile::readDisk() const {
  using State = OnDisk::State;
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone is not taken for Missing;
  // it fails at file_size below and counts as Damaged.
  const fs::file_status status = fs::symlink_status(path_, error);
  if (!fs::exists(status)) return {};
  if (fs::is_directory(fs::status(path_, error))) return {State::NotAFile, {}, 0, "it is a folder"};
  const std::uintmax_t size = fs::file_size(path_, error);
  // The error is tested before the size because a failed file_size returns the largest uintmax_t,
  // which would otherwise be reported as a file that is too large.
  if (error) return {State::Damaged, {}, 0, "it cannot be read (" + error.message() + ")"};
  if (size > kLargestFile) return {State::Damaged, {}, 0, "it is too large for a record"};
  std::optional<std::string> text = gloam::files::readText(path_);
  if (!text) return {State::Damaged, {}, 0, "it cannot be read"};
  std::optional<ParsedRecord> parsed = parseRecord(*text);
  if (!parsed) return {State::Damaged, {}, 0, "it does not hold a list of endings"};
  return {State::Usable, std::move(parsed->record), parsed->dropped, {}};
}

EndingRecord SaveFile::load(const Report& report) const {
  gloam::files::removeStaleTemporaries(path_);
  OnDisk disk = readDisk();
  const std::string name = path_.string();
  switch (disk.state) {
    case OnDisk::State::Missing:
      return emptyRecord();
    case OnDisk::State::Usable:
      if (disk.dropped > 0)
        report(
            "save file " + name + ": left out " +
            (disk.dropped == 1 ? std::string("1 entry that is") : std::to_string(disk.dropped) + " entries that are") +
            " not an ending code");
      return disk.record;
    case OnDisk::State::NotAFile:
    // Nothing is renamed here: a damaged file stays in place until save() moves it.
    case OnDisk::State::Damaged:
      report(
          "save file " + name + " is not used: " + disk.problem + "; no endings are counted" +
          (disk.state == OnDisk::State::Damaged ? ", and the file is kept under a new name before the next save" : ""));
      return emptyRecord();
  }
  return emptyRecord();
}

// Moves the damaged file to the first free numbered name: with .damaged-1 and .damaged-2 taken it
// becomes .damaged-3. A false return means it was not moved, so the caller must not write over it.
bool SaveFile::keepDamaged(const Report& report) const {
  for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
    fs::path kept = path_;
    kept += ".damaged-" + std::to_string(copy);
    std::error_code error;
    // A taken name has to be skipped, as rename can replace an existing file and so destroy an
    // earlier copy.
    if (fs::exists(fs::symlink_status(kept, error))) continue;
    fs::rename(path_, kept, error);
    if (!error) {
      report("the unusable save file " + path_.string() + " is kept as " + kept.string());
      return true;
    }
    report("cannot keep the damaged save file " + path_.string() + ": " + error.message() +
           "; the record of endings is not saved");
    return false;
  }
  report("cannot keep the damaged save file " + path_.string() + ": too many kept copies beside it");
  return false;
}

bool SaveFile::save(EndingRecord& record, const Report& report) const {
  // The disk is read again because the file may have changed since load(). The merge alters the
  // caller's record in place, so the codes it gains stay there even when the write fails.
  OnDisk disk = readDisk();
  if (disk.state == OnDisk::State::Usable) mergeRecords(record, disk.record);
  // This must come before the write, which replaces whatever is at the path.
  if (disk.state == OnDisk::State::Damaged && !keepDamaged(report)) return false;
  std::string error;
  if (gloam::files::writeTextAtomic(path_, gloam::text_form::writeIntList(record), error)) return true;
  report("cannot save the record of endings (" + error + "); it is kept until the game closes");
  return false;
}

}  // namespace pzq
