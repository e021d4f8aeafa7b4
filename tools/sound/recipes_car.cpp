// The player's car: starter, doors, impacts, the engine loops that the driving model pitches,
// the reverse beeper, tyre squeal and the dashboard clicks. Every name carries "car", which
// is how the sound warm-up finds the folder.
#include <cmath>

#include "foley.hpp"
#include "recipes.hpp"

namespace pzq::sound {
namespace {

// Exhaust and block: what one cylinder's firing rings.
const std::vector<Mode> kExhaust{{85, 0.03, 1.0}, {170, 0.02, 0.6}, {340, 0.012, 0.35}, {900, 0.006, 0.15}};
const std::vector<Mode> kRevExhaust{{120, 0.02, 0.8}, {240, 0.015, 0.7}, {480, 0.01, 0.5}, {1250, 0.006, 0.3}};
// A four-cylinder never fires quite evenly; the pattern repeats every two turns.
const double kCylinders[] = {1.0, 0.82, 0.93, 0.78};

// An engine loop: `firings` firings evenly spread over `seconds`, wrapped so the loop is
// seamless; a multiple of four firings keeps the cylinder pattern whole.
Mono engineLoop(double seconds, int firings, const std::vector<Mode>& exhaust, double brightness, Rng& rng) {
  Mono x(frames(seconds), 0.0f);
  for (int k = 0; k < firings; ++k) {
    const double level = kCylinders[k % 4] * rng.range(0.9, 1.0);
    mixWrapped(x, strike(exhaust, {0.004, brightness, level, 0.4}, 0.2, rng), x.size() * k / firings);
  }
  return x;
}

Sound engineHum(Rng& rng) {
  // 40 firings a second at pitch 1: a 4-cylinder at 1200 rpm, 600 rpm at the lowest pitch.
  Mono x = engineLoop(2.0, 80, kExhaust, 1800, rng);
  Biquad lp(Biquad::Kind::Lowpass, 1200, 0.7);
  normalize(x, 1.0);
  processCircular(x, frames(0.2), [&](double s, std::size_t) { return std::tanh(1.5 * lp.process(s)); });
  normalize(x, 0.7);
  return mono(std::move(x));
}

Sound engineRevs(Rng& rng) {
  const double loop = 2.0;
  Mono x = engineLoop(loop, 120, kRevExhaust, 4000, rng);
  // Intake roar and a little gear whine, both tied to the firing rate so they pitch with it.
  Biquad intake(Biquad::Kind::Bandpass, 900, 1.0);
  const double firing = 60.0, whine = periodicHz(7 * firing, loop);
  normalize(x, 1.0);
  processCircular(x, frames(0.2), [&](double s, std::size_t i) {
    const double t = timeOf(i);
    const double roar = 0.25 * intake.process(rng.bipolar()) * (0.7 + 0.3 * std::sin(kTwoPi * firing * t));
    return std::tanh(1.8 * (s + roar + 0.04 * std::sin(kTwoPi * whine * t)));
  });
  normalize(x, 0.7);
  return mono(std::move(x));
}

// An engine's firing over a changing rpm, for the starter's catch.
Mono engineRun(const Curve& rpm, const Curve& level, double seconds, Rng& rng) {
  Mono x(frames(seconds), 0.0f);
  double phase = 0;
  int k = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    phase += rpm.at(t) / 30.0 / kRate;  // four cylinders, four strokes: two firings a turn
    if (phase >= 1) {
      phase -= 1;
      const double l = level.at(t) * kCylinders[k++ % 4];
      if (l > 0) mixInto(x, strike(kExhaust, {0.004, 2000, l, 0.4}, 0.2, rng), i);
    }
  }
  return x;
}

Sound carStart(Rng& rng) {
  const double len = 2.6;
  Mono x(frames(len), 0.0f);
  mixInto(x, strike({{2300, 0.015, 0.5}, {3900, 0.01, 0.4}}, {0.0008, 9000, 0.4, 0.2}, 0.1, rng), frames(0.02));
  // The starter: a whining motor that labours at every compression.
  Biquad grind(Biquad::Kind::Bandpass, 1800, 1.5);
  double phase = 0;
  for (std::size_t i = frames(0.15); i < frames(1.25); ++i) {
    const double t = timeOf(i) - 0.15;
    const double labour = 0.5 + 0.5 * std::sin(kTwoPi * 9.0 * t);
    phase += kTwoPi * (170 + 40 * labour) / kRate;
    const double motor = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
    const double s = (0.25 * motor + 0.3 * grind.process(rng.bipolar())) * (0.55 + 0.45 * labour);
    x[i] += static_cast<float>(s * window(t, 1.1, 0.03, 0.15));
  }
  mixInto(x,
          engineRun(Curve{{0, 300}, {0.15, 900}, {0.4, 1700}, {0.8, 1100}, {1.3, 800}},
                    Curve{{0, 0.3}, {0.3, 1.0}, {1.0, 0.7}, {1.5, 0.6}}, len - 1.0, rng),
          frames(1.0));
  Biquad lp(Biquad::Kind::Lowpass, 2500, 0.7);
  for (float& v : x) v = static_cast<float>(lp.process(v));
  saturate(x, 1.3);
  fadeOut(x, 0.6);
  normalize(x, 0.8);
  return mono(std::move(x));
}

const std::vector<Mode> kCarDoor{
    {70, 0.06, 1.0}, {125, 0.05, 0.8}, {210, 0.04, 0.6}, {380, 0.025, 0.4}, {620, 0.015, 0.25}};
const std::vector<Mode> kCarLatch{{1850, 0.02, 0.5}, {3100, 0.015, 0.4}, {4700, 0.01, 0.3}};

Sound carDoorOpen(Rng& rng) {
  Mono x(frames(0.8), 0.0f);
  mixInto(x, strike(kCarLatch, {0.001, 8000, 0.5, 0.2}, 0.1, rng), frames(0.02));
  mixInto(x, strike(retuned(kCarLatch, 0.7), {0.002, 5000, 0.9, 0.2}, 0.15, rng), frames(0.08));
  mixInto(x, strike(kCarDoor, {0.004, 1500, 0.3, 0.1}, 0.3, rng), frames(0.085));
  // The rubber seal lets go with a soft suck of air.
  Biquad lp(Biquad::Kind::Lowpass, 600, 0.7);
  Mono seal(frames(0.25));
  for (std::size_t i = 0; i < seal.size(); ++i)
    seal[i] = static_cast<float>(1.5 * lp.process(rng.bipolar()) * window(timeOf(i), 0.25, 0.03, 0.2));
  mixInto(x, seal, frames(0.1));
  mixInto(x, strike(kCarLatch, {0.001, 6000, 0.3, 0.2}, 0.1, rng), frames(0.45));
  fadeOut(x, 0.05);
  normalize(x, 0.75);
  return mono(std::move(x));
}

Sound carDoorClose(Rng& rng) {
  Mono x(frames(0.8), 0.0f);
  mixInto(x, strike(kCarDoor, {0.01, 1200, 1.5, 0.3}, 0.6, rng), frames(0.01));
  mixInto(x, strike(kCarLatch, {0.001, 9000, 0.8, 0.3}, 0.12, rng), frames(0.02));
  mixInto(x, strike(retuned(kCarLatch, 1.1), {0.001, 9000, 0.5, 0.3}, 0.12, rng), frames(0.04));
  mixInto(x, grains(15, 0.08, 1500, 5000, 0.15, 0.15, rng), frames(0.03));
  saturate(x, 1.4);
  fadeOut(x, 0.1);
  normalize(x, 0.85);
  return mono(std::move(x));
}

// Impacts by force: a bump, a crunch of bent metal, a crash with breaking glass.
enum class Force { Light, Med, Hvy };

Sound carImpact(Force force, double tuning, Rng& rng) {
  const std::vector<Mode> panel =
      retuned({{160, 0.05, 0.8}, {290, 0.04, 0.6}, {520, 0.03, 0.45}, {910, 0.02, 0.3}}, tuning);
  const std::vector<Mode> metal = retuned({{210, 0.14, 0.5},
                                           {347, 0.11, 0.45},
                                           {588, 0.09, 0.4},
                                           {930, 0.07, 0.35},
                                           {1460, 0.05, 0.3},
                                           {2210, 0.04, 0.25},
                                           {3300, 0.03, 0.2}},
                                          tuning);
  const double len = force == Force::Light ? 0.5 : force == Force::Med ? 1.0 : 1.8;
  Mono x(frames(len), 0.0f);
  if (force == Force::Light) {
    mixInto(x, strike(panel, {0.008, 1500, 1.0, 0.3}, 0.4, rng), 0);
    mixInto(x, grains(20, 0.08, 1200, 4000, 0.2, 0.2, rng), frames(0.01));
  } else {
    const bool heavy = force == Force::Hvy;
    mixInto(x, strike(retuned(kCarDoor, 0.8 * tuning), {0.012, 900, heavy ? 3.0 : 2.0, 0.4}, len, rng), 0);
    mixInto(x, strike(metal, {0.003, 6000, heavy ? 1.6 : 1.2, 0.3}, len, rng), frames(0.005));
    mixInto(x, grains(heavy ? 300 : 120, heavy ? 0.3 : 0.15, 900, 5000, 0.8, len, rng, 1.0), 0);
    if (heavy) {
      // The glass goes: a burst of bright shards, then pieces tinkling down.
      mixInto(x, grains(220, 0.6, 3000, 12000, 0.5, len, rng, 1.2), frames(0.03));
      for (int k = 0; k < 12; ++k) {
        const double f = rng.range(2500, 7000);
        mixInto(x, strike({{f, 0.08, 0.3}, {f * 1.6, 0.05, 0.2}}, {0.0005, 12000, rng.range(0.1, 0.3), 0.1}, 0.3, rng),
                frames(rng.range(0.15, 1.1)));
      }
    }
  }
  saturate(x, 1.5);
  fadeOut(x, len * 0.3);
  normalize(x, force == Force::Med ? 0.9 : 0.8);
  return mono(std::move(x));
}

// Reversing beeper: 0.45 s of a square-ish 1.2 kHz tone in each second, a moment after the
// loop starts so that its seam falls in the quiet.
Sound reverseBeep(Rng&) {
  Mono x(frames(1.0));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    double s = 0;
    for (int k = 1; k <= 7; k += 2) s += std::sin(kTwoPi * 1200 * k * t) / k;
    x[i] = static_cast<float>(0.6 * s * window(t - 0.25, 0.45, 0.006, 0.006));
  }
  normalize(x, 0.6);
  return mono(std::move(x));
}

