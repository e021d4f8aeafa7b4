/*
 * Runs each channel through the same cascade of biquads with its own history, then applies a gain
 * that ramps to zero when the cutoff closes the filter and back to one when it opens.
 */
#include "low_pass_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gloam {

void LowPassFilter::setCutoff(double hz, double sampleRate) {
  // Spares the trigonometry when nothing moved; the initial -1 lets a first cutoff of 0 through.
  if (hz == cutoff_) return;
  cutoff_ = hz;
  closed_ = hz < 1.0;
  // Keep the design frequency between 1 Hz and Nyquist, where the cookbook formulas stay stable.
  const double f = std::clamp(hz, 1.0, 0.49 * sampleRate);
  const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
  const double cosW = std::cos(w0);
  constexpr double kQ = std::numbers::sqrt2 / 2.0;  // Butterworth: flat pass band, no peak
  const double alpha = std::sin(w0) / (2.0 * kQ);
  const double a0 = 1.0 + alpha;
  // Dividing by a0 leaves the newest output without a factor in the recurrence.
  coefficients_.b0 = (1.0 - cosW) / 2.0 / a0;
  coefficients_.b1 = (1.0 - cosW) / a0;
  coefficients_.b2 = coefficients_.b0;
  coefficients_.a1 = -2.0 * cosW / a0;
  coefficients_.a2 = (1.0 - alpha) / a0;
}

void LowPassFilter::process(float* left, float* right, int frames) {
  processChannel(left, frames, states_[0]);
  processChannel(right, frames, states_[1]);
  const float target = closed_ ? 0.0f : 1.0f;
  // Only a filter fully open and staying so skips the ramp; a closed one must go on multiplying by
  // zero.
  if (gain_ == 1.0f && target == 1.0f) return;
  const float step = (target - gain_) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    // Counting from i + 1 lands the last frame on the target: closing over 4 frames gives 0.75,
    // 0.5, 0.25, 0.
    const float g = gain_ + step * static_cast<float>(i + 1);
    left[i] *= g;
    right[i] *= g;
  }
  gain_ = target;
}

void LowPassFilter::processChannel(float* samples, int frames, std::array<State, kStages>& states) {
  const Coefficients& c = coefficients_;
  for (int i = 0; i < frames; ++i) {
    double x = samples[i];
    for (State& s : states) {
      const double y = c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 - c.a1 * s.y1 - c.a2 * s.y2;
      s.x2 = s.x1;
      s.x1 = x;
      s.y2 = s.y1;
      s.y1 = y;
      // One stage's output is the next one's input.
      x = y;
    }
    samples[i] = static_cast<float>(x);
  }
}

}  // namespace gloam
