#pragma once
// Panel: the theme's dark translucent background with a thin border, behind menus and HUD text.
#include "gloam/ui/control.h"
#include "gloam/ui/theme.h"

namespace gloam {

class Panel : public Control {
  GLOAM_CLASS(Panel, Control)

 public:
  Color color = Theme{}.panel;
  Color borderColor = Theme{}.panelBorder;
  float borderWidth = Theme{}.borderWidth;  ///< pixels; 0: no border

  void draw(UiPainter& painter) const override;
};

}  // namespace gloam
