/*
 * Lists the characters of given texts that a font cannot draw, each once in code point order, and
 * formats one for a message.
 */
#include "gloam/ui/glyph_check.h"

#include <cstdio>
#include <set>

#include "gloam/ui/font.h"
#include "utf8.h"

namespace gloam {

std::vector<char32_t> findMissingGlyphs(const Font& font, const std::vector<std::string>& texts) {
  std::set<char32_t> missing;
  for (const auto& text : texts)
    for (char32_t c : utf8::decode(text))
      if (c >= 0x20 && c != 0x7F && !font.hasGlyph(c)) missing.insert(c);
  return {missing.begin(), missing.end()};
}

std::string describeCodepoint(char32_t c) {
  char code[16];
  // Pads to four digits: U+0041, but U+1F600.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return std::string(code) + " " + utf8::encode(c);
}

}  // namespace gloam
