#include "gloam/core/files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace gloam::files {

fs::path executablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

namespace {

fs::path homeDir() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/tmp");
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from ~/.config/user-dirs.dirs, as xdg-user-dirs writes it.
fs::path documentsFromUserDirs(const fs::path& home) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  fs::path config = configHome && *configHome ? fs::path(configHome) : home / ".config";
  auto text = readText(config / "user-dirs.dirs");
  if (!text) return {};
  std::istringstream lines(*text);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(lines, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return {};
}

}  // namespace

fs::path documentsDir() {
  if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env == '/') return fs::path(env);
  fs::path home = homeDir();
  fs::path fromFile = documentsFromUserDirs(home);
  return fromFile.empty() ? home / "Documents" : fromFile;
}

fs::path findResourceRoot() {
  if (const char* env = std::getenv("GLOAM_ASSETS"); env && *env) return fs::path(env);
  fs::path dir = executablePath().parent_path();
  std::error_code ec;
  for (int up = 0; up <= 4 && !dir.empty(); ++up) {
    fs::path candidate = dir / "assets";
    if (fs::is_directory(candidate / "Scenes", ec)) return candidate;
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

bool exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> listFolder(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

bool writeTextAtomic(const fs::path& path, std::string_view text) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (!ec) return true;
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

}  // namespace gloam::files
