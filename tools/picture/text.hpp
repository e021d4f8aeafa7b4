// Lettering with FreeType, in the game's font (Noto Sans CJK SC, found through fontconfig).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace pzq::picture {

class Font {
 public:
  // `pattern` is a fontconfig pattern such as "Noto Sans CJK SC" or "Noto Sans CJK SC:bold".
  // Throws std::runtime_error when no such font is installed.
  explicit Font(const std::string& pattern);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws UTF-8 `text` with its baseline at y, from x; returns the advance in pixels.
  double draw(Image& img, std::string_view text, double x, double y, int px, const Rgba& c);
  double measure(std::string_view text, int px);
  // Draws centred on x.
  void drawCentred(Image& img, std::string_view text, double x, double y, int px, const Rgba& c);
  // Splits text into lines no wider than `width`: Chinese breaks between any two characters,
  // Latin words stay whole.
  std::vector<std::string> wrap(std::string_view text, int px, double width);

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace pzq::picture
