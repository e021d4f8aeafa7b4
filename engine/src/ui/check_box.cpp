/*
 * A toggle button drawn as a small box with its text to the right. Both constructors turn
 * toggleMode on, and input, state and signals come from Button. Measuring and drawing are its own,
 * and both must keep the same order across: padding, box, gap, text, padding.
 */
#include "gloam/ui/check_box.h"

#include <cmath>

#include "gloam/ui/font.h"
#include "gloam/ui/theme.h"
#include "gloam/ui/ui_painter.h"
#include "gloam/ui/ui_service.h"

namespace gloam {

const ClassInfo& CheckBox::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<CheckBox>("CheckBox", &Button::staticClassInfo()).build();
  return info;
}

CheckBox::CheckBox() {
  toggleMode = true;
  textAlignment = HorizontalAlignment::Left;
}

CheckBox::CheckBox(std::string name, std::string initialText) : Button(std::move(name), std::move(initialText)) {
  toggleMode = true;
  textAlignment = HorizontalAlignment::Left;
}

Vec2 CheckBox::contentMinimumSize() const {
  const Theme& t = theme();
  const Vec2 textSize = glm::ceil(textLayout().size);
  // The return adds the vertical padding, so it is taken off the theme's minimum here: with 32 and
  // padding 6, 20 is compared and the total is at least 32.
  const float height = std::max({t.checkBoxSize, textSize.y, t.buttonMinHeight - 2 * t.buttonPadding.y});
  return {t.buttonPadding.x + t.checkBoxSize + t.checkBoxGap + textSize.x + t.buttonPadding.x,
          height + 2 * t.buttonPadding.y};
}

void CheckBox::draw(UiPainter& painter) const {
  const Theme& t = theme();
  const Rect2 r = rect();
  if (isHovered() || hasFocus()) painter.fillRect(r, t.buttonHover);
  drawFocus(painter);
  // Rounded so the box starts on a whole pixel: a box of 20 in a row 31 high at y 0 lands at 6,
  // not 5.5.
  const Rect2 box{Vec2(r.position.x + t.buttonPadding.x, std::round(r.position.y + (r.size.y - t.checkBoxSize) / 2)),
                  Vec2(t.checkBoxSize)};
  painter.fillRect(box, disabled() ? t.buttonDisabled : t.buttonPressed);
  painter.frameRect(box, 2.0f, disabled() ? t.panelBorder : t.fontColor);
  if (buttonPressed()) {
    const float inset = 6.0f;
    // The inset comes off both sides, so a box of 20 gets a mark 8 wide.
    painter.fillRect({box.position + Vec2(inset), box.size - Vec2(2 * inset)},
                     disabled() ? t.fontDisabledColor : t.accent);
  }
  Font* font = ui() ? ui()->font(bold) : nullptr;
  if (!font || text.empty()) return;
  TextLook look;
  look.color = textColor();
  look.align = Vec2(0.0f, 0.5f);
  look.shadowOffset = Vec2(0.0f, 1.0f);
  look.shadowColor = Color{0, 0, 0, 0.6f};
  const float textX = box.position.x + t.checkBoxSize + t.checkBoxGap;
  painter.text(*font, textLayout(), {Vec2(textX, r.position.y), Vec2(r.position.x + r.size.x - textX, r.size.y)}, look);
}

}  // namespace gloam
