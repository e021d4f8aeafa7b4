#pragma once
// Files and the places the game keeps them: the executable, the user's documents folder and the
// resource root (the assets/ folder). All functions report failure by value, never by throwing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::files {

namespace fs = std::filesystem;

/// Full path of the running executable (from /proc/self/exe); empty if unknown.
fs::path executablePath();

/// The user's documents folder: XDG_DOCUMENTS_DIR (environment or ~/.config/user-dirs.dirs),
/// falling back to ~/Documents.
fs::path documentsDir();

/// The resource root: GLOAM_ASSETS when set, else the first "assets" folder that holds Scenes/
/// found next to the executable or in up to four folders above it.
fs::path findResourceRoot();

/// A name of a file inside the resource root: relative, not empty, with no ".." step, so joining
/// it to the root never leads outside.
bool isResourceName(std::string_view name);

bool exists(const fs::path& path);

/// Names (not paths) of the regular files in a folder, sorted; empty when the folder is missing.
std::vector<std::string> listFolder(const fs::path& folder);

std::optional<std::string> readText(const fs::path& path);

/// Writes the whole file through a temporary file in the same folder renamed over the old one,
/// so a crash never leaves a half-written file. Creates missing parent folders. The temporary is
/// created exclusively and never through a link. False on failure, with the reason in `error`.
bool writeTextAtomic(const fs::path& path, std::string_view text, std::string& error);
bool writeTextAtomic(const fs::path& path, std::string_view text);

/// Removes the temporaries that writeTextAtomic left beside `path` in runs that were killed
/// mid-write (those whose process is gone); the number removed.
int removeStaleTemporaries(const fs::path& path);

}  // namespace gloam::files
