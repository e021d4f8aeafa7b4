#pragma once
// Finding installed fonts through fontconfig. The game's texts need "Noto Sans CJK SC" (Debian
// package fonts-noto-cjk), which lives in a collection file: the face index picks the Simplified
// Chinese face, without which Chinese texts show Japanese glyph shapes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;   ///< face within a collection (.ttc)
  std::string family;  ///< the family fontconfig reports for the match
};

inline constexpr std::string_view kGameFontFamily = "Noto Sans CJK SC";
inline constexpr std::string_view kGameFontPackage = "fonts-noto-cjk";

/// Looks up an installed font by family and style ("Regular", "Bold"). Refuses fontconfig's
/// substitutes: nullopt with `error` naming the family when no installed font has that family.
std::optional<FontFile> locateFont(std::string_view family, std::string_view style, std::string& error);

}  // namespace gloam
