#pragma once
// EButton: the on-screen button for the action "interact", as the interact key (see ActionButton).
#include "game/platform/action_button.h"

namespace pzq {

class EButton : public ActionButton {
  GLOAM_CLASS(EButton, ActionButton)

 public:
  EButton() : ActionButton("interact", 1.0f) {}
};

}  // namespace pzq
