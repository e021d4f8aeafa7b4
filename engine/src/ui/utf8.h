#pragma once
// UTF-8 decoding for text layout and the glyph check. Malformed bytes decode to U+FFFD so a bad
// text shows a replacement mark instead of being cut short.
#include <string>
#include <string_view>

namespace gloam::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the code point starting at `offset` and moves `offset` past it.
char32_t next(std::string_view text, std::size_t& offset);
std::u32string decode(std::string_view text);
std::string encode(char32_t codepoint);

}  // namespace gloam::utf8
