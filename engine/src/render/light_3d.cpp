#include "gloam/render/light_3d.h"

#include <algorithm>
#include <cmath>

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& Light3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Light3D>("Light3D", &Node3D::staticClassInfo())
                                    .field("color", &Light3D::color)
                                    .field("energy", &Light3D::energy)
                                    .field("range", &Light3D::range)
                                    .field("shadow", &Light3D::shadow)
                                    .field("attenuation", &Light3D::attenuation)
                                    .field("lightMask", &Light3D::lightMask)
                                    .build();
  return info;
}

float Light3D::falloff(float metres) const {
  if (kind() == LightKind::Directional) return energy;
  if (range <= 0.0f || metres >= range) return 0.0f;
  // Inverse-square falloff (a lamp of 0.5 m radius, so it stays finite at the lamp) windowed to
  // reach 0 at the range smoothly; the shaders use the same formula.
  const float ratio = metres / range;
  const float window = std::pow(std::clamp(1.0f - ratio * ratio * ratio * ratio, 0.0f, 1.0f), 2.0f);
  const float spread = glm::mix(metres, metres * metres, std::clamp(attenuation - 1.0f, 0.0f, 1.0f));
  return energy * window / (spread + 0.25f);
}

}  // namespace gloam
