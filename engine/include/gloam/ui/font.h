#pragma once
// Font: one face of a font file (FreeType) with its glyph atlas. Advances are read without
// rasterising, so text measures the same headless; glyph images are rasterised into the atlas
// the first time they are drawn. Sizes are in canvas pixels (the 1280x720 UI canvas).
// Owned by the UI service; controls reach it through UiService::font(). Main loop only.
#include <cstdint>
#include <memory>
#include <string>

#include "gloam/render/draw_list_2d.h"
#include "gloam/render/texture.h"
#include "gloam/ui/font_locator.h"

namespace gloam {

struct FontMetrics {
  float ascent = 0.0f;      ///< baseline below the line's top, pixels
  float descent = 0.0f;     ///< below the baseline, pixels (positive)
  float lineHeight = 0.0f;  ///< distance between baselines, pixels
};

/// Where a rasterised glyph sits: its rectangle in the atlas (pixels) and the offset of that
/// rectangle's top-left corner from the pen on the baseline. Empty for spaces.
struct GlyphImage {
  Rect2 atlasRect;
  Vec2 offset{0.0f};
  bool empty = true;
};

class Font {
 public:
  /// Opens a face; nullptr with `error` naming the file when FreeType cannot read it.
  static std::shared_ptr<Font> open(const FontFile& file, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontFile& file() const { return file_; }
  /// True when the face has a real glyph (not the missing-glyph box) for the code point.
  bool hasGlyph(char32_t codepoint) const;
  /// Horizontal advance in pixels at `pixelSize` (usual sizes 14..64).
  float advance(char32_t codepoint, int pixelSize);
  FontMetrics metrics(int pixelSize);
  /// The glyph's image, rasterised on first use; `outline` > 0 gives the glyph widened by that
  /// many pixels, drawn beneath the plain glyph for an outline.
  GlyphImage glyphImage(char32_t codepoint, int pixelSize, int outline = 0);
  /// The atlas holding every image handed out since the last time it filled up.
  const std::shared_ptr<Texture>& atlas() const;
  /// Changes when the atlas grows or starts over: texture coordinates taken before are stale.
  std::uint64_t atlasEpoch() const;
  /// Glyph images rasterised so far (for benchmarks and the atlas's growth).
  std::size_t rasterisedCount() const;

  struct Impl;

 private:
  Font(FontFile file, std::unique_ptr<Impl> impl);
  FontFile file_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gloam
