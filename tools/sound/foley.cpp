/*
 * Synthesises physical sounds by feeding short excitations into resonators: one noise burst for a
 * strike, a train of pulses for a creak, and many separately filtered bursts for grains. All
 * randomness is drawn from the caller's Rng, so the order of calls on it affects the result.
 */
#include "foley.hpp"

#include <cmath>

namespace pzq::sound {

Mono strike(const std::vector<Mode>& modes, const Excitation& hit, double seconds, Rng& rng) {
  Mono x(frames(seconds));
  ModalBody body(modes);
  Biquad contact(Biquad::Kind::Lowpass, hit.hz, 0.7);
  const std::size_t burst = std::max<std::size_t>(1, frames(hit.seconds));
  // The same push however long the contact: a longer one is softer, not louder.
  const double scale = hit.level * static_cast<double>(frames(0.001)) / static_cast<double>(burst);
  for (std::size_t i = 0; i < x.size(); ++i) {
    double e = 0;
    // The 0.5 offset adds a steady push to the noise. Sampling the half-sine at i + 0.5 gives a
    // one-sample burst full weight, where plain i would give 0.
    if (i < burst) e = scale * contact.process(rng.bipolar() + 0.5) * std::sin(kPi * (i + 0.5) / burst);
    x[i] = static_cast<float>(body.process(e) + hit.noise * e);
  }
  return x;
}

Mono creak(const std::vector<Mode>& modes, const Curve& rate, const Curve& level, double seconds, Rng& rng) {
  Mono x(frames(seconds));
  ModalBody body(modes);
  double phase = rng.uniform();
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    phase += rate.at(t) * (1 + 0.15 * rng.bipolar()) / kRate;
    double e = 0;
    if (phase >= 1) {
      // Subtracting 1 keeps the overshoot, so the pulse rate doesn't drift.
      phase -= 1;
      e = level.at(t) * rng.range(0.6, 1.0);
    }
    x[i] = static_cast<float>(body.process(e));
  }
  return x;
}

Mono grains(int count, double spread, double lowHz, double highHz, double level, double seconds, Rng& rng,
            double shape) {
  Mono x(frames(seconds), 0.0f);
  for (int k = 0; k < count; ++k) {
    // With shape 1, a draw of 0.5 lands at a quarter of `spread`, crowding grains towards the
    // start.
    const double at = spread * std::pow(rng.uniform(), 1.0 + shape);
    // Even steps in pitch, not in hertz: halfway from 1000 to 4000 is 2000.
    const double hz = lowHz * std::pow(highHz / lowHz, rng.uniform());
    Biquad band(Biquad::Kind::Bandpass, hz, 4);
    const double len = rng.range(0.001, 0.004);
    const double amp = level * rng.range(0.2, 1.0) * (1 - 0.7 * at / std::max(spread, 1e-3));
    // The extra 10 ms lets the filter ring on after its noise stops.
    Mono g(frames(len + 0.01));
    for (std::size_t i = 0; i < g.size(); ++i)
      g[i] = static_cast<float>(amp * band.process(timeOf(i) < len ? rng.bipolar() : 0.0));
    mixInto(x, g, frames(at));
  }
  return x;
}

std::vector<Mode> retuned(std::vector<Mode> modes, double factor) {
  for (Mode& m : modes) m.hz *= factor;
  return modes;
}

}  // namespace pzq::sound
