/*
 * Keeps the last text layout and redoes it only when the font, style or text changes.
 */
#include "gloam/ui/cached_text.h"

#include "gloam/ui/font.h"

namespace gloam {

const TextLayout& CachedText::get(Font* font, std::string_view text, const TextStyle& style) const {
  const bool same = valid_ && font == font_ && style.pixelSize == style_.pixelSize &&
                    style.wrapWidth == style_.wrapWidth && style.lineSpacing == style_.lineSpacing && text == text_;
  if (same) return layout_;
  font_ = font;
  style_ = style;
  text_.assign(text);
  // A missing font is cached too, as an empty layout, until a different font is passed.
  layout_ = font ? layoutText(*font, text, style) : TextLayout{};
  valid_ = true;
  return layout_;
}

}  // namespace gloam
