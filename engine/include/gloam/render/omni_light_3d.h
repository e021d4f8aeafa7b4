#pragma once
// OmniLight3D: a point light shining in every direction (lamps, lanterns, house lights).
#include "gloam/render/light_3d.h"

namespace gloam {

class OmniLight3D : public Light3D {
  GLOAM_CLASS(OmniLight3D, Light3D)

 public:
  OmniLight3D() = default;
  LightKind kind() const override { return LightKind::Omni; }
};

}  // namespace gloam
