/*
 * Cuts text into characters by the length each lead byte announces, without validating it; a stray
 * continuation byte becomes an entry of its own.
 */
#include "game/dialogue/utf8.h"

namespace pzq {

std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    // A sequence cut short at the end yields just its remaining bytes.
    length = std::min(length, text.size() - i);
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace pzq
