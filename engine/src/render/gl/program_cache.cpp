/*
 * Saves a linked program's binary to disk and restores it, treating anything unexpected in the
 * file as a miss. The constructor settles whether the cache works at all and records the driver's
 * identity, which goes into both the file name and the key stored in the file. load reads the
 * fields back in the order store writes them: magic, binary format, key size, key, then the binary
 * up to the end of the file. A change to that layout has to be made in both.
 */
#include "program_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "gloam/core/files.h"
#include "gloam/core/fnv_hash.h"

namespace gloam::gl {
namespace {

// At 23 bytes, this puts the format at offset 23, the key size at 27 and the key at 35.
constexpr std::string_view kMagic = "gloam program binary 1\n";

std::string glText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

template <class T>
void append(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Consumes the value from the front of `in`; when too few bytes are left, `in` stays as it was.
// The memcpy matters because the fields lie at unaligned offsets.
template <class T>
std::optional<T> take(std::string_view& in) {
  if (in.size() < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return value;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  // Leaving folder_ empty is what turns the cache off: enabled() is then false, and load and store
  // return at once.
  if (formats <= 0 || folder.empty()) return;
  folder_ = std::move(folder);
  driver_ = glText(GL_VENDOR) + '\n' + glText(GL_RENDERER) + '\n' + glText(GL_VERSION);
}

std::filesystem::path ProgramCache::defaultFolder() {
  // A relative or empty XDG_CACHE_HOME is passed over and HOME tried instead.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
    return std::filesystem::path(cache) / "gloam" / "programs";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / "gloam" / "programs";
  return {};
}

// Sources are left out of the hash, so a program whose sources changed overwrites its old file
// instead of adding another.
std::filesystem::path ProgramCache::fileFor(std::string_view name) const {
  char file[32];
  std::snprintf(
      file, sizeof file, "%016llx.bin",
      static_cast<unsigned long long>(
          FnvHash().bytes(driver_.data(), driver_.size()).bytes("", 1).bytes(name.data(), name.size()).value()));
  return folder_ / file;
}

std::string ProgramCache::key(std::string_view sources) const { return driver_ + '\0' + std::string(sources); }

bool ProgramCache::load(GLuint program, std::string_view name, std::string_view sources) const {
  if (!enabled()) return false;
  const std::optional<std::string> file = files::readText(fileFor(name));
  if (!file || !file->starts_with(kMagic)) return false;
  std::string_view in(*file);
  in.remove_prefix(kMagic.size());
  const auto format = take<GLenum>(in);
  const auto keySize = take<std::uint64_t>(in);
  const std::string wanted = key(sources);
  // substr stops at the end of a truncated file, so a short key simply compares unequal.
  if (!format || !keySize || *keySize != wanted.size() || in.substr(0, wanted.size()) != wanted) return false;
  in.remove_prefix(wanted.size());
  glProgramBinary(program, *format, in.data(), static_cast<GLsizei>(in.size()));
  // A binary the driver rejects shows up as a failed link status, which the caller sees as an
  // ordinary miss.
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked == GL_TRUE;
}

void ProgramCache::store(GLuint program, std::string_view name, std::string_view sources) const {
  if (!enabled()) return;
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  if (size <= 0) return;
  std::string file(kMagic);
  append(file, GLenum{0});  // the format, known once the GL hands the binary over
  const std::string k = key(sources);
  append(file, static_cast<std::uint64_t>(k.size()));
  file += k;
  const std::size_t header = file.size();
  file.resize(header + static_cast<std::size_t>(size));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, size, &written, &format, file.data() + header);
  if (written <= 0) return;
  // The driver may write less than the length it announced; the unused tail must go, since load
  // passes everything after the key to the GL.
  file.resize(header + static_cast<std::size_t>(written));
  std::memcpy(file.data() + kMagic.size(), &format, sizeof format);
  files::writeTextAtomic(fileFor(name), file);
}

}  // namespace gloam::gl
