/*
 * Locates the program's folders and reads, lists and replaces files, reporting failure through
 * return values. Resource lookup starts from an environment variable or the executable's place,
 * and the documents folder from the XDG settings. Writing goes through a temporary file that
 * carries the process id and is then renamed over the target. That id later lets the cleanup tell
 * a running writer's file from one left by a process that has ended.
 */
#include "gloam/core/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // rfind with position 0 tests the start of the line only, so commented-out settings are passed
    // over.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Skips the five characters of $HOME: with home /home/u, "$HOME/Docs" becomes /home/u/Docs. A
    // value that is still not absolute is ignored and the search goes on.
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return {};
}

}  // namespace

fs::path documentsDir() {
  // A relative value in the variable is ignored, and the settings file is tried next.
  if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env == '/') return fs::path(env);
  fs::path home = homeDir();
  fs::path fromFile = documentsFromUserDirs(home);
  return fromFile.empty() ? home / "Documents" : fromFile;
}

fs::path findResourceRoot() {
  // An explicit setting wins and is returned without looking for Scenes inside it.
  if (const char* env = std::getenv("GLOAM_ASSETS"); env && *env) return fs::path(env);
  fs::path dir = executablePath().parent_path();
  std::error_code ec;
  // Tries the executable's own folder and up to four parents. An unknown executable path gives an
  // empty dir, so the loop is skipped and the result is empty.
  for (int up = 0; up <= 4 && !dir.empty(); ++up) {
    fs::path candidate = dir / "assets";
    if (fs::is_directory(candidate / "Scenes", ec)) return candidate;
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

bool isResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  // Compares whole path steps, so "a..b" passes while "a/../b" is refused.
  for (const fs::path& step : fs::path(std::string(name)))
    if (step == "..") return false;
  return true;
}

bool exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> listFolder(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec at once and yields an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Checks the input stream, not the buffer: copying an empty file sets failbit on the buffer, yet
  // an empty text is a valid result.
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// For save.txt and process 1234 this gives save.txt.tmp1234 in the same folder. rename() needs
// both names on one file system, and removeStaleTemporaries() relies on this exact form.
fs::path temporaryFor(const fs::path& path) {
  fs::path temp = path;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temp;
}

std::string systemError(std::string_view what, const fs::path& path, int code) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

// O_EXCL and O_NOFOLLOW: a file or link planted under the temporary's name is never written
// through. A left-over of our own name (a killed run with the same process id) is removed once.
int createTemporary(const fs::path& temp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
  return fd;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // write() may take only part of the text, so the loop drops what was written and continues; an
    // interrupted call is simply repeated.
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but may
// not be signalled. Zero and negative ids address process groups, hence the first test.
bool processAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

// The target changes only at the rename, after the text has been written and synced, so a failure
// before that leaves the old content in place and removes the temporary.
bool writeTextAtomic(const fs::path& path, std::string_view text, std::string& error) {
  std::error_code ec;
  // The error code is not examined here: if the folder is still missing, creating the temporary
  // fails and gives the reason.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temp = temporaryFor(path);
  const int fd = createTemporary(temp);
  if (fd < 0) return error = systemError("cannot create", temp, errno), false;
  bool ok = writeAll(fd, text);
  // errno is saved at once, because the later close() may overwrite it.
  int failure = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) ok = false, failure = errno;
  // close() runs even after a failed write so that the descriptor is released, but its own error
  // counts only if nothing failed earlier.
  if (::close(fd) != 0 && ok) ok = false, failure = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = systemError("cannot replace", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (!ok) {
    error = systemError("cannot write", temp, failure);
    ::unlink(temp.c_str());
  }
  return ok;
}

bool writeTextAtomic(const fs::path& path, std::string_view text) {
  std::string ignored;
  return writeTextAtomic(path, text, ignored);
}

int removeStaleTemporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + std::string(kTemporaryMark);
  int removed = 0;
  std::error_code ec;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits keeps the number within the range of std::stol and a 32-bit process id.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    if (processAlive(std::stol(digits))) continue;
    std::error_code ignored;
    if (fs::remove(it->path(), ignored)) ++removed;  // a link is removed itself, never its target
  }
  return removed;
}

}  // namespace gloam::files
