/*
 * Describes the environment node's background, ambient, fog and adjustment settings to the class
 * system, and works out the background and ambient light from them. Both results are computed
 * afresh from the public fields on each call, so a changed field takes effect at the next call
 * without any update step.
 */
#include "gloam/render/world_environment.h"

#include <algorithm>

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& WorldEnvironment::staticClassInfo() {
  // Built once, on the first call, and shared from then on. Passing Node's description as an
  // argument makes sure that one exists first.
  static const ClassInfo info = ClassBuilder<WorldEnvironment>("WorldEnvironment", &Node::staticClassInfo())
                                    .field("backgroundColor", &WorldEnvironment::backgroundColor)
                                    .field("backgroundEnergy", &WorldEnvironment::backgroundEnergy)
                                    .field("ambientColor", &WorldEnvironment::ambientColor)
                                    .field("skyColor", &WorldEnvironment::skyColor)
                                    .field("ambientEnergy", &WorldEnvironment::ambientEnergy)
                                    .field("ambientSkyContribution", &WorldEnvironment::ambientSkyContribution)
                                    .field("fogEnabled", &WorldEnvironment::fogEnabled)
                                    .field("fogColor", &WorldEnvironment::fogColor)
                                    .field("fogDensity", &WorldEnvironment::fogDensity)
                                    .field("fogBegin", &WorldEnvironment::fogBegin)
                                    .field("adjustmentEnabled", &WorldEnvironment::adjustmentEnabled)
                                    .field("adjustmentBrightness", &WorldEnvironment::adjustmentBrightness)
                                    .field("adjustmentContrast", &WorldEnvironment::adjustmentContrast)
                                    .field("adjustmentSaturation", &WorldEnvironment::adjustmentSaturation)
                                    .build();
  return info;
}

// Alpha plays no part, and nothing is clamped, so an energy above 1 can push channels past 1.
Vec3 WorldEnvironment::background() const {
  return Vec3(backgroundColor.r, backgroundColor.g, backgroundColor.b) * backgroundEnergy;
}

Vec3 WorldEnvironment::ambientLight() const {
  // Clamped because mix would otherwise run beyond the two colours, possibly to negative light.
  const float sky = std::clamp(ambientSkyContribution, 0.0f, 1.0f);
  const Vec3 own(ambientColor.r, ambientColor.g, ambientColor.b);
  const Vec3 light(skyColor.r, skyColor.g, skyColor.b);
  // With a contribution of 0.25, an ambient red of 0.4 and a sky red of 0.8 mix to 0.5; an energy
  // of 2 then makes it 1.0.
  return glm::mix(own, light, sky) * ambientEnergy;
}

}  // namespace gloam
