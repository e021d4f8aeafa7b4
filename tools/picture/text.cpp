/*
 * Turns UTF-8 text into pixels: fontconfig resolves a pattern to one font file and face, FreeType
 * rasterises the glyphs, and their coverage is blended into an image. Drawing, measuring and
 * wrapping all decode the text to code points first and add up the same FreeType advances, without
 * kerning, so a measured width agrees with what is drawn. They share one face whose pixel size is
 * mutable state, so drawing and measuring each set the size before loading a glyph.
 */
#include "text.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace pzq::picture {

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, and its low bits start the code point. For the
    // bytes E4 B8 AD, len is 3 and cp starts as 4, then becomes 0x138 and finally 0x4E2D.
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // The bound on i + k keeps a sequence cut off by the end of the view from reading past it.
    for (int k = 1; k < len && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

namespace {

std::string encodeUtf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// The font file and face index that fontconfig picks for `pattern` (for Noto Sans CJK SC the
// Simplified Chinese face of the collection, index 2).
std::pair<std::string, int> findFont(const std::string& pattern) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  // Both substitutions have to precede the match: they apply the configured rules and fill in what
  // the pattern leaves unset.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) throw std::runtime_error("no font for " + pattern);
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetString(match, FC_FAMILY, 0, &family);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // The strings belong to `match`, so they are copied before it is destroyed.
  const std::string path = file ? reinterpret_cast<const char*>(file) : "";
  const std::string fam = family ? reinterpret_cast<const char*>(family) : "";
  FcPatternDestroy(match);
  // fontconfig falls back to any font rather than fail; a wrong family would letter the
  // pictures in the wrong script, so refuse it.
  if (path.empty() || fam.find("CJK SC") == std::string::npos)
    throw std::runtime_error("font '" + pattern + "' not installed (got '" + fam + "')");
  return {path, index};
}

}  // namespace

Font::Font(const std::string& pattern) {
  const auto [path, index] = findFont(pattern);
  if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType failed to start");
  if (FT_New_Face(library_, path.c_str(), index, &face_)) {
    // A constructor that throws never reaches the destructor, so the library is released here by
    // hand.
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot open " + path);
  }
}

Font::~Font() {
  // The face goes first, because closing the library also destroys the faces it still holds.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

double Font::draw(Image& img, std::string_view text, double x, double y, int px, const Rgba& c) {
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
  double pen = x;
  for (char32_t cp : decodeUtf8(text)) {
    // A code point that fails to load is skipped without advancing the pen; `measure` leaves it
    // out as well.
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face_->glyph;
    // Only the glyph's position is rounded. The pen stays fractional, so rounding errors don't add
    // up along the line.
    const int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
    // bitmap_top counts upwards from the baseline while image rows grow downwards, hence the
    // subtraction.
    const int top = static_cast<int>(std::lround(y)) - g->bitmap_top;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const unsigned char v = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
        if (v) img.blend(left + static_cast<int>(col), top + static_cast<int>(row), c, v / 255.0);
      }
    // Advances come in 1/64 pixel, so 640 means 10 pixels.
    pen += static_cast<double>(g->advance.x) / 64.0;
  }
  return pen - x;
}

double Font::measure(std::string_view text, int px) {
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
  double w = 0;
  for (char32_t cp : decodeUtf8(text))
    if (!FT_Load_Char(face_, cp, FT_LOAD_DEFAULT)) w += static_cast<double>(face_->glyph->advance.x) / 64.0;
  return w;
}

void Font::drawCentred(Image& img, std::string_view text, double x, double y, int px, const Rgba& c) {
  draw(img, text, x - measure(text, px) / 2, y, px, c);
}

std::vector<std::string> Font::wrap(std::string_view text, int px, double width) {
  // Break into units: one Chinese character (with any punctuation glued after it) or one Latin word.
  std::vector<std::string> units;
  for (char32_t cp : decodeUtf8(text)) {
    const bool wide = cp >= 0x2E80;
    const bool punct = cp == U'，' || cp == U'。' || cp == U'、' || cp == U'！' || cp == U'？' || cp == U'”' ||
                       cp == U'：' || cp == U'；' || cp == U'…';
    // A space is a unit of its own, so that it can be dropped at a line break. "你好，OK go" becomes
    // 你, 好，, OK, a space and go.
    if (units.empty() || (wide && !punct) || cp == ' ' || (!wide && units.back() == " ") ||
        (!wide && !units.back().empty() && static_cast<unsigned char>(units.back()[0]) >= 0x80))
      units.emplace_back();
    units.back() += encodeUtf8(cp);
  }
  std::vector<std::string> lines(1);
  for (const std::string& u : units) {
    // The whole candidate line is measured, not the unit alone. A unit wider than `width` still
    // gets placed, since an empty line accepts anything; empty text yields one empty line.
    if (!lines.back().empty() && measure(lines.back() + u, px) > width) {
      lines.emplace_back();
      if (u == " ") continue;
    }
    lines.back() += u;
  }
  return lines;
}

}  // namespace pzq::picture
