#pragma once
// The navigation cache file: a header with the input hash, then the Detour mesh parameters and
// tiles. A file whose hash differs (the geometry or settings changed) is ignored.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "nav_mesh_builder.h"

namespace gloam {

std::optional<NavBuildResult> readNavCache(const std::filesystem::path& file, std::uint64_t hash);
bool writeNavCache(const std::filesystem::path& file, std::uint64_t hash, const NavBuildResult& mesh);

}  // namespace gloam
