#pragma once
// Label: text in the game's font. Breaks lines at "\n" and, with autowrap, at the label's width
// (Chinese between any characters). visibleCharacters / visibleRatio show only the start of the
// text (the dialogue's typewriter) without the lines moving. A shadow by default, and an
// optional outline, keep it legible over the dark 3D view. Does not take the pointer.
#include <string>

#include "gloam/ui/cached_text.h"
#include "gloam/ui/control.h"

namespace gloam {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

class Label : public Control {
  GLOAM_CLASS(Label, Control)

 public:
  Label();
  explicit Label(std::string name, std::string text = "");

  std::string text;
  int fontSize = 0;  ///< canvas pixels; 0: the theme's size
  Color fontColor{1, 1, 1, 1};
  bool bold = false;
  int outlineSize = 0;  ///< pixels; 0: no outline
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset{1.0f, 2.0f};  ///< pixels; (0, 0): no shadow
  Color shadowColor{0, 0, 0, 0.75f};
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  bool autowrap = false;
  float lineSpacing = 0.0f;    ///< extra pixels between lines
  int visibleCharacters = -1;  ///< -1: all

  /// Share of the characters shown, 0..1; setting it sets visibleCharacters (1 shows all).
  float visibleRatio() const;
  void setVisibleRatio(float ratio);
  /// Characters of the text as visibleCharacters counts them (line breaks not counted).
  int characterCount() const;
  /// The text laid out at the label's current width.
  const TextLayout& layout() const;
  int lineCount() const { return static_cast<int>(layout().lines.size()); }
  int pixelSize() const;

  Vec2 contentMinimumSize() const override;
  void draw(UiPainter& painter) const override;

 private:
  CachedText cache_;
};

}  // namespace gloam
