#include "positional_gain.h"

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {
// A source fully to one side still reaches the far ear a little, as it does through the air.
constexpr float kFarEarCut = 0.75f;
constexpr float kNearest = 0.01f;  // metres; keeps the attenuation finite at the source
}  // namespace

float dbToLinear(float db) { return std::pow(10.0f, db / 20.0f); }

StereoGain positionalGain(Vec3 source, const Mat4& listener, const PositionalSettings& settings) {
  const Vec3 offset = source - Vec3(listener[3]);
  const float distance = glm::length(offset);
  if (settings.maxDistance > 0.0f && distance > settings.maxDistance) return {0.0f, 0.0f};
  const float attenuationDb = 20.0f * std::log10(settings.unitSize / std::max(distance, kNearest));
  const float gain = dbToLinear(std::min(settings.volumeDb + attenuationDb, settings.maxDb));
  float pan = 0.0f;  // -1 fully left, 1 fully right
  if (distance > kNearest) {
    const Vec3 right = glm::normalize(Vec3(listener[0]));
    pan = std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f);
  }
  return {gain * (1.0f - kFarEarCut * std::max(pan, 0.0f)), gain * (1.0f - kFarEarCut * std::max(-pan, 0.0f))};
}

}  // namespace gloam
