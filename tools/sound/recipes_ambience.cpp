// Ambience loops and stingers. The loops are built to wrap: every tone and every slow
// modulation has a whole number of cycles in the loop, and the noise goes through its filters
// circularly (processCircular), so the last sample runs on into the first.
#include <cmath>

#include "recipes.hpp"

namespace pzq::sound {
namespace {

struct Partial {
  double hz;
  double amp;
};

// A slowly breathing tone: each partial's level follows its own sine LFO with a whole number
// of cycles per loop.
void addBreathingPartials(Mono& out, const std::vector<Partial>& partials, double loop, Rng& rng, double depth) {
  for (const Partial& p : partials) {
    const double hz = periodicHz(p.hz, loop);
    const double lfo = (1 + rng.below(3)) / loop;
    const double vib = (2 + rng.below(4)) / loop;
    const double ph = rng.range(0, kTwoPi);
    const double ph2 = rng.range(0, kTwoPi);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = timeOf(i);
      const double level = 1 - depth + depth * (0.5 + 0.5 * std::sin(kTwoPi * lfo * t + ph));
      const double phase = kTwoPi * hz * t + 0.8 * std::sin(kTwoPi * vib * t + ph2);
      out[i] += static_cast<float>(p.amp * level * std::sin(phase));
    }
  }
}

Mono whiteNoise(std::size_t n, Rng& rng) {
  Mono x(n);
  for (float& v : x) v = static_cast<float>(rng.bipolar());
  return x;
}

// Wind through the streets: pink noise through a band-pass whose centre wanders, with gusts.
Mono wind(std::size_t n, double loop, Rng& rng, double lowHz, double highHz, double gain) {
  Mono x = whiteNoise(n, rng);
  PinkNoise pink;
  Biquad band(Biquad::Kind::Bandpass, lowHz, 1.2);
  const double k1 = 2 / loop, k2 = 5 / loop, g1 = 3 / loop, g2 = 7 / loop;
  const double ph = rng.range(0, kTwoPi);
  processCircular(x, frames(1.0), [&](double s, std::size_t i) {
    const double t = timeOf(i);
    const double m = 0.5 + 0.3 * std::sin(kTwoPi * k1 * t + ph) + 0.2 * std::sin(kTwoPi * k2 * t);
    band.retune(lowHz + (highHz - lowHz) * m, 1.2);
    const double gust = 0.55 + 0.3 * std::sin(kTwoPi * g1 * t + ph) + 0.15 * std::sin(kTwoPi * g2 * t);
    return gain * gust * band.process(pink.process(s));
  });
  return x;
}

// Deep rumble: noise through two low-passes.
Mono rumble(std::size_t n, Rng& rng, double hz, double gain) {
  Mono x = whiteNoise(n, rng);
  Biquad lp1(Biquad::Kind::Lowpass, hz, 0.7), lp2(Biquad::Kind::Lowpass, hz, 0.7);
  processCircular(x, frames(1.0), [&](double s, std::size_t) { return gain * lp2.process(lp1.process(s)); });
  return x;
}

Sound ambientDrone(Rng& rng) {
  const double loop = 48.0;
  const std::size_t n = frames(loop);
  Mono ch[2];
  for (int c = 0; c < 2; ++c) {
    ch[c] = wind(n, loop, rng, 170, 520, 1.4);
    mixInto(ch[c], rumble(n, rng, 70, 3.0), 0);
    // E and B, an open fifth, with a slow beating pair an octave up.
    addBreathingPartials(
        ch[c], {{41.2, 0.30}, {61.7, 0.18}, {82.4, 0.20}, {82.6, 0.16}, {123.5, 0.07}, {164.8, 0.04}, {246.9, 0.015}},
        loop, rng, 0.6);
    // A faint glassy shimmer far above, so the quiet never feels empty.
    addBreathingPartials(ch[c], {{1318.5, 0.004}, {1975.5, 0.003}, {2637.0, 0.002}}, loop, rng, 1.0);
  }
  Sound s = stereo(std::move(ch[0]), std::move(ch[1]));
  normalize(s, 0.6);
  return s;
}

// Bowed metal: noise rung through very narrow band-passes at inharmonic pitches, each
// swelling in and out on its own cycle.
Mono bowedMetal(std::size_t n, double loop, Rng& rng, const std::vector<double>& pitches, double gain) {
  Mono out(n, 0.0f);
  for (double hz : pitches) {
    Mono x = whiteNoise(n, rng);
    Biquad b1(Biquad::Kind::Bandpass, hz, 90), b2(Biquad::Kind::Bandpass, hz, 90);
    const double k = (1 + rng.below(4)) / loop;
    const double ph = rng.range(0, kTwoPi);
    processCircular(x, frames(2.0), [&](double s, std::size_t i) {
      const double swell = std::pow(0.5 + 0.5 * std::sin(kTwoPi * k * timeOf(i) + ph), 3.0);
      return gain * swell * b2.process(b1.process(s));
    });
    mixInto(out, x, 0);
  }
  return out;
}

// A slow heartbeat: "lub" then a softer "dub", one beat per `period` seconds.
Mono heartbeat(std::size_t n, double period, double gain) {
  Mono out(n, 0.0f);
  Mono thump(frames(0.25));
  for (std::size_t i = 0; i < thump.size(); ++i) {
    const double t = timeOf(i);
    const double hz = 58 - 25 * std::min(1.0, t / 0.12);
    // A second and third harmonic, so small speakers still carry the beat.
    const double ph = kTwoPi * hz * t;
    thump[i] = static_cast<float>(attackDecay(t, 0.008, 0.05) *
                                  (std::sin(ph) + 0.45 * std::sin(2 * ph) + 0.2 * std::sin(3 * ph)));
  }
  const std::size_t beats = static_cast<std::size_t>(std::round(timeOf(n) / period));
  for (std::size_t b = 0; b < beats; ++b) {
    const std::size_t at = n * b / beats;
    mixWrapped(out, thump, at, gain);
    mixWrapped(out, thump, at + frames(0.3), gain * 0.6);
  }
  return out;
}

Sound ambientHorror(Rng& rng) {
  const double loop = 32.0;
  const std::size_t n = frames(loop);
  Mono ch[2];
  const Mono beat = heartbeat(n, 1.0, 1.1);
  for (int c = 0; c < 2; ++c) {
    ch[c] = wind(n, loop, rng, 90, 300, 1.6);
    mixInto(ch[c], rumble(n, rng, 55, 4.0), 0);
    // A minor second and a tritone in the bass: the interval that never settles.
    std::vector<Partial> cluster;
    for (double root : {36.7, 38.9, 51.9, 73.4})
      for (int k = 1; k <= 8; ++k) cluster.push_back({root * k, 0.16 / std::pow(k, 1.4)});
    addBreathingPartials(ch[c], cluster, loop, rng, 0.7);
    mixInto(ch[c], bowedMetal(n, loop, rng, {311.1, 466.2, 659.3, 987.8, 1479.0, 2217.5}, 2.2), 0);
    addBreathingPartials(ch[c], {{2093.0, 0.01}, {2217.5, 0.008}}, loop, rng, 1.0);
    mixInto(ch[c], beat, 0);
  }
  Sound s = stereo(std::move(ch[0]), std::move(ch[1]));
  normalize(s, 0.75);
  return s;
}

Sound fridgeHum(Rng& rng) {
  const double loop = 4.0;
  const std::size_t n = frames(loop);
  Mono x(n, 0.0f);
  // Mains hum: 100 Hz from the compressor's magnetostriction, with its odd and even siblings.
  addBreathingPartials(x, {{50, 0.15}, {100, 0.5}, {150, 0.12}, {200, 0.18}, {300, 0.07}, {400, 0.03}}, loop, rng,
                       0.15);
  Mono motor = whiteNoise(n, rng);
  Biquad lp(Biquad::Kind::Lowpass, 500, 0.9);
  const double flutter = periodicHz(25, loop);
  processCircular(motor, frames(0.5), [&](double s, std::size_t i) {
    return 0.12 * (0.6 + 0.4 * std::sin(kTwoPi * flutter * timeOf(i))) * lp.process(s);
  });
  mixInto(x, motor, 0);
  normalize(x, 0.5);
  return mono(std::move(x));
}

// One snare stroke: bright rattling noise over a short drum-head tone.
Mono snareStroke(Rng& rng, double level) {
  Mono x(frames(0.18));
  Biquad hp(Biquad::Kind::Highpass, 1500, 0.7), peak(Biquad::Kind::Peak, 4200, 1.0, 6);
  ModalBody head({{190, 0.04, 0.6}, {330, 0.03, 0.4}});
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    const double noise = peak.process(hp.process(rng.bipolar())) * attackDecay(t, 0.001, 0.045);
    x[i] = static_cast<float>(level * (noise + head.process(i == 0 ? 1.0 : 0.0)));
  }
  return x;
}

