/*
 * Provides the signal processing that the sound recipes are built from: recursive filters, noise
 * shaping, a reverb, envelopes and buffer operations. The filter classes turn frequencies and
 * decay times into coefficients, then take one sample per call and carry their state to the next,
 * so an object should serve one continuous signal, fed in order. The buffer helpers mostly work in
 * place, while the reverb helper returns a longer buffer to hold the tail.
 */
#include "dsp.hpp"

#include <algorithm>

namespace pzq::sound {

double Rng::gauss() {
  // uniform() can return 0, whose logarithm is infinite. The floor limits the result to about 7.4
  // in magnitude.
  const double u = std::max(uniform(), 1e-12);
  return std::sqrt(-2.0 * std::log(u)) * std::cos(kTwoPi * uniform());
}

void Biquad::retune(double hz, double q) {
  // Keeps the frequency under half the sample rate, at most 21609 Hz, where the formulas below
  // still hold.
  hz = std::clamp(hz, 5.0, 0.49 * kRate);
  const double w = kTwoPi * hz / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind_) {
    case Kind::Lowpass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Highpass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Bandpass:
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Peak: {
      // The division is by 40, not 20, because the gain at the centre is a squared: 4 dB gives a =
      // 1.259 and a centre gain of 1.585.
      const double a = std::pow(10.0, gainDb_ / 40.0);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  // `process` assumes a leading feedback coefficient of 1, so everything is divided by a0.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

void Resonator::retune(double hz, double bandwidth) {
  const double t = 1.0 / kRate;
  c_ = -std::exp(-kTwoPi * bandwidth * t);
  b_ = 2.0 * std::exp(-kPi * bandwidth * t) * std::cos(kTwoPi * hz * t);
  // At 0 Hz the gain is a_ / (1 - b_ - c_), so this choice makes it exactly 1.
  a_ = 1.0 - b_ - c_;
}

ModalBody::ModalBody(const std::vector<Mode>& modes) {
  for (const Mode& m : modes) {
    const double w = kTwoPi * std::min(m.hz, 0.45 * kRate) / kRate;
    // The ring shrinks by r each sample, which makes it 1/e after tau * kRate samples.
    const double r = std::exp(-1.0 / (m.tau * kRate));
    // A two-pole ring has an amplitude of 1 / sin(w) for a unit impulse; the sin(w) in the gain
    // cancels that, leaving `amp`.
    states_.push_back({2 * r * std::cos(w), -r * r, m.amp * std::sin(w)});
  }
}

double ModalBody::process(double x) {
  double out = 0;
  for (State& s : states_) {
    const double y = s.gain * x + s.c1 * s.y1 + s.c2 * s.y2;
    s.y2 = s.y1;
    s.y1 = y;
    out += y;
  }
  return out;
}

double PinkNoise::process(double white) {
  b_[0] = 0.99886 * b_[0] + white * 0.0555179;
  b_[1] = 0.99332 * b_[1] + white * 0.0750759;
  b_[2] = 0.96900 * b_[2] + white * 0.1538520;
  b_[3] = 0.86650 * b_[3] + white * 0.3104856;
  b_[4] = 0.55000 * b_[4] + white * 0.5329522;
  b_[5] = -0.7616 * b_[5] - white * 0.0168980;
  const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
  // Stored after the sum, so this term contributes the previous sample's white noise.
  b_[6] = white * 0.115926;
  return pink * 0.11;
}

// With `size` in 0..1 the feedback runs from 0.7 to 0.98. It must stay below 1, or the combs would
// grow instead of dying away.
Reverb::Reverb(double size, double damp, int spread) : feedback_(0.7 + 0.28 * size), damp_(0.4 * damp) {
  // Lengths are in samples, so 1116 is about 25 ms at kRate. They all differ, which keeps the
  // echoes from piling up on a common period.
  static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAllpasses[] = {556, 441, 341, 225};
  for (int len : kCombs) combs_.push_back({std::vector<double>(len + spread, 0.0)});
  for (int len : kAllpasses) allpasses_.push_back({std::vector<double>(len + spread, 0.0)});
}

double Reverb::process(double x) {
  double out = 0;
  const double in = x * 0.015;
  for (Line& c : combs_) {
    const double y = c.buf[c.pos];
    // A one-pole low-pass inside the feedback loop: each trip round the comb loses more treble
    // than the last.
    c.store = y * (1 - damp_) + c.store * damp_;
    c.buf[c.pos] = in + c.store * feedback_;
    c.pos = (c.pos + 1) % c.buf.size();
    out += y;
  }
  for (Line& a : allpasses_) {
    const double b = a.buf[a.pos];
    a.buf[a.pos] = out + b * 0.5;
    a.pos = (a.pos + 1) % a.buf.size();
    out = b - out;
  }
  return out;
}

double Curve::at(double t) const {
  if (points_.empty()) return 0;
  if (t <= points_.front().first) return points_.front().second;
  // Points must be in ascending time. A repeated time makes a step: with (1, 2) and (1, 5), t = 1
  // gives 2 and anything later starts from 5.
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (t <= t1) {
      const auto& [t0, v0] = points_[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return points_.back().second;
}

double window(double t, double len, double rise, double fall) {
  if (t < 0 || t > len) return 0;
  double g = 1;
  if (rise > 0 && t < rise) g = 0.5 - 0.5 * std::cos(kPi * t / rise);
  // Multiplies rather than assigns, so a rise and fall that overlap in a short sound combine
  // without a jump.
  if (fall > 0 && t > len - fall) g *= 0.5 - 0.5 * std::cos(kPi * (len - t) / fall);
  return g;
}

void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain) {
  for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
    dst[offset + i] += static_cast<float>(src[i] * gain);
}

void mixWrapped(Mono& dst, const Mono& src, std::size_t offset, double gain) {
  // The modulo below needs a non-empty buffer. A source longer than `dst` wraps round as often as
  // necessary.
  if (dst.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += static_cast<float>(src[i] * gain);
}

static double peakOf(const Mono& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void normalize(Sound& s, double peak) {
  double p = 0;
  // One peak is taken over all channels, so their balance survives the scaling.
  for (const Mono& c : s.channels) p = std::max(p, peakOf(c));
  // Silence has no peak to scale by and is left as it is.
  if (p <= 0) return;
  for (Mono& c : s.channels)
    for (float& v : c) v = static_cast<float>(v * peak / p);
}

void normalize(Mono& x, double peak) {
  const double p = peakOf(x);
  if (p <= 0) return;
  for (float& v : x) v = static_cast<float>(v * peak / p);
}

void saturate(Mono& x, double drive) {
  normalize(x, 1.0);
  // Dividing by tanh(drive) maps 1 back to 1, so `drive` must not be 0. At drive 4 a sample of
  // 0.25 rises to about 0.76.
  for (float& v : x) v = static_cast<float>(std::tanh(drive * v) / std::tanh(drive));
}

void fadeIn(Mono& x, double seconds) {
  const std::size_t n = std::min(frames(seconds), x.size());
  for (std::size_t i = 0; i < n; ++i) x[i] *= static_cast<float>(smoothstep(double(i) / n));
}

void fadeOut(Mono& x, double seconds) {
  const std::size_t n = std::min(frames(seconds), x.size());
  // Runs backwards from the last sample, which gets gain 0.
  for (std::size_t i = 0; i < n; ++i) x[x.size() - 1 - i] *= static_cast<float>(smoothstep(double(i) / n));
}

Mono withReverb(const Mono& x, double size, double damp, double wet, double tail, int spread) {
  Mono out(x.size() + frames(tail), 0.0f);
  Reverb rev(size, damp, spread);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Past the end of the input the reverb is fed zeros, so its tail rings out.
    const double dry = i < x.size() ? x[i] : 0.0;
    out[i] = static_cast<float>(dry + wet * rev.process(dry));
  }
  return out;
}

Sound mono(Mono x) { return Sound{{std::move(x)}}; }
Sound stereo(Mono left, Mono right) { return Sound{{std::move(left), std::move(right)}}; }

}  // namespace pzq::sound
