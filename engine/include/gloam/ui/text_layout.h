#pragma once
// Text layout: splits a UTF-8 text into lines at "\n" and, given a width, wraps it. Latin words
// break at spaces; Chinese may break between any two characters, except before closing
// punctuation (，。！？ and the like) and after opening punctuation. A word longer than the width
// breaks where it must. Positions are in canvas pixels from the top-left of the text's box.
#include <string_view>
#include <vector>

#include "gloam/core/math.h"

namespace gloam {

class Font;

struct PlacedGlyph {
  char32_t codepoint = 0;
  Vec2 pen{0.0f};     ///< the pen on the baseline, relative to the line's start and the box top
  int character = 0;  ///< index among the text's characters (line breaks not counted)
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float width = 0.0f;  ///< without the spaces that end the line
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  ///< spaces are left out; they only move the pen
  std::vector<TextLine> lines;
  Vec2 size{0.0f};  ///< widest line by the height of all lines
  int pixelSize = 0;
  int characterCount = 0;  ///< what visibleCharacters counts: every code point but line breaks
};

struct TextStyle {
  int pixelSize = 24;
  float wrapWidth = 0.0f;    ///< 0: no wrapping, only "\n" breaks lines
  float lineSpacing = 0.0f;  ///< extra pixels between lines
};

TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style);

/// Chinese, Japanese and Korean characters and their full-width punctuation.
bool isCjk(char32_t codepoint);

}  // namespace gloam
