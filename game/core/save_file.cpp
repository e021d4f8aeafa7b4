#include "game/core/save_file.h"

#include <cstdlib>
#include <system_error>

#include "gloam/core/build_kind.h"
#include "gloam/core/files.h"
#include "gloam/core/text_form.h"

namespace pzq {
namespace {

constexpr const char* kFileName = "save.json";
// A full record is under 400 bytes; anything far larger is not ours, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

}  // namespace

std::filesystem::path SaveFile::defaultPath() {
  if (const char* overridden = std::getenv("PZQ_SAVE_FILE"); overridden && *overridden) return overridden;
  if constexpr (gloam::isReleaseBuild()) {
    // The executable's full path followed by "/../save.json": the folder that holds it.
    return (gloam::files::executablePath() / ".." / kFileName).lexically_normal();
  } else {
    return gloam::files::documentsDir() / "Gloam" / "Projects" / "Plim Zarn Quab" / kFileName;
  }
}

EndingRecord SaveFile::load() const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  if (error || size > kLargestFile) return emptyRecord();
  std::optional<std::string> text = gloam::files::readText(path_);
  if (!text) return emptyRecord();
  return parseRecord(*text).value_or(emptyRecord());
}

bool SaveFile::write(const EndingRecord& record) const {
  return gloam::files::writeTextAtomic(path_, gloam::text_form::writeIntList(record));
}

}  // namespace pzq
