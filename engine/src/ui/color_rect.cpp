/*
 * A control that fills its whole rectangle with a single colour, registered as a field.
 */
#include "gloam/ui/color_rect.h"

#include "gloam/ui/ui_painter.h"

namespace gloam {

const ClassInfo& ColorRect::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ColorRect>("ColorRect", &Control::staticClassInfo()).field("color", &ColorRect::color).build();
  return info;
}

void ColorRect::draw(UiPainter& painter) const { painter.fillRect(rect(), color); }

}  // namespace gloam
