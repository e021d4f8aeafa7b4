/*
 * Describes the spot light's properties and computes how strongly its cone lights a given angle
 * off its axis.
 */
#include "gloam/render/spot_light_3d.h"

#include <algorithm>
#include <cmath>

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& SpotLight3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<SpotLight3D>("SpotLight3D", &Light3D::staticClassInfo())
                                    .field("spotAngle", &SpotLight3D::spotAngle)
                                    .field("spotSoftness", &SpotLight3D::spotSoftness)
                                    .build();
  return info;
}

// With spotAngle 45 and softness 1, the cosines are 0.707 outer and 1 inner; at 30 degrees t is
// about 0.54 and the smoothed result about 0.56.
float SpotLight3D::coneFactor(float degrees) const {
  const float outer = std::cos(glm::radians(std::clamp(spotAngle, 0.1f, 89.0f)));
  const float inner =
      std::cos(glm::radians(std::clamp(spotAngle * (1.0f - std::clamp(spotSoftness, 0.0f, 1.0f)), 0.0f, 89.0f)));
  const float c = std::cos(glm::radians(degrees));
  // With no softness the two cosines meet, and the division below would be by zero.
  if (inner - outer < 1e-5f) return c >= outer ? 1.0f : 0.0f;
  const float t = std::clamp((c - outer) / (inner - outer), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace gloam