// Rubber screaming on asphalt: a wavering tone over hissing noise, fluttering as the tyre grips
// and slips.
Sound tyreSqueal(Rng& rng) {
  const double loop = 2.0;
  Mono x(frames(loop));
  for (float& v : x) v = static_cast<float>(rng.bipolar());
  Biquad band(Biquad::Kind::Bandpass, 2600, 3);
  const double fc = periodicHz(1350, loop), f1 = periodicHz(1.5, loop), f2 = periodicHz(3.5, loop);
  const double flutter = periodicHz(13, loop);
  processCircular(x, frames(0.2), [&](double s, std::size_t i) {
    const double t = timeOf(i);
    // The waver is frequency modulation written as its phase, so the loop holds whole cycles.
    const double phase =
        kTwoPi * fc * t - fc * 0.04 / f1 * std::cos(kTwoPi * f1 * t) - fc * 0.02 / f2 * std::cos(kTwoPi * f2 * t + 1.0);
    const double grip = 0.75 + 0.25 * std::sin(kTwoPi * flutter * t);
    const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase + 0.5) + 0.15 * std::sin(3 * phase);
    return grip * (0.5 * tone + 0.6 * band.process(s));
  });
  normalize(x, 0.7);
  return mono(std::move(x));
}

Sound lightClick(Rng& rng) {
  const std::vector<Mode> stalk{{930, 0.012, 0.5}, {2120, 0.008, 0.6}, {3710, 0.005, 0.4}};
  Mono x(frames(0.12), 0.0f);
  mixInto(x, strike(stalk, {0.0006, 8000, 0.3, 0.1}, 0.05, rng), 0);
  mixInto(x, strike(retuned(stalk, 0.9), {0.0008, 9000, 1.0, 0.3}, 0.08, rng), frames(0.022));
  fadeOut(x, 0.02);
  normalize(x, 0.7);
  return mono(std::move(x));
}

