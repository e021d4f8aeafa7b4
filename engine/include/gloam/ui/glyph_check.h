#pragma once
// The glyph check: every text the game shows must draw with real glyphs, never the missing-glyph
// box. Used by the gloam_textcheck tool over the scene files and by tests.
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class Font;

/// The distinct code points of `texts` that `font` has no glyph for, in ascending order.
/// Line breaks, tabs and other control characters are not looked up.
std::vector<char32_t> findMissingGlyphs(const Font& font, const std::vector<std::string>& texts);

/// A text found in a scene file, with where it was found.
struct SceneText {
  std::string nodePath;  ///< node names from the scene's root, "Root/Menu/Start"
  std::string property;  ///< "text", or the property (and key) that held the value
  std::string text;
};

/// Collects the texts of a scene file's YAML: every "text" property and every other text value
/// in props and overrides that holds a non-ASCII character (dialogue lists, labels in data). A
/// file without a root is a text table: every value of its top-level map is a text, named by
/// its key. False with `error` when the YAML does not parse.
bool collectSceneTexts(std::string_view yaml, std::vector<SceneText>& out, std::string& error);

/// "U+4F60 你" for messages.
std::string describeCodepoint(char32_t codepoint);

}  // namespace gloam
