#pragma once
// How loud a positional sound is in each ear: inverse-distance attenuation from `unitSize`
// metres (where it plays at its own volume), capped at `maxDb`, silent beyond `maxDistance`, and
// panned by where the source lies to the listener's right or left.
#include "gloam/core/math.h"

namespace gloam {

struct StereoGain {
  float left = 1.0f;  ///< linear
  float right = 1.0f;
};

struct PositionalSettings {
  float volumeDb = 0.0f;
  float unitSize = 10.0f;    ///< metres at which attenuation is 0 dB
  float maxDb = 3.0f;        ///< the loudest it gets, however near
  float maxDistance = 0.0f;  ///< metres; 0 for no limit
};

float dbToLinear(float db);

/// `listener` is the listening camera's world transform (right is +X, forward is -Z).
StereoGain positionalGain(Vec3 source, const Mat4& listener, const PositionalSettings& settings);

}  // namespace gloam
