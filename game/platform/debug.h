#pragma once
// Debug: the on-screen button of the HUD's Controller group that sends the intruder into the
// house's kitchen and sets it on the player. Its press is also the story's trigger: the murder
// zone and the intruder's own proximity trigger do the same through sendIntruderFromKitchen. A
// development aid: in a release build it hides itself, and only its press action remains.
#include "gloam/ui/button.h"

namespace pzq {

class Debug : public gloam::Button {
  GLOAM_CLASS(Debug, gloam::Button)

 public:
  Debug() = default;

  /// The intruder onto the kitchen marker, chasing the player from its next tick.
  void onPressed();

  void ready() override;
};

}  // namespace pzq
