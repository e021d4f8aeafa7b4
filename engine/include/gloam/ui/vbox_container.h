#pragma once
// VBoxContainer: a box container that lines its children up from top to bottom.
#include "gloam/ui/box_container.h"

namespace gloam {

class VBoxContainer : public BoxContainer {
  GLOAM_CLASS(VBoxContainer, BoxContainer)

 public:
  VBoxContainer() : BoxContainer(true) {}
};

}  // namespace gloam
