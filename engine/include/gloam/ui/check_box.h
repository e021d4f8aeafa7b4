#pragma once
// CheckBox: a button in toggle mode drawn as a box (ticked when buttonPressed) beside its text.
// A click, ui_accept or activate() flips it and emits `toggled(bool)`; setting buttonPressed
// emits it too when the state changes. Disabled boxes refuse flips but can hold the focus.
#include "gloam/ui/button.h"

namespace gloam {

class CheckBox : public Button {
  GLOAM_CLASS(CheckBox, Button)

 public:
  CheckBox();
  explicit CheckBox(std::string name, std::string text = "");

  Vec2 contentMinimumSize() const override;
  void draw(UiPainter& painter) const override;
};

}  // namespace gloam
