#pragma once
// ShaderLibrary: programs built from the shader files of the resource root, cached by file pair.
// Files are GLSL 330 bodies without the #version line; `#include "name.glsl"` pulls in a file of
// the same folder, and `#pragma gloam transparent|unshaded|double_sided` marks how a material
// shader draws; `#pragma gloam screen_input` (in screen_input.glsl) marks a screen effect that
// reads the view through screenColor and so can antialias it on the way. A file that fails to build is reported once
// and then stays unavailable.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
  explicit ShaderLibrary(std::filesystem::path resourceRoot) : root_(std::move(resourceRoot)) {}

  /// Resource names without extension: ("Shaders/mesh", "Shaders/barrier") builds
  /// Shaders/mesh.vert with Shaders/barrier.frag. `defines` go first, one "#define" a line.
  const ShaderEntry& get(const std::string& vertex, const std::string& fragment, const std::string& defines = {});

 private:
  bool load(const std::filesystem::path& file, std::string& out, ShaderFlags& flags, std::string& error, int depth);

  std::filesystem::path root_;
  std::map<std::string, ShaderEntry, std::less<>> cache_;
};

}  // namespace gloam::gl
