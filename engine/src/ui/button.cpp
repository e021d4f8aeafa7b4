/*
 * A control that can be clicked or triggered by the accept action, and that paints itself from the
 * theme. Pointer and action input both end in activate, which flips the state when toggleMode is
 * on and then emits pressed. down_ carries a press over to its release, while disabled_ blocks
 * activation and also selects the colours. Measuring and drawing share one cached text layout.
 */
#include "gloam/ui/button.h"

#include <cmath>

#include "alignment_names.h"
#include "gloam/ui/font.h"
#include "gloam/ui/theme.h"
#include "gloam/ui/ui_painter.h"
#include "gloam/ui/ui_service.h"

namespace gloam {

const ClassInfo& Button::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<Button> b("Button", &Control::staticClassInfo());
    b.field("text", &Button::text)
        .field("fontSize", &Button::fontSize)
        .field("bold", &Button::bold)
        .field("toggleMode", &Button::toggleMode)
        .property("disabled", &Button::disabled, &Button::setDisabled)
        .property("buttonPressed", &Button::buttonPressed, &Button::setButtonPressed)
        .method("activate", &Button::activate)
        .signal("pressed", &Button::pressed)
        .signal("toggled", &Button::toggled);
    enumField<Button, HorizontalAlignment>(b, "textAlignment", &Button::textAlignment, kHorizontalAlignments);
    return b.build();
  }();
  return info;
}

Button::Button() { focusMode = FocusMode::All; }

Button::Button(std::string name, std::string initialText) : Control(std::move(name)), text(std::move(initialText)) {
  focusMode = FocusMode::All;
}

void Button::setDisabled(bool disabled) {
  disabled_ = disabled;
  // Forgetting the held press keeps a later release from counting as a click if the button is
  // enabled again in between.
  if (disabled) down_ = false;
}

// Ignored unless toggleMode is already on, so a caller has to set that first. toggled goes out
// only on a real change.
void Button::setButtonPressed(bool on) {
  if (!toggleMode || buttonPressed_ == on) return;
  buttonPressed_ = on;
  toggled.emit(on);
}

// toggled is emitted before pressed, so handlers of pressed find the new state in place. False
// means the button was disabled.
bool Button::activate() {
  if (disabled_) return false;
  if (toggleMode) setButtonPressed(!buttonPressed_);
  pressed.emit();
  return true;
}

bool Button::actionInput(UiAction action, bool echo) {
  if (action != UiAction::Accept || disabled_) return false;
  // Holding accept must not fire the button over and over.
  if (!echo) activate();
  return true;
}

bool Button::pointerInput(const PointerEvent& event) {
  if (disabled_) return true;  // a disabled button still stops the click
  switch (event.kind) {
    case PointerEvent::Kind::Press:
      down_ = true;
      break;
    case PointerEvent::Kind::Move:
      break;
    case PointerEvent::Kind::Release: {
      // A click needs a press taken by this button and a release inside it; letting go outside
      // just clears down_. The flag is cleared before activate, so signal handlers already see the
      // button as released.
      const bool click = down_ && event.inside;
      down_ = false;
      if (click) activate();
      break;
    }
  }
  return true;
}

// Without a UI service the font is null and the cache hands back an empty layout. A fontSize of
// zero or less means the theme's size.
const TextLayout& Button::textLayout() const {
  Font* font = ui() ? ui()->font(bold) : nullptr;
  return cache_.get(font, text, {fontSize > 0 ? fontSize : theme().fontSize, 0.0f, 0.0f});
}

Vec2 Button::contentMinimumSize() const {
  const Theme& t = theme();
  const Vec2 textSize = glm::ceil(textLayout().size);
  // Only the height has a floor: text 18 high with padding 6 needs 30, so a theme minimum of 32
  // would win.
  return {textSize.x + 2 * t.buttonPadding.x, std::max(t.buttonMinHeight, textSize.y + 2 * t.buttonPadding.y)};
}

// The order of the tests is the precedence: disabled, then held or toggled on, then hovered or
// focused.
Color Button::backgroundColor() const {
  const Theme& t = theme();
  if (disabled_) return t.buttonDisabled;
  if (down_ || (toggleMode && buttonPressed_)) return t.buttonPressed;
  if (isHovered() || hasFocus()) return t.buttonHover;
  return t.buttonNormal;
}

Color Button::textColor() const { return disabled_ ? theme().fontDisabledColor : theme().fontColor; }

void Button::drawFocus(UiPainter& painter) const {
  if (hasFocus()) painter.frameRect(rect(), theme().focusWidth, theme().accent);
}

void Button::draw(UiPainter& painter) const {
  const Theme& t = theme();
  painter.fillRect(rect(), backgroundColor());
  painter.frameRect(rect(), t.borderWidth, t.panelBorder);
  drawFocus(painter);
  Font* font = ui() ? ui()->font(bold) : nullptr;
  if (!font || text.empty()) return;
  TextLook look;
  look.color = textColor();
  // Relies on Left, Center and Right having the values 0, 1 and 2, which gives 0, 0.5 and 1.
  look.align = Vec2(0.5f * static_cast<float>(textAlignment), 0.5f);
  look.shadowOffset = Vec2(0.0f, 1.0f);
  look.shadowColor = Color{0, 0, 0, 0.6f};
  Rect2 box = rect();
  box.position.x += t.buttonPadding.x;
  // Twice the padding, because the left edge has already moved in by one and the right edge must
  // move in as well.
  box.size.x -= 2 * t.buttonPadding.x;
  painter.text(*font, textLayout(), box, look);
}

}  // namespace gloam
