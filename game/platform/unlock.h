#pragma once
// Unlock: an on-screen button that frees the player's control (Global.PlayerLock) whatever holds
// it, a dialogue or an ending; whatever locks next locks again. A development aid: in a release
// build it hides itself.
#include "gloam/ui/button.h"

namespace pzq {

class Unlock : public gloam::Button {
  GLOAM_CLASS(Unlock, gloam::Button)

 public:
  Unlock() = default;

  void onPressed();

  void ready() override;
};

}  // namespace pzq
