/*
 * Turns a control's drawing calls into commands on a draw list, tinting each colour with the
 * current modulate and dropping those whose alpha ends at zero or below. Text goes through
 * glyphs() up to three times, for shadow, outline and fill, in that order because later commands
 * cover earlier ones. Layout is in canvas units while glyphs are rasterised in window pixels, and
 * pixelScale_ converts between them.
 */
#include "gloam/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "gloam/ui/font.h"
#include "gloam/ui/theme.h"

namespace gloam {

void UiPainter::fillRect(Rect2 rect, Color color) {
  const Color c = multiply(color, modulate_);
  if (c.a <= 0.0f) return;
  list_.rect(rect, c);
}

void UiPainter::frameRect(Rect2 r, float w, Color color) {
  fillRect({r.position, Vec2(r.size.x, w)}, color);
  fillRect({Vec2(r.position.x, r.position.y + r.size.y - w), Vec2(r.size.x, w)}, color);
  // The sides stop short of the top and bottom strips, so a translucent border does not darken at
  // the corners: a height of 40 with w at 2 leaves 36.
  fillRect({Vec2(r.position.x, r.position.y + w), Vec2(w, r.size.y - 2 * w)}, color);
  fillRect({Vec2(r.position.x + r.size.x - w, r.position.y + w), Vec2(w, r.size.y - 2 * w)}, color);
}

void UiPainter::texture(Rect2 rect, std::shared_ptr<Texture> texture, Vec2 uvMin, Vec2 uvMax, Color color) {
  const Color c = multiply(color, modulate_);
  if (c.a <= 0.0f || !texture) return;
  list_.add({rect, c, std::move(texture), uvMin, uvMax, {}});
}

void UiPainter::text(Font& font, const TextLayout& layout, Rect2 box, const TextLook& look) {
  // The block is aligned vertically as a whole; glyphs() aligns each line horizontally by its own
  // width.
  const Vec2 origin(box.position.x, box.position.y + std::round((box.size.y - layout.size.y) * look.align.y));
  if (look.shadowOffset != Vec2(0.0f) && look.shadowColor.a > 0.0f)
    glyphs(font, layout, origin + look.shadowOffset, box.size.x, look, look.outlineSize, look.shadowColor);
  if (look.outlineSize > 0) glyphs(font, layout, origin, box.size.x, look, look.outlineSize, look.outlineColor);
  glyphs(font, layout, origin, box.size.x, look, 0, look.color);
}

void UiPainter::glyphs(Font& font, const TextLayout& layout, Vec2 origin, float boxWidth, const TextLook& look,
                       int outline, Color color) {
  const Color c = multiply(color, modulate_);
  if (c.a <= 0.0f) return;
  const float scale = pixelScale_;
  // Size 20 at a scale of 1.5 is rasterised at 30, and the result is divided by the scale again
  // when placed.
  const int rasterSize = static_cast<int>(std::lround(static_cast<float>(layout.pixelSize) * scale));
  const int rasterOutline =
      outline > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * scale))) : 0;
  const auto& atlas = font.atlas();
  for (const TextLine& line : layout.lines) {
    const float lineX = origin.x + std::round((boxWidth - line.width) * look.align.x);
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const PlacedGlyph& g = layout.glyphs[i];
      // Character numbers rise through the layout, so the first hidden glyph ends the whole text.
      if (look.visibleCharacters >= 0 && g.character >= look.visibleCharacters) return;
      const GlyphImage image = font.glyphImage(g.codepoint, rasterSize, rasterOutline);
      if (image.empty) continue;
      // Whole window pixels keep the glyphs crisp.
      const Vec2 pen(std::round((lineX + g.pen.x) * scale), std::round((origin.y + g.pen.y) * scale));
      const Vec2 at = (pen + image.offset) / scale;
      // Read after glyphImage(), which may grow the atlas.
      const Vec2 atlasSize(static_cast<float>(atlas->width()), static_cast<float>(atlas->height()));
      list_.add({{at, image.atlasRect.size / scale},
                 c,
                 atlas,
                 image.atlasRect.position / atlasSize,
                 (image.atlasRect.position + image.atlasRect.size) / atlasSize,
                 {}});
    }
  }
}

}  // namespace gloam
