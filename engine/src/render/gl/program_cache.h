#pragma once
// ProgramCache: linked programs kept on disk as the GL's own binaries, so that a later start
// links them without compiling GLSL. A GL compiler sets up its library of built-in functions on
// the first compile of a process (some 7 MB that Mesa keeps to the end); a process that only
// loads binaries never pays it. One file a program (by its name and the GL), holding the exact
// sources and GL it was built from: a binary is used only for those, and rewritten when they
// change. Needs the GL context current.
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace gloam::gl {

class ProgramCache {
 public:
  /// Keeps nothing when `folder` is empty or the GL offers no program binaries.
  explicit ProgramCache(std::filesystem::path folder);

  /// $XDG_CACHE_HOME/gloam/programs, or ~/.cache/gloam/programs; empty without either.
  static std::filesystem::path defaultFolder();

  bool enabled() const { return !folder_.empty(); }
  /// Links `program` (fresh from glCreateProgram) from the binary kept under `name`, when that
  /// was built by this GL from exactly `sources`. False when there is none or the GL refuses it.
  bool load(GLuint program, std::string_view name, std::string_view sources) const;
  /// Keeps `program`, just linked from `sources`, under `name`. Failing to write costs only the
  /// next start's compile.
  void store(GLuint program, std::string_view name, std::string_view sources) const;
  /// The file a program of that name is kept in.
  std::filesystem::path fileFor(std::string_view name) const;

 private:
  std::string key(std::string_view sources) const;

  std::filesystem::path folder_;
  std::string driver_;  // vendor, renderer and version: another GL's binaries are not this one's
};

}  // namespace gloam::gl
