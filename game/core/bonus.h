#pragma once
// bonus: a component of the title screen. Each time the title enters the tree it ends the pause
// and the locks left by the ending screen or the in-game quit, and the first time it finds the
// bonus unlocked it shows the pop-up ("Scenes/popup", as its child) and then records that it was
// shown.
#include "gloam/scene/node.h"

namespace pzq {

class Bonus : public gloam::Node {
  GLOAM_CLASS(Bonus, gloam::Node)

 public:
  Bonus() = default;
  void ready() override;
};

}  // namespace pzq
