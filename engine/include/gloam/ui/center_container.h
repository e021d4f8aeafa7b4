#pragma once
// CenterContainer: keeps each shown child at its minimum size, centred in the container.
#include "gloam/ui/container.h"

namespace gloam {

class CenterContainer : public Container {
  GLOAM_CLASS(CenterContainer, Container)

 public:
  Vec2 contentMinimumSize() const override;

 protected:
  void arrange() override;
};

}  // namespace gloam