// The dish hits the windscreen: a wet splat, a knock on the glass and a spreading crack.
Sound windscreenSplat(Rng& rng) {
  Mono x(frames(1.0), 0.0f);
  Biquad lp(Biquad::Kind::Lowpass, 900, 0.8);
  for (std::size_t i = 0; i < frames(0.12); ++i) {
    const double t = timeOf(i);
    x[i] += static_cast<float>(2.0 * lp.process(rng.bipolar()) * attackDecay(t, 0.002, 0.04) *
                               (0.6 + 0.4 * std::sin(kTwoPi * 38 * t)));
  }
  mixInto(x, strike({{410, 0.04, 0.6}, {930, 0.03, 0.4}, {2150, 0.02, 0.3}}, {0.004, 3000, 0.8, 0.2}, 0.3, rng), 0);
  mixInto(x, strike({{5200, 0.01, 0.5}, {7900, 0.008, 0.4}}, {0.0005, 14000, 0.7, 0.5}, 0.05, rng), frames(0.03));
  mixInto(x, grains(90, 0.4, 3500, 9000, 0.3, 0.6, rng, 0.8), frames(0.05));
  fadeOut(x, 0.2);
  normalize(x, 0.85);
  return mono(std::move(x));
}

}  // namespace

void addCar(RecipeList& list) {
  list.push_back({"Audio/Car/car_Start.ogg", "starter cranks, engine catches, flares and settles", carStart});
  list.push_back({"Audio/Car/car_DoorOpen.ogg", "car door opens: handle, latch, seal", carDoorOpen});
  list.push_back({"Audio/Car/car_DoorClose.ogg", "car door slams: deep thunk and latch", carDoorClose});
  const struct {
    const char* name;
    Force force;
    double tuning;
    const char* description;
  } impacts[] = {
      {"Light1", Force::Light, 1.0, "light bump on the body"},
      {"Light2", Force::Light, 1.2, "light knock, higher"},
      {"Med1", Force::Med, 1.0, "crunch of bent metal"},
      {"Med2", Force::Med, 0.85, "lower crunch of bent metal"},
      {"Hvy1", Force::Hvy, 1.0, "crash with breaking glass"},
      {"Hvy2", Force::Hvy, 0.8, "deeper crash with breaking glass"},
  };
  for (const auto& imp : impacts)
    list.push_back({std::string("Audio/Car/car_Impact") + imp.name + ".ogg", imp.description,
                    [force = imp.force, tuning = imp.tuning](Rng& rng) { return carImpact(force, tuning, rng); }});
  list.push_back({"Audio/Car/car_EngineHum.ogg", "engine idle hum, 40 firings/s at pitch 1; 2 s loop", engineHum});
  list.push_back({"Audio/Car/car_EngineRPM.ogg", "engine revving, intake roar and gear whine; 2 s loop", engineRevs});
  list.push_back({"Audio/Car/car_Reverse.ogg", "reversing beeper, one beep a second; 1 s loop", reverseBeep});
  list.push_back({"Audio/Car/car_TyreSqueal.ogg", "tyres squealing on asphalt; 2 s loop", tyreSqueal});
  list.push_back({"Audio/Car/car_LightClick.ogg", "headlight stalk click", lightClick});
  list.push_back(
      {"Audio/Car/car_WindscreenSplat.ogg", "the dish hits the windscreen: splat, knock, crack", windscreenSplat});
}

}  // namespace pzq::sound