Mono boom(double seconds, double fromHz, double toHz, double tau) {
  Mono x(frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    phase += kTwoPi * (toHz + (fromHz - toHz) * std::exp(-t / 0.15)) / kRate;
    x[i] = static_cast<float>(std::tanh(2.0 * attackDecay(t, 0.004, tau) * std::sin(phase)));
  }
  return x;
}

Sound horrorSnare(Rng& rng) {
  Mono x(frames(2.2), 0.0f);
  // A roll that speeds up and swells into one hard hit.
  double t = 0;
  while (t < 1.3) {
    const double p = t / 1.3;
    mixInto(x, snareStroke(rng, 0.1 + 0.6 * p * p * rng.range(0.85, 1.0)), frames(t));
    t += 1.0 / (7 + 20 * p);
  }
  mixInto(x, snareStroke(rng, 1.0), frames(1.35));
  mixInto(x, boom(0.85, 90, 32, 0.35), frames(1.35), 0.9);
  Mono wet = withReverb(x, 0.8, 0.4, 0.35, 0.8);
  fadeOut(wet, 0.4);
  normalize(wet, 0.85);
  return mono(std::move(wet));
}

// Screeching strings: a sawtooth built from partials with a nervous vibrato.
Mono screech(double hz, double seconds, Rng& rng) {
  Mono x(frames(seconds));
  const double vibHz = rng.range(6.0, 8.0);
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    phase += kTwoPi * hz * (1 + 0.012 * std::sin(kTwoPi * vibHz * t) + 0.004 * rng.bipolar()) / kRate;
    double s = 0;
    for (int k = 1; k * hz < 9000; ++k) s += std::sin(k * phase) / k;
    x[i] = static_cast<float>(s * window(t, seconds, 0.006, seconds * 0.6));
  }
  return x;
}

