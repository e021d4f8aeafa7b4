#pragma once
// MarginContainer: gives each shown child its own rectangle less the margins (canvas pixels).
#include "gloam/ui/container.h"

namespace gloam {

class MarginContainer : public Container {
  GLOAM_CLASS(MarginContainer, Container)

 public:
  float marginLeft = 0.0f;
  float marginTop = 0.0f;
  float marginRight = 0.0f;
  float marginBottom = 0.0f;

  Vec2 contentMinimumSize() const override;

 protected:
  void arrange() override;
};

}  // namespace gloam
