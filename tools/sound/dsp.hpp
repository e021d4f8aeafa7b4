// Small synthesis toolkit for the sound recipes: a seeded random source, filters, resonators,
// envelopes, a reverb and buffer helpers. Everything runs at one sample rate, in double
// precision internally and float in the buffers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace pzq::sound {

inline constexpr int kRate = 44100;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Mono = std::vector<float>;

// A rendered sound: one buffer per channel, all of the same length.
struct Sound {
  std::vector<Mono> channels;
};

inline std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double semitones(double st) { return std::pow(2.0, st / 12.0); }
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// The nearest frequency with a whole number of cycles in `period` seconds, so a loop of that
// length repeats the tone without a seam.
inline double periodicHz(double hz, double period) { return std::max(1.0, std::round(hz * period)) / period; }

// splitmix64: tiny, fast and the same on every platform, so a recipe's seed fixes its bytes.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double bipolar() { return range(-1.0, 1.0); }
  int below(int n) { return static_cast<int>(uniform() * n); }
  bool chance(double p) { return uniform() < p; }
  double gauss();

 private:
  std::uint64_t state_;
};

// RBJ-cookbook biquad in transposed direct form II. `retune` keeps the state, so a filter can
// sweep sample by sample.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass, Peak };
  Biquad(Kind kind, double hz, double q, double gainDb = 0.0) : kind_(kind), gainDb_(gainDb) { retune(hz, q); }
  void retune(double hz, double q);
  double process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Kind kind_;
  double gainDb_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Klatt's formant resonator: unity gain at DC, a peak at `hz` of width `bandwidth` Hz.
// Cascaded, a few of them shape a vowel.
class Resonator {
 public:
  Resonator(double hz, double bandwidth) { retune(hz, bandwidth); }
  void retune(double hz, double bandwidth);
  double process(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// One vibrating mode: an impulse of 1 rings as a sinusoid of amplitude `amp` that falls by 1/e
// every `tau` seconds. A bank of them is the body of a click, a door or a bell.
struct Mode {
  double hz;
  double tau;
  double amp;
};

class ModalBody {
 public:
  explicit ModalBody(const std::vector<Mode>& modes);
  double process(double x);

 private:
  struct State {
    double c1, c2, gain, y1 = 0, y2 = 0;
  };
  std::vector<State> states_;
};

// Paul Kellet's economical pink filter over white noise.
class PinkNoise {
 public:
  double process(double white);

 private:
  double b_[7] = {};
};

// Freeverb-style reverb: eight damped combs and four all-passes. `size` 0..1 sets the decay,
// `damp` 0..1 the darkening of the tail, `spread` detunes the delay lengths (for stereo).
class Reverb {
 public:
  Reverb(double size, double damp, int spread = 0);
  double process(double x);

 private:
  struct Line {
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  std::vector<Line> combs_;
  std::vector<Line> allpasses_;
  double feedback_;
  double damp_;
};

// Piecewise-linear curve through (time, value) points; constant beyond its ends.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
  explicit Curve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}
  double at(double t) const;

 private:
  std::vector<std::pair<double, double>> points_;
};

// Linear attack of `attack` seconds, then exponential fall with time constant `tau`.
inline double attackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
// Raised-cosine window rising over [0, rise] and falling over [len - fall, len].
double window(double t, double len, double rise, double fall);
inline double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// Adds `src` times `gain` into `dst` from `offset`; what falls past the end is dropped.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain = 1.0);
// Same, but what falls past the end wraps to the start (for loops).
void mixWrapped(Mono& dst, const Mono& src, std::size_t offset, double gain = 1.0);
// Scales all channels together so the largest sample is `peak`.
void normalize(Sound& s, double peak);
void normalize(Mono& x, double peak);
// Warm, soft clipping: normalises to 1, then bends the peaks through tanh with `drive`
// (1 barely, 4 hard), ending with a peak of 1 again.
void saturate(Mono& x, double drive);
void fadeIn(Mono& x, double seconds);
void fadeOut(Mono& x, double seconds);
// Runs a reverb over `x` and returns dry + wet (x grows by `tail` seconds).
Mono withReverb(const Mono& x, double size, double damp, double wet, double tail, int spread = 0);

// Feeds a loop through a stateful per-sample process as though it had been playing forever:
// the last `warm` samples go through first to settle the state, so the result wraps without a
// seam. `f(sample, index)` returns the processed sample.
template <class F>
void processCircular(Mono& x, std::size_t warm, F&& f) {
  const std::size_t n = x.size();
  warm = std::min(warm, n);
  for (std::size_t i = n - warm; i < n; ++i) f(x[i], i);
  for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(f(x[i], i));
}

Sound mono(Mono x);
Sound stereo(Mono left, Mono right);

}  // namespace pzq::sound
