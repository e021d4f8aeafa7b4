#pragma once
// ShaderLibrary: programs built from the shader files of the resource root, cached by file pair.
// Files are GLSL 330 bodies without the #version line; `#include "name.glsl"` pulls in a file of
// the same folder, and `#pragma gloam transparent|unshaded|double_sided` marks how a material
// shader draws; `#pragma gloam screen_input` (in screen_input.glsl) marks a screen effect that
// reads the view through screenColor and so can antialias it on the way. A program that fails to
// build stays unavailable; its message names the file and line of each fault with the driver's
// words, and is queued once for the renderer to print. Programs built are kept in a ProgramCache
// and linked from there on later starts.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "program_cache.h"
#include "shader_program.h"

namespace gloam::gl {

struct ShaderFlags {
  bool transparent = false;
  bool unshaded = false;
  bool doubleSided = false;
  bool screenInput = false;
};

struct ShaderEntry {
  std::unique_ptr<ShaderProgram> program;  ///< null when the build failed
  ShaderFlags flags;
  std::string error;
};

class ShaderLibrary {
 public:
  /// `programFolder`: where the built programs are kept (empty: nowhere). Needs the GL current.
  ShaderLibrary(std::filesystem::path resourceRoot, std::filesystem::path programFolder)
      : root_(std::move(resourceRoot)), programs_(std::move(programFolder)) {}

  /// Resource names without extension: ("Shaders/mesh", "Shaders/barrier") builds
  /// Shaders/mesh.vert with Shaders/barrier.frag. `defines` go first, one "#define" a line.
  const ShaderEntry& get(const std::string& vertex, const std::string& fragment, const std::string& defines = {});
  /// The messages of builds that failed since the last call, each once.
  std::vector<std::string> takeFailures();

 private:
  // One stage's text with the files it came from; `#line` marks give each file its own number,
  // which the driver's messages carry in place of a name.
  struct Source {
    std::string text;
    std::vector<std::string> files;
  };
  bool load(const std::string& resource, Source& out, ShaderFlags& flags, std::string& error, int depth);

  std::filesystem::path root_;
  ProgramCache programs_;
  std::map<std::string, ShaderEntry, std::less<>> cache_;
  std::vector<std::string> failures_;
};

/// Puts file names in a driver's message: "1:12(3): error" becomes "Shaders/x.glsl:12(3): error"
/// for files[1]. Lines that do not start with a known file number stay as they are.
std::string nameShaderFiles(const std::string& log, const std::vector<std::string>& files);

}  // namespace gloam::gl
