#pragma once
// Finding installed fonts through fontconfig. The game names its font in its assets
// (texts/font.yaml); a font may live in a collection file, where the face index picks the face of
// the family asked for (for a CJK family, the face of its own language).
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

/// The font a game's texts are drawn in, as its assets name it.
struct FontChoice {
  std::string family;
  std::string package;  ///< the system package that brings it, named when it is missing
};

/// Reads texts/font.yaml under the resource root: `family` (required) and `package`. Nullopt
/// with `error` naming the file when it is missing or has no family.
std::optional<FontChoice> readFontChoice(const std::filesystem::path& resourceRoot, std::string& error);

/// Looks up an installed font by family and style ("Regular", "Bold"). Refuses fontconfig's
/// substitutes: nullopt with `error` naming the family when no installed font has that family.
std::optional<FontFile> locateFont(std::string_view family, std::string_view style, std::string& error);

/// Lets fontconfig's configuration and caches go (some 0.5 MB) once no more fonts are looked up;
/// a later locateFont loads them again. Safe beside locateFont on other threads.
void releaseFontConfig();

}  // namespace gloam
