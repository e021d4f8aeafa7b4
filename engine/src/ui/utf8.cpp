/*
 * Converts between UTF-8 bytes and code points. Decoding walks the text through repeated calls of
 * next, which moves the shared offset and turns malformed input into kReplacement instead of
 * failing. encode goes the other way for a single code point.
 */
#include "utf8.h"

namespace gloam::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The offset must lie inside the text, since the lead byte is read unchecked. At least one byte is
// consumed on each path, which lets the loop in decode end.
char32_t next(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // overlong forms are malformed
  if (lead < 0x80) {
    ++offset;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++offset;
    return kReplacement;
  }
  if (offset + static_cast<std::size_t>(length) > text.size()) {
    offset = text.size();
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
    if (!isContinuation(byte)) {
      // The byte that broke the sequence is not consumed, so C3 41 gives U+FFFD and then the
      // letter A.
      offset += static_cast<std::size_t>(i);
      return kReplacement;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  offset += static_cast<std::size_t>(length);
  // C0 80 yields 0, below the smallest two-byte value 0x80, and is refused like surrogates are.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) out.push_back(next(text, offset));
  return out;
}

// The first byte carries the length mark and the top bits: U+20AC becomes E2 82 AC.
std::string encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace gloam::utf8
