// Voices: the intruder's laugh and humming, the three typing voices of the dialogue, the dogs.
#include <cmath>

#include "recipes.hpp"
#include "voice.hpp"

namespace pzq::sound {
namespace {

struct Syllable {
  double start, length, f0, level;
};

// A low, breathy "ha-ha-ha-haaa": each syllable an "h" of breath opening into a falling /a/,
// the last one dragged out and sinking into a creak.
Sound evilLaugh(Rng& rng) {
  const std::vector<Syllable> syllables{{0.10, 0.22, 118, 0.8}, {0.36, 0.21, 112, 0.95}, {0.61, 0.21, 106, 1.0},
                                        {0.86, 0.22, 99, 0.9},  {1.12, 0.24, 92, 0.8},   {1.42, 0.95, 86, 0.85}};
  const Formants deep = scaled(kVowelA, 0.86);
  const Formants breathy = scaled(kVowelO, 0.86);
  auto at = [&](double t) {
    VoiceFrame f;
    f.f0 = 80;
    f.tract = deep;
    for (const Syllable& s : syllables) {
      const double u = t - s.start;
      if (u < -0.02 || u > s.length + 0.06) continue;
      const double x = std::clamp(u / s.length, 0.0, 1.0);
      const bool last = &s == &syllables.back();
      f.f0 = s.f0 * (1.12 - 0.22 * x) - (last ? 38 * x * x : 0);
      f.voiced = s.level * window(u, s.length, 0.05, last ? 0.35 : 0.07);
      f.breath = s.level * (0.55 * window(u, 0.09, 0.01, 0.05) + 0.22 * window(u, s.length, 0.05, 0.1));
      f.tract = blend(breathy, deep, smoothstep(u / 0.06));
    }
    return f;
  };
  VoiceStyle style;
  style.jitter = 0.025;
  style.shimmer = 0.12;
  style.fry = 0.35;
  Mono x = renderVoice(2.6, at, style, rng);
  // A little chest growl: soft saturation thickens the low harmonics.
  saturate(x, 1.8);
  Mono wet = withReverb(x, 0.55, 0.5, 0.25, 0.6);
  fadeOut(wet, 0.3);
  normalize(wet, 0.85);
  return mono(std::move(wet));
}

// Closed-mouth humming of the old waltz's first line, slow and a little flat.
Sound intruderHum(Rng& rng) {
  struct Note {
    double start, length, midi;
  };
  const std::vector<Note> tune{{0.3, 1.1, 55}, {1.45, 1.1, 52}, {2.6, 1.1, 48},  {3.75, 1.3, 43}, {5.2, 0.4, 45},
                               {5.6, 0.4, 47}, {6.0, 0.4, 48},  {6.4, 0.75, 45}, {7.15, 0.4, 48}, {7.55, 1.5, 43}};
  const double loop = 10.0;
  auto at = [&](double t) {
    VoiceFrame f;
    f.tract = kHum;
    f.f0 = midiHz(43);
    for (std::size_t k = 0; k < tune.size(); ++k) {
      const Note& n = tune[k];
      if (t < n.start) break;
      // Glide into each note from the previous one, sagging a shade flat as it is held.
      const double prev = k ? tune[k - 1].midi : n.midi;
      const double u = t - n.start;
      const double glide = smoothstep(u / 0.09);
      f.f0 = midiHz(prev + (n.midi - prev) * glide - 0.25 * std::min(1.0, u / n.length)) *
             (1 + 0.006 * std::sin(kTwoPi * 5.0 * t));
    }
    f.voiced = window(t, 9.05, 0.25, 0.5) * (0.8 + 0.2 * std::sin(kTwoPi * t / 2.3));
    f.breath = 0.04 * f.voiced + 0.25 * window(t - 9.15, 0.65, 0.2, 0.3);  // and a slow breath in
    return f;
  };
  VoiceStyle style;
  style.openQuotient = 0.7;
  Mono x = renderVoice(loop, at, style, rng);
  Biquad lips(Biquad::Kind::Lowpass, 1400, 0.7);
  for (float& v : x) v = static_cast<float>(lips.process(v));
  normalize(x, 0.7);
  return mono(std::move(x));
}

// The dialogue's typing voices: one short blip per character, typed 20 times a second.
Sound textBlip(Rng&) {
  Mono x(frames(0.06));
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    phase += kTwoPi * 620 * (1 - 0.15 * t / 0.06) / kRate;
    const double s = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    x[i] = static_cast<float>(std::tanh(1.5 * s) * attackDecay(t, 0.002, 0.014) * window(t, 0.06, 0, 0.01));
  }
  normalize(x, 0.5);
  return mono(std::move(x));
}

Sound textHeavy(Rng& rng) {
  // A low muttered "bo": a growly pulse through a dark vowel.
  auto at = [](double t) {
    VoiceFrame f;
    f.f0 = 150 - 40 * t / 0.08;
    f.voiced = attackDecay(t, 0.004, 0.03) * window(t, 0.08, 0, 0.015);
    f.breath = 0.1 * f.voiced;
    f.tract = blend(kVowelU, kVowelO, std::min(1.0, t / 0.03));
    return f;
  };
  VoiceStyle style;
  style.fry = 0.4;
  Mono x = renderVoice(0.08, at, style, rng);
  saturate(x, 2.5);
  normalize(x, 0.55);
  return mono(std::move(x));
}

Sound textLight(Rng&) {
  // A bright glassy tick: FM with a quickly closing index.
  Mono x(frames(0.045));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    const double index = 2.2 * std::exp(-t / 0.008);
    const double s = std::sin(kTwoPi * 1760 * t + index * std::sin(kTwoPi * 3520 * t));
    x[i] = static_cast<float>(s * attackDecay(t, 0.001, 0.011) * window(t, 0.045, 0, 0.008));
  }
  normalize(x, 0.45);
  return mono(std::move(x));
}

