#pragma once
// FPS: the player's frame-rate label. While shown it reads the current rate on its first line
// and the lowest since it was shown on its second; the lowest lives in the text of its child
// label `lowFPS` and starts over each time the label is hidden.
#include "gloam/ui/label.h"

namespace pzq {

class FPS : public gloam::Label {
  GLOAM_CLASS(FPS, gloam::Label)

 public:
  FPS();

  void physicsProcess(double delta) override;
};

}  // namespace pzq
