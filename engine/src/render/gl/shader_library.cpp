#include "shader_library.h"

#include <sstream>

#include "gloam/core/files.h"

namespace gloam::gl {

bool ShaderLibrary::load(const std::filesystem::path& file, std::string& out, ShaderFlags& flags, std::string& error,
                         int depth) {
  if (depth > 8) {
    error = file.string() + ": includes nest too deep";
    return false;
  }
  auto text = files::readText(file);
  if (!text) {
    error = "cannot read " + file.string();
    return false;
  }
  std::istringstream lines(*text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.starts_with("#include \"")) {
      const auto end = line.find('"', 10);
      if (end == std::string::npos) {
        error = file.string() + ":" + std::to_string(number) + ": bad #include";
        return false;
      }
      if (!load(file.parent_path() / line.substr(10, end - 10), out, flags, error, depth + 1)) return false;
      continue;
    }
    if (line.starts_with("#pragma gloam ")) {
      const std::string flag = line.substr(14);
      if (flag == "transparent")
        flags.transparent = true;
      else if (flag == "unshaded")
        flags.unshaded = true;
      else if (flag == "double_sided")
        flags.doubleSided = true;
      else if (flag == "screen_input")
        flags.screenInput = true;
      else {
        error = file.string() + ":" + std::to_string(number) + ": unknown #pragma gloam " + flag;
        return false;
      }
      out += "\n";  // keeps the line numbers of error messages
      continue;
    }
    out += line;
    out += '\n';
  }
  return true;
}

const ShaderEntry& ShaderLibrary::get(const std::string& vertex, const std::string& fragment,
                                      const std::string& defines) {
  const std::string key = vertex + "|" + fragment + "|" + defines;
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;

  ShaderEntry entry;
  const std::string header = "#version 330 core\n" + defines;
  std::string vs = header, fs = header;
  ShaderFlags ignored;
  std::string error;
  if (load(root_ / (vertex + ".vert"), vs, ignored, error, 0) &&
      load(root_ / (fragment + ".frag"), fs, entry.flags, error, 0)) {
    auto program = std::make_unique<ShaderProgram>();
    if (program->build(vs, fs, error)) entry.program = std::move(program);
  }
  if (!entry.program) entry.error = vertex + " + " + fragment + ": " + error;
  return cache_.emplace(key, std::move(entry)).first->second;
}

}  // namespace gloam::gl
