/*
 * Breaks UTF-8 text into lines of positioned glyphs. layoutText() decodes the text and feeds a
 * LineBuilder, which places glyphs along a running pen, remembers the latest spot where the line
 * may break and, on overflow, moves what follows that spot to a new line. Breaks fall after spaces
 * and beside CJK characters unless punctuation forbids it. finish() must come last, as it closes
 * the open line and sets the height and the baselines.
 */
#include "gloam/ui/text_layout.h"

#include <cmath>
#include <string>

#include "gloam/ui/font.h"
#include "utf8.h"

namespace gloam {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that must not start a line.
bool isClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、！？；：）」』》〉】〕”’…—～,.!?;:)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool isOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『《〈【〔“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A line may break between `before` and `after`.
bool canBreakBetween(char32_t before, char32_t after) {
  if (isClosing(after) || isOpening(before)) return false;
  if (isSpace(before)) return true;
  return isCjk(before) || isCjk(after);
}

class LineBuilder {
 public:
  LineBuilder(Font& font, const TextStyle& style, TextLayout& out) : font_(font), style_(style), out_(out) {
    const FontMetrics m = font.metrics(style.pixelSize);
    ascent_ = m.ascent;
    lineHeight_ = m.lineHeight + style.lineSpacing;
  }

  void add(char32_t c, char32_t previous) {
    const float advance = font_.advance(c, style_.pixelSize);
    if (previous && canBreakBetween(previous, c)) markBreak();
    // A space never causes a wrap, and a line without ink is never wrapped, so a glyph wider than
    // the whole width still gets placed.
    if (style_.wrapWidth > 0.0f && !isSpace(c) && penX_ + advance > style_.wrapWidth && hasInk()) wrap();
    // Spaces move the pen and take a character number but give no glyph or ink, so trailing spaces
    // do not widen a line.
    if (!isSpace(c)) {
      out_.glyphs.push_back({c, Vec2(penX_, 0.0f), character_});
      inkWidth_ = penX_ + advance;
    }
    penX_ += advance;
    ++character_;
  }

  // A line feed takes no character number, in step with Label::characterCount().
  void newLine() {
    finishLine(out_.glyphs.size());
    startLine(out_.glyphs.size(), 0.0f);
  }

  void finish() {
    finishLine(out_.glyphs.size());
    out_.characterCount = character_;
    // The spacing after the last line is taken off: three lines of 20 with a spacing of 4 make 68.
    // Empty text still has one line.
    out_.size.y = static_cast<float>(out_.lines.size()) * lineHeight_ - style_.lineSpacing;
    placeBaselines();
  }

 private:
  bool hasInk() const { return out_.glyphs.size() > lineStart_; }

  void markBreak() {
    breakGlyph_ = out_.glyphs.size();
    breakInk_ = inkWidth_;
  }

  // Moves the glyphs after the last break opportunity (or the glyph about to come) down a line.
  void wrap() {
    // With advances of 10 and a width of 40, "ab cd" overflows at d: the cut is before c, the
    // first line keeps an ink width of 20, c moves from 30 to 0 and d lands at 10. Without a break
    // spot the word splits before the coming glyph.
    const bool atBreak = breakGlyph_ > lineStart_;
    const std::size_t cut = atBreak ? breakGlyph_ : out_.glyphs.size();
    const float cutInk = atBreak ? breakInk_ : inkWidth_;
    const float shift = cut < out_.glyphs.size() ? out_.glyphs[cut].pen.x : penX_;
    const float carriedInk = inkWidth_ - shift;
    // finishLine() records inkWidth_, so it holds the cut line's width for that call and the
    // carried width afterwards.
    inkWidth_ = cutInk;
    finishLine(cut);
    for (std::size_t i = cut; i < out_.glyphs.size(); ++i) out_.glyphs[i].pen.x -= shift;
    startLine(cut, penX_ - shift);
    inkWidth_ = carriedInk > 0.0f && cut < out_.glyphs.size() ? carriedInk : 0.0f;
  }

  void finishLine(std::size_t end) {
    out_.lines.push_back({lineStart_, end - lineStart_, inkWidth_});
    if (inkWidth_ > out_.size.x) out_.size.x = inkWidth_;
  }

  void startLine(std::size_t first, float penX) {
    lineStart_ = first;
    // A break spot equal to the line start means none was found yet.
    breakGlyph_ = first;
    penX_ = penX;
    inkWidth_ = 0.0f;
  }

  void placeBaselines() {
    for (std::size_t l = 0; l < out_.lines.size(); ++l) {
      const float baseline = std::round(ascent_ + static_cast<float>(l) * lineHeight_);
      const TextLine& line = out_.lines[l];
      for (std::size_t g = 0; g < line.glyphCount; ++g) out_.glyphs[line.firstGlyph + g].pen.y = baseline;
    }
  }

  Font& font_;
  const TextStyle& style_;
  TextLayout& out_;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  float penX_ = 0.0f;
  float inkWidth_ = 0.0f;
  std::size_t lineStart_ = 0;
  std::size_t breakGlyph_ = 0;
  float breakInk_ = 0.0f;
  int character_ = 0;
};

}  // namespace

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style) {
  TextLayout out;
  out.pixelSize = style.pixelSize;
  LineBuilder lines(font, style, out);
  char32_t previous = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t c = utf8::next(text, offset);
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.newLine();
      // No character precedes the first one of a line, so no break is marked there.
      previous = 0;
      continue;
    }
    lines.add(c, previous);
    previous = c;
  }
  lines.finish();
  return out;
}

}  // namespace gloam
