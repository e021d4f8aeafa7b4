#pragma once
// ColorRect: a rectangle of one colour (fades, black screens, backdrops). Stops the pointer
// unless its mouseFilter says otherwise.
#include "gloam/ui/control.h"

namespace gloam {

class ColorRect : public Control {
  GLOAM_CLASS(ColorRect, Control)

 public:
  Color color{1, 1, 1, 1};
  void draw(UiPainter& painter) const override;
};

}  // namespace gloam
