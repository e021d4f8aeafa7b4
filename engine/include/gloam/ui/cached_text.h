#pragma once
// CachedText: a control's laid-out text, redone only when the text, the size or the wrap width
// changes (labels are measured several times a frame and typed into character by character).
#include <string>
#include <string_view>

#include "gloam/ui/text_layout.h"

namespace gloam {

class Font;

class CachedText {
 public:
  /// The layout of `text` in `font`; an empty layout when `font` is null.
  const TextLayout& get(Font* font, std::string_view text, const TextStyle& style) const;

 private:
  mutable TextLayout layout_;
  mutable std::string text_;
  mutable TextStyle style_{0, -1.0f, 0.0f};
  mutable const Font* font_ = nullptr;
  mutable bool valid_ = false;
};

}  // namespace gloam
