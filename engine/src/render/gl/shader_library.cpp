/*
 * Turns a pair of shader files into one linked program and remembers the outcome. For a new pair,
 * get assembles each stage's text through load, which expands includes recursively and gathers
 * flags, then hands both texts to ShaderProgram::build. Numbered #line marks tie the assembled
 * text to its files, and nameShaderFiles uses the same numbering to put names into the driver's
 * log. A failed pair is cached like a good one, and its message waits in failures_ until
 * takeFailures empties it.
 */
#include "shader_library.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "gloam/core/files.h"

namespace gloam::gl {

bool ShaderLibrary::load(const std::string& resource, Source& out, ShaderFlags& flags, std::string& error, int depth) {
  // The stage's own file is depth 0, so includes may nest eight levels deep; a file that includes
  // itself ends here instead of recursing forever.
  if (depth > 8) {
    error = resource + ": includes nest too deep";
    return false;
  }
  auto text = files::readText(root_ / resource);
  if (!text) {
    error = "cannot read " + resource;
    return false;
  }
  // The file's index in out.files doubles as its number in the #line marks, so it must be taken
  // before the push. A file included twice gets two entries, both with its name.
  const std::string number = std::to_string(out.files.size());
  out.files.push_back(resource);
  out.text += "#line 1 " + number + "\n";
  const std::string folder = std::filesystem::path(resource).parent_path().generic_string();
  std::istringstream lines(*text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.starts_with("#include \"")) {
      const auto end = line.find('"', 10);
      if (end == std::string::npos) {
        error = resource + ":" + std::to_string(lineNumber) + ": bad #include";
        return false;
      }
      const std::string included = (folder.empty() ? "" : folder + "/") + line.substr(10, end - 10);
      if (!load(included, out, flags, error, depth + 1)) return false;
      out.text += "#line " + std::to_string(lineNumber + 1) + " " + number + "\n";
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
        error = resource + ":" + std::to_string(lineNumber) + ": unknown #pragma gloam " + flag;
        return false;
      }
      out.text += "\n";  // keeps the line numbers of error messages
      continue;
    }
    out.text += line;
    out.text += '\n';
  }
  return true;
}

const ShaderEntry& ShaderLibrary::get(const std::string& vertex, const std::string& fragment,
                                      const std::string& defines) {
  const std::string key = vertex + "|" + fragment + "|" + defines;
  // Failed pairs are found here too, so they are neither rebuilt nor reported again on later
  // calls.
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;

  ShaderEntry entry;
  const std::string header = "#version 330 core\n" + defines;
  Source vs{header, {}};
  Source fs{header, {}};
  ShaderFlags ignored;
  std::string error;
  // Only the fragment stage's flags reach the entry; the vertex stage's are parsed and dropped.
  if (load(vertex + ".vert", vs, ignored, error, 0) && load(fragment + ".frag", fs, entry.flags, error, 0)) {
    auto program = std::make_unique<ShaderProgram>();
    ShaderProgram::Failure failure;
    if (program->build(vs.text, fs.text, failure, &programs_, key)) {
      entry.program = std::move(program);
    } else if (failure.stage == ShaderProgram::Stage::Link) {
      error = vertex + ".vert + " + fragment + ".frag: cannot link: " + failure.log;
    } else {
      const bool vertexFault = failure.stage == ShaderProgram::Stage::Vertex;
      error = nameShaderFiles(failure.log, vertexFault ? vs.files : fs.files);
      if (error.empty()) error = (vertexFault ? vertex + ".vert" : fragment + ".frag") + ": does not compile";
    }
  }
  if (!entry.program) {
    // The message of a pair names the pair; the faults within name their own files.
    entry.error = "shader " + vertex + " + " + fragment + ": " + error;
    while (!entry.error.empty() && std::isspace(static_cast<unsigned char>(entry.error.back()))) entry.error.pop_back();
    failures_.push_back(entry.error);
  }
  // Map nodes stay put when others are added, so references handed out earlier remain valid.
  return cache_.emplace(key, std::move(entry)).first->second;
}

std::vector<std::string> ShaderLibrary::takeFailures() { return std::exchange(failures_, {}); }

std::string nameShaderFiles(const std::string& log, const std::vector<std::string>& files) {
  std::istringstream lines(log);
  std::string line;
  std::string out;
  while (std::getline(lines, line)) {
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // At most five digits are taken as a file number, which keeps std::stoul within range.
    if (digits > 0 && digits < 6 && digits < line.size() && line[digits] == ':') {
      const auto index = static_cast<std::size_t>(std::stoul(line.substr(0, digits)));
      if (index < files.size()) line = files[index] + line.substr(digits);
    }
    if (line.empty() || line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace gloam::gl
