#pragma once
// SetCheckbox: a settings check box named exactly like the Global field it edits (filtereffects,
// headbob, fullscreen, limitFPS, invertX, invertY, aa, autoRun). It shows the field when it
// enters the tree and applies a change at once; setting the box from the field runs the change
// as a click would when the state differs from the one stored in the overlay.
#include "gloam/ui/check_box.h"

namespace pzq {

class SetCheckbox : public gloam::CheckBox {
  GLOAM_CLASS(SetCheckbox, gloam::CheckBox)

 public:
  SetCheckbox() = default;

  /// The change action of the box's field.
  void onToggled(bool on);

  void ready() override;

 private:
  void linkFocusOnTitle();
  void switchFullscreen(bool on);
};

}  // namespace pzq
