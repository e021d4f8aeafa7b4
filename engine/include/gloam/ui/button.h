#pragma once
// Button: a text button. A click (press and release on it), ui_accept while it has the focus, or
// activate() presses it: `pressed` is emitted, and in toggle mode buttonPressed flips first and
// `toggled` tells the new state. A disabled button refuses every press but can hold the focus.
// Looks: hovered, held down, focused (an accent frame) and disabled (greyed).
#include <string>

#include "gloam/scene/signal.h"
#include "gloam/ui/cached_text.h"
#include "gloam/ui/control.h"
#include "gloam/ui/label.h"

namespace gloam {

class Button : public Control {
  GLOAM_CLASS(Button, Control)

 public:
  Button();
  explicit Button(std::string name, std::string text = "");

  std::string text;
  int fontSize = 0;  ///< canvas pixels; 0: the theme's size
  bool bold = false;
  HorizontalAlignment textAlignment = HorizontalAlignment::Center;
  bool toggleMode = false;

  bool disabled() const { return disabled_; }
  /// Disabling also lets go of a press in progress.
  void setDisabled(bool disabled);
  /// The toggled state; setting it emits `toggled` when it changes (toggle mode only).
  bool buttonPressed() const { return buttonPressed_; }
  void setButtonPressed(bool on);
  /// Presses the button as a click would (automation's `activate`); false when disabled.
  bool activate();
  /// Held down by the pointer.
  bool isDown() const { return down_; }

  Signal<> pressed;
  Signal<bool> toggled;

  Vec2 contentMinimumSize() const override;
  bool actionInput(UiAction action, bool echo) override;
  bool pointerInput(const PointerEvent& event) override;
  void draw(UiPainter& painter) const override;

 protected:
  const TextLayout& textLayout() const;
  Color backgroundColor() const;
  Color textColor() const;
  void drawFocus(UiPainter& painter) const;

 private:
  bool disabled_ = false;
  bool buttonPressed_ = false;
  bool down_ = false;
  CachedText cache_;
};

}  // namespace gloam
