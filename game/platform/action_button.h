#pragma once
// ActionButton: an on-screen button that stands in for the key of an action on a touch screen.
// Each tap presses the action and feeds the game a pressed event of it, as a key bound to it
// would; no release follows, and every tap still counts as a fresh press. The buttons' group
// (their parent, the HUD's Controller) stays hidden until the first touch, so a desktop without
// a touch screen never shows them.
#include <string>

#include "gloam/ui/button.h"

namespace pzq {

class ActionButton : public gloam::Button {
  GLOAM_CLASS(ActionButton, gloam::Button)

 public:
  ActionButton() = default;

  /// The tap, as a touch or `activate` gives it.
  void onPressed();

  void ready() override;
  void input(gloam::InputEvent& event) override;

 protected:
  ActionButton(std::string action, float strength) : action_(std::move(action)), strength_(strength) {}

 private:
  std::string action_;
  float strength_ = 1.0f;
};

}  // namespace pzq