Sound shockSting(Rng& rng) {
  const double len = 1.8;
  Mono ch[2];
  for (int c = 0; c < 2; ++c) {
    ch[c].assign(frames(len), 0.0f);
    for (double hz : {1046.5, 1108.7, 1480.0, 1568.0})
      mixInto(ch[c], screech(hz * rng.range(0.995, 1.005), len, rng), 0, 0.2);
    for (double hz : {55.0, 58.3}) mixInto(ch[c], screech(hz, len, rng), 0, 0.35);
    mixInto(ch[c], boom(1.2, 110, 30, 0.45), 0, 0.8);
    ch[c] = withReverb(ch[c], 0.85, 0.3, 0.4, 1.2, c * 23);
    fadeOut(ch[c], 0.6);
  }
  Sound s = stereo(std::move(ch[0]), std::move(ch[1]));
  normalize(s, 0.9);
  return s;
}

}  // namespace

void addAmbience(RecipeList& list) {
  list.push_back(
      {"Audio/ambientDrone.ogg", "outdoor night drone: low open fifth, wind, faint shimmer; 48 s loop", ambientDrone});
  list.push_back({"Audio/ambientHorror.ogg",
                  "chase drone: dissonant bass cluster, bowed metal, heartbeat, dark wind; 32 s loop", ambientHorror});
  list.push_back(
      {"Audio/fridgeHum.ogg", "kitchen fridge: 100 Hz mains hum and compressor flutter; 4 s loop", fridgeHum});
  list.push_back(
      {"Audio/horrorSnare.ogg", "snare roll swelling into a hit with a sub boom, played with the laugh", horrorSnare});
  list.push_back({"Audio/shockSting.ogg", "jump-scare stab: screeching string cluster over a low boom", shockSting});
}

}  // namespace pzq::sound
