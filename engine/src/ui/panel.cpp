/*
 * Draws a filled rectangle with an optional border, both taken from registered fields.
 */
#include "gloam/ui/panel.h"

#include "gloam/ui/ui_painter.h"

namespace gloam {

const ClassInfo& Panel::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Panel>("Panel", &Control::staticClassInfo())
                                    .field("color", &Panel::color)
                                    .field("borderColor", &Panel::borderColor)
                                    .field("borderWidth", &Panel::borderWidth)
                                    .build();
  return info;
}

void Panel::draw(UiPainter& painter) const {
  painter.fillRect(rect(), color);
  // The border lies inside the rectangle and is painted over the fill, so a translucent border
  // lets the fill show through.
  if (borderWidth > 0.0f) painter.frameRect(rect(), borderWidth, borderColor);
}

}  // namespace gloam
