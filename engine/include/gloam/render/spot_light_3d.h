#pragma once
// SpotLight3D: a cone of light along the node's -Z (the torch, the headlights).
#include "gloam/render/light_3d.h"

namespace gloam {

class SpotLight3D : public Light3D {
  GLOAM_CLASS(SpotLight3D, Light3D)

 public:
  SpotLight3D() = default;
  LightKind kind() const override { return LightKind::Spot; }

  float spotAngle = 30.0f;  ///< half-angle of the cone, degrees (usual 15..60)
  /// Share of the cone over which the edge fades out: 0 hard, 1 soft from the centre.
  float spotSoftness = 0.35f;
  /// 0..1 of the cone's strength at angle `degrees` from its axis.
  float coneFactor(float degrees) const;
};

}  // namespace gloam
