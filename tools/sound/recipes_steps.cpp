// Footsteps, one pair of files (left and right foot) per floor area. The footstep players pick
// "Audio/Steps/playerStep_" + area + foot + ".ogg"; inside the house and the takeaway every
// step is "Solid".
#include <cmath>
#include <string>

#include "foley.hpp"
#include "recipes.hpp"

namespace pzq::sound {
namespace {

struct Area {
  const char* name;
  const char* description;
  Mono (*step)(double pitch, Rng& rng);
  double peak;
};

// Indoor hard floor: a shoe's heel click and the toe after it, in a small room.
Mono solidStep(double pitch, Rng& rng) {
  const std::vector<Mode> floor =
      retuned({{180, 0.03, 0.6}, {420, 0.02, 0.5}, {1100, 0.01, 0.35}, {2900, 0.006, 0.3}}, pitch);
  Mono x(frames(0.3), 0.0f);
  mixInto(x, strike(floor, {0.0015, 9000, 1.0, 0.5}, 0.15, rng), 0);
  mixInto(x, strike(retuned(floor, 1.08), {0.002, 7000, 0.45, 0.4}, 0.12, rng), frames(0.085));
  return withReverb(x, 0.35, 0.5, 0.18, 0.15);
}

// Boards: a hollow knock with a long low body, now and then a little creak.
Mono woodStep(double pitch, Rng& rng) {
  const std::vector<Mode> boards =
      retuned({{110, 0.06, 0.7}, {230, 0.05, 0.6}, {470, 0.03, 0.45}, {860, 0.02, 0.3}, {1500, 0.01, 0.2}}, pitch);
  Mono x(frames(0.45), 0.0f);
  mixInto(x, strike(boards, {0.004, 3000, 1.0, 0.2}, 0.3, rng), 0);
  mixInto(x, strike(retuned(boards, 1.05), {0.003, 3500, 0.5, 0.2}, 0.25, rng), frames(0.09));
  const std::vector<Mode> squeak{{700 * pitch, 0.015, 0.4}, {1600 * pitch, 0.01, 0.3}};
  mixInto(x, creak(squeak, Curve{{0, 60}, {0.15, 90}}, Curve{{0, 0}, {0.05, 0.12}, {0.15, 0}}, 0.16, rng),
          frames(0.12));
  return withReverb(x, 0.35, 0.5, 0.15, 0.15);
}

// Asphalt: a dull heel and a gritty scuff of the sole.
Mono roadStep(double pitch, Rng& rng) {
  Mono x(frames(0.35), 0.0f);
  mixInto(x, strike(retuned({{140, 0.02, 0.5}, {300, 0.015, 0.35}}, pitch), {0.006, 1500, 0.8, 0.3}, 0.12, rng), 0);
  mixInto(x, grains(45, 0.07, 1500, 6000, 0.35, 0.15, rng), 0);
  Biquad band(Biquad::Kind::Bandpass, 2800 * pitch, 0.9);
  Mono scuff(frames(0.09));
  for (std::size_t i = 0; i < scuff.size(); ++i)
    scuff[i] = static_cast<float>(0.5 * band.process(rng.bipolar()) * window(timeOf(i), 0.09, 0.02, 0.06));
  mixInto(x, scuff, frames(0.06));
  mixInto(x, grains(25, 0.05, 2000, 6000, 0.25, 0.1, rng), frames(0.08));
  return x;
}

// Gravel: stones crunching and shifting under heel and toe.
Mono gravelStep(double pitch, Rng& rng) {
  Mono x(frames(0.4), 0.0f);
  mixInto(x, strike(retuned({{110, 0.02, 0.4}}, pitch), {0.01, 800, 0.6, 0.2}, 0.1, rng), 0);
  mixInto(x, grains(140, 0.13, 1300 * pitch, 7000 * pitch, 0.6, 0.25, rng, 0.6), 0);
  mixInto(x, grains(90, 0.11, 1500 * pitch, 7000 * pitch, 0.45, 0.2, rng, 0.6), frames(0.1));
  return x;
}

// Grass: a soft swish of blades and the muffled weight of the foot.
Mono grassStep(double pitch, Rng& rng) {
  Mono x(frames(0.35), 0.0f);
  Biquad hp(Biquad::Kind::Highpass, 2500 * pitch, 0.7), lp(Biquad::Kind::Lowpass, 200, 0.7);
  for (std::size_t i = 0; i < frames(0.22); ++i) {
    const double t = timeOf(i);
    const double swish = 0.35 * hp.process(rng.bipolar()) * window(t, 0.22, 0.05, 0.15);
    const double thud = 1.5 * lp.process(rng.bipolar()) * attackDecay(t, 0.005, 0.03);
    x[i] = static_cast<float>(swish + thud);
  }
  mixInto(x, grains(35, 0.15, 2000, 6000, 0.2, 0.2, rng, 0.2), frames(0.02));
  return x;
}

// Bare earth: a dull thud and a little crumbling soil.
Mono defaultStep(double pitch, Rng& rng) {
  Mono x(frames(0.35), 0.0f);
  mixInto(x, strike(retuned({{90, 0.03, 0.6}, {170, 0.02, 0.4}}, pitch), {0.015, 400, 1.0, 0.4}, 0.15, rng), 0);
  Mono crunch = grains(45, 0.09, 700, 3000, 0.35, 0.2, rng);
  Biquad lp(Biquad::Kind::Lowpass, 2500, 0.7);
  for (float& v : crunch) v = static_cast<float>(lp.process(v));
  mixInto(x, crunch, frames(0.01));
  mixInto(x, strike(retuned({{120, 0.02, 0.4}}, pitch), {0.01, 500, 0.4, 0.3}, 0.1, rng), frames(0.09));
  return x;
}

const Area kAreas[] = {
    {"Solid", "indoor hard floor, heel and toe in a small room", solidStep, 0.7},
    {"Default", "bare earth: dull thud, crumbling soil", defaultStep, 0.55},
    {"Grass", "grass: soft swish and muffled weight", grassStep, 0.45},
    {"Road", "asphalt: dull heel, gritty scuff", roadStep, 0.6},
    {"Gravel", "gravel: crunching stones", gravelStep, 0.65},
    {"Wood", "wooden boards: hollow knock, faint creak", woodStep, 0.75},
};

}  // namespace

void addSteps(RecipeList& list) {
  for (const Area& area : kAreas) {
    for (const char* foot : {"L", "R"}) {
      // The right foot lands a shade heavier and lower, so the pair never sounds like a loop.
      const double pitch = foot[0] == 'L' ? 1.0 : 0.94;
      list.push_back({std::string("Audio/Steps/playerStep_") + area.name + foot + ".ogg",
                      std::string(area.description) + ", " + (pitch == 1.0 ? "left" : "right") + " foot",
                      [&area, pitch](Rng& rng) {
                        Mono x = area.step(pitch, rng);
                        fadeOut(x, 0.05);
                        normalize(x, area.peak);
                        return mono(std::move(x));
                      }});
    }
  }
}

}  // namespace pzq::sound
