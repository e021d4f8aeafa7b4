#pragma once
// FButton: the on-screen button for the action "torch" at half strength, as the torch key (see ActionButton).
#include "game/platform/action_button.h"

namespace pzq {

class FButton : public ActionButton {
  GLOAM_CLASS(FButton, ActionButton)

 public:
  FButton() : ActionButton("torch", 0.5f) {}
};

}  // namespace pzq
