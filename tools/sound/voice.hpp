// A small source-filter voice: a glottal pulse train plus breath noise, through a cascade of
// formant resonators. Used for the laugh, the humming, the dogs and the radio talk.
#pragma once

#include <array>
#include <functional>

#include "dsp.hpp"

namespace pzq::sound {

struct Formants {
  std::array<double, 4> hz;
  std::array<double, 4> bandwidth;
};

// Classic vowel targets for an adult male voice.
inline constexpr Formants kVowelA{{730, 1090, 2440, 3400}, {90, 110, 170, 250}};
inline constexpr Formants kVowelE{{530, 1840, 2480, 3500}, {70, 100, 160, 250}};
inline constexpr Formants kVowelI{{300, 2200, 2960, 3700}, {60, 100, 150, 250}};
inline constexpr Formants kVowelO{{570, 840, 2410, 3300}, {80, 90, 160, 250}};
inline constexpr Formants kVowelU{{330, 870, 2240, 3300}, {60, 90, 150, 250}};
// Humming with the lips closed: one low nasal resonance, the rest smothered.
inline constexpr Formants kHum{{260, 1100, 2300, 3300}, {90, 400, 500, 600}};

Formants blend(const Formants& a, const Formants& b, double x);
Formants scaled(const Formants& f, double factor);

// What the voice does at time t (seconds): pitch, the loudness of voicing and of breath, and
// the vocal tract.
struct VoiceFrame {
  double f0 = 100;
  double voiced = 0;
  double breath = 0;
  Formants tract = kVowelA;
};

struct VoiceStyle {
  double jitter = 0.01;   // random period change per pulse (fraction)
  double shimmer = 0.05;  // random level change per pulse (fraction)
  double fry = 0.0;       // 0..1: every other pulse weakened, a creaky growl
  double openQuotient = 0.6;
};

// Renders `seconds` of voice; `at(t)` is asked every sample.
Mono renderVoice(double seconds, const std::function<VoiceFrame(double)>& at, const VoiceStyle& style, Rng& rng);

}  // namespace pzq::sound
