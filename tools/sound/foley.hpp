// Building blocks for physical sounds: struck bodies, stick-slip creaks and showers of grains.
#pragma once

#include <vector>

#include "dsp.hpp"

namespace pzq::sound {

struct Excitation {
  double seconds = 0.002;  // how long the contact lasts: short is hard, long is soft
  double hz = 6000;        // the contact's brightness (low-pass of the noise burst)
  double level = 1.0;
  double noise = 0.3;  // share of the burst heard directly, beside the body's ring
};

// A body with `modes` struck once: a noise burst through the modes, `seconds` long in all.
Mono strike(const std::vector<Mode>& modes, const Excitation& hit, double seconds, Rng& rng);

// A creak: friction pulses at `rate(t)` per second (a Curve in Hz) with some jitter, each
// ringing `modes`; `level(t)` shapes it.
Mono creak(const std::vector<Mode>& modes, const Curve& rate, const Curve& level, double seconds, Rng& rng);

// `count` tiny clicks spread over [0, spread] with a density that falls as `t^-shape`, each
// a burst of noise band-passed at a random pitch in [lowHz, highHz].
Mono grains(int count, double spread, double lowHz, double highHz, double level, double seconds, Rng& rng,
            double shape = 1.0);

// Modes of a body, scaled in pitch by `factor`.
std::vector<Mode> retuned(std::vector<Mode> modes, double factor);

}  // namespace pzq::sound
