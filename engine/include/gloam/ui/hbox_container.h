#pragma once
// HBoxContainer: a box container that lines its children up from left to right.
#include "gloam/ui/box_container.h"

namespace gloam {

class HBoxContainer : public BoxContainer {
  GLOAM_CLASS(HBoxContainer, BoxContainer)

 public:
  HBoxContainer() : BoxContainer(false) {}
};

}  // namespace gloam
