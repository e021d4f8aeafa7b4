#pragma once
// DirectionalLight3D: parallel light along the node's -Z (the moon); no range, no falloff.
#include "gloam/render/light_3d.h"

namespace gloam {

class DirectionalLight3D : public Light3D {
  GLOAM_CLASS(DirectionalLight3D, Light3D)

 public:
  DirectionalLight3D() = default;
  LightKind kind() const override { return LightKind::Directional; }
};

}  // namespace gloam
