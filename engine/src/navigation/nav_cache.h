#pragma once
// The navigation cache file: a header with the input hash, then the Detour mesh parameters and
// tiles. A file whose hash differs (the geometry or settings changed) is ignored; a damaged one
// (every count and index is checked before Detour sees it) is refused with the reason.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "nav_mesh_builder.h"

namespace gloam {

/// Nullopt for a missing or stale cache (`why` stays empty) and for a damaged one (`why` says how).
std::optional<NavBuildResult> readNavCache(const std::filesystem::path& file, std::uint64_t hash, std::string& why);
/// The same for the bytes of a cache file.
std::optional<NavBuildResult> parseNavCache(std::string_view bytes, std::uint64_t hash, std::string& why);
bool writeNavCache(const std::filesystem::path& file, std::uint64_t hash, const NavBuildResult& mesh);

}  // namespace gloam
