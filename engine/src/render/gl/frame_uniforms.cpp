#include "frame_uniforms.h"

#include <algorithm>
#include <cmath>

#include "gloam/render/world_environment.h"

namespace gloam::gl {

Vec3 finishBackground(Vec3 c, bool adjust, Vec3 adjustment) {
  c = Vec3(1.0f) - glm::exp(-c * 1.6f);
  c = glm::sqrt(c);
  if (!adjust) return c;
  c *= adjustment.x;
  c = (c - 0.5f) * adjustment.y + 0.5f;
  const float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
  return glm::clamp(glm::mix(Vec3(luma), c, adjustment.z), Vec3(0.0f), Vec3(1.0f));
}

FrameUniforms FrameUniforms::from(const VisibleSet& set, float time) {
  FrameUniforms u;
  u.viewProjection = set.projection * set.view;
  u.cameraPosition = set.cameraPosition;
  u.time = time;
  const WorldEnvironment* env = set.environment;
  if (!env) return u;
  // Scene colours are written as sRGB; lighting works in linear light.
  const Vec3 background = srgbToLinear(env->backgroundColor) * env->backgroundEnergy;
  const float sky = std::clamp(env->ambientSkyContribution, 0.0f, 1.0f);
  u.ambientLight = glm::mix(srgbToLinear(env->ambientColor), srgbToLinear(env->skyColor), sky) * env->ambientEnergy;
  u.fogEnabled = env->fogEnabled;
  u.fogColor = srgbToLinear(env->fogColor);
  u.fogDensity = env->fogDensity;
  u.fogBegin = env->fogBegin;
  u.adjustmentEnabled = env->adjustmentEnabled;
  u.adjustment = {env->adjustmentBrightness, env->adjustmentContrast, env->adjustmentSaturation};
  // Fog covers the sky as well, so distant shapes melt into the background instead of cutting it.
  u.clearColor = finishBackground(u.fogEnabled ? u.fogColor : background, u.adjustmentEnabled, u.adjustment);
  return u;
}

}  // namespace gloam::gl
