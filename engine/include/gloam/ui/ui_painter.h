#pragma once
// UiPainter: what a control's draw() uses to add rectangles, textures and text to the frame's 2D
// list. Every colour is multiplied by the current modulate (the control's effective modulate,
// set by the UI service before each control draws). Coordinates are canvas pixels.
#include <memory>

#include "gloam/render/draw_list_2d.h"
#include "gloam/ui/text_layout.h"

namespace gloam {

class Font;

struct TextLook {
  Color color{1, 1, 1, 1};
  Vec2 align{0.0f};     ///< 0 left/top, 0.5 centre, 1 right/bottom, within the box
  int outlineSize = 0;  ///< pixels; 0: none
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset{0.0f};  ///< pixels; zero: no shadow
  Color shadowColor{0, 0, 0, 0.75f};
  int visibleCharacters = -1;  ///< -1: all
};

class UiPainter {
 public:
  explicit UiPainter(DrawList2D& list) : list_(list) {}

  /// Window pixels per canvas pixel (1.5 on a 1920x1080 window): glyphs are rasterised at the
  /// window's resolution so text stays sharp when the canvas is scaled up.
  void setPixelScale(float scale) { pixelScale_ = scale > 0.0f ? scale : 1.0f; }
  void setModulate(Color modulate) { modulate_ = modulate; }
  Color modulate() const { return modulate_; }

  void fillRect(Rect2 rect, Color color);
  /// A border of `width` pixels drawn inside `rect`.
  void frameRect(Rect2 rect, float width, Color color);
  void texture(Rect2 rect, std::shared_ptr<Texture> texture, Vec2 uvMin, Vec2 uvMax, Color color);
  /// Draws laid-out text inside `box`, each line aligned by `look.align.x`.
  void text(Font& font, const TextLayout& layout, Rect2 box, const TextLook& look);

 private:
  void glyphs(Font& font, const TextLayout& layout, Vec2 origin, float boxWidth, const TextLook& look, int outline,
              Color color);

  DrawList2D& list_;
  Color modulate_{1, 1, 1, 1};
  float pixelScale_ = 1.0f;
};

}  // namespace gloam