struct Bark {
  double start, length, f0, size;
};

// A bark: a rough, high-pitched pulse whose mouth opens wide and closes ("rr-woof"), with a
// burst of breath; `size` scales the vocal tract (big dog: large).
Mono barks(const std::vector<Bark>& list, double seconds, Rng& rng) {
  const Formants mouthOpen{{850, 1500, 2600, 3600}, {160, 200, 260, 300}};
  const Formants mouthShut{{450, 1000, 2300, 3300}, {120, 160, 240, 300}};
  auto at = [&](double t) {
    VoiceFrame f;
    f.tract = mouthShut;
    for (const Bark& b : list) {
      const double u = t - b.start;
      if (u < 0 || u > b.length) continue;
      const double x = u / b.length;
      f.f0 = b.f0 * (0.8 + 0.5 * std::sin(kPi * std::min(1.0, x * 1.6)));
      f.voiced = window(u, b.length, 0.012, b.length * 0.6);
      f.breath = 0.7 * f.voiced;
      f.tract = scaled(blend(mouthShut, mouthOpen, std::sin(kPi * x)), 1.0 / b.size);
    }
    return f;
  };
  VoiceStyle style;
  style.jitter = 0.06;
  style.shimmer = 0.25;
  style.fry = 0.3;
  style.openQuotient = 0.5;
  Mono x = renderVoice(seconds, at, style, rng);
  saturate(x, 2.0);
  return x;
}

// Heard from a few gardens away: the highs gone, a slap back off the houses, a long night tail.
Sound distantDog(const std::vector<Bark>& list, double seconds, Rng& rng) {
  Mono x = barks(list, seconds, rng);
  Biquad lp(Biquad::Kind::Lowpass, 2600, 0.7), hp(Biquad::Kind::Highpass, 180, 0.7);
  for (float& v : x) v = static_cast<float>(hp.process(lp.process(v)));
  Mono echoed = x;
  mixInto(echoed, x, frames(0.19), 0.3);
  mixInto(echoed, x, frames(0.43), 0.12);
  Mono wet = withReverb(echoed, 0.75, 0.6, 0.35, 0.8);
  fadeOut(wet, 0.3);
  normalize(wet, 0.8);
  return mono(std::move(wet));
}

}  // namespace

void addVoices(RecipeList& list) {
  list.push_back({"Audio/evilLaugh.ogg", "the intruder's laugh: low breathy ha-ha-ha sinking into a creak", evilLaugh});
  list.push_back({"Audio/intruderHum.ogg", "the intruder humming the old waltz, lips closed; 10 s loop", intruderHum});
  list.push_back({"Audio/text.ogg", "plain typing voice: soft mid blip", textBlip});
  list.push_back({"Audio/text_heavy.ogg", "heavy typing voice: low growled 'bo'", textHeavy});
  list.push_back({"Audio/text_light.ogg", "light typing voice: bright glassy tick", textLight});
  list.push_back({"Audio/dogbark1.ogg", "distant dog, two barks", [](Rng& rng) {
                    return distantDog({{0.05, 0.16, 330, 1.0}, {0.42, 0.15, 310, 1.0}}, 1.0, rng);
                  }});
  list.push_back({"Audio/dogbark2.ogg", "distant big dog, one deep bark", [](Rng& rng) {
                    return distantDog({{0.05, 0.24, 180, 1.35}}, 0.8, rng);
                  }});
  list.push_back(
      {"Audio/dogbark3.ogg", "distant small dog, three yaps", [](Rng& rng) {
         return distantDog({{0.05, 0.09, 560, 0.75}, {0.25, 0.09, 590, 0.75}, {0.44, 0.11, 540, 0.75}}, 1.0, rng);
       }});
}

}  // namespace pzq::sound
