// Doors, bells, switches, the phone and the small things the player picks up.
#include <cmath>

#include "foley.hpp"
#include "recipes.hpp"

namespace pzq::sound {
namespace {

// A panelled wooden house door, its latch, and the hinge that creaks.
const std::vector<Mode> kDoorPanel{{92, 0.09, 1.0},  {158, 0.07, 0.8},  {243, 0.05, 0.6},
                                   {415, 0.03, 0.4}, {690, 0.02, 0.25}, {1210, 0.012, 0.15}};
// The house doors, doorBurst and the hook switch in phonePutdown share these modes, so retuning
// them changes all of those sounds.
const std::vector<Mode> kLatch{{2480, 0.02, 0.5}, {3710, 0.015, 0.4}, {5230, 0.01, 0.3}, {7400, 0.006, 0.2}};
const std::vector<Mode> kHingeCreak{{430, 0.02, 0.4}, {960, 0.015, 0.5}, {1820, 0.01, 0.35}, {2650, 0.008, 0.2}};
// The phone booth: a light metal frame with glass panes.
const std::vector<Mode> kBoothFrame{{310, 0.09, 0.8}, {523, 0.07, 0.6}, {871, 0.05, 0.5}, {1390, 0.04, 0.3}};
// Used only through retuned() with a random factor of 0.95 to 1.05 per hit, so repeated rattles
// don't sound like one pane struck again and again.
const std::vector<Mode> kGlass{{2130, 0.06, 0.4}, {3310, 0.05, 0.35}, {4870, 0.04, 0.3}, {6790, 0.03, 0.2}};
const std::vector<Mode> kBoothSqueak{{1420, 0.012, 0.5}, {2310, 0.01, 0.4}, {3560, 0.008, 0.3}};

// Fixes one reverb setting at 0.55 for the recipes here, which choose only size, wet share and
// tail.
Mono room(const Mono& x, double size, double wet, double tail) { return withReverb(x, size, 0.55, wet, tail); }

// Last step of the one-shot sounds. The fade comes before normalize so that `peak` is measured on
// what is really heard; the other way round, fading a loud ending could leave the file below its
// peak. Loops must not end here, because the fade would put a dip at their seam.
Sound finish(Mono x, double peak, double fade = 0.05) {
  fadeOut(x, fade);
  normalize(x, peak);
  return mono(std::move(x));
}

// The handle and the latch click first, 90 ms apart, and the panel gives a light knock 10 ms after
// the second click. Only then does the hinge start.
Sound doorOpen(Rng& rng) {
  Mono x(frames(1.3), 0.0f);
  mixInto(x, strike(kLatch, {0.001, 8000, 0.6, 0.2}, 0.1, rng), frames(0.02));
  mixInto(x, strike(kLatch, {0.001, 9000, 1.0, 0.3}, 0.15, rng), frames(0.11));
  mixInto(x, strike(kDoorPanel, {0.004, 1500, 0.3, 0.1}, 0.4, rng), frames(0.12));
  // The creak starts at 0.2 s and its level curve is back at 0 after 0.9 s, so it is silent by 1.1
  // s, inside the 1.3 s buffer.
  mixInto(x,
          creak(kHingeCreak, Curve{{0, 32}, {0.3, 70}, {0.6, 48}, {0.9, 38}},
                Curve{{0, 0}, {0.1, 0.8}, {0.55, 1.0}, {0.9, 0}}, 0.95, rng),
          frames(0.2), 0.7);
  return finish(room(x, 0.45, 0.2, 0.4), 0.8);
}

// The order is the reverse of doorOpen: the creak's level reaches 0 at 0.3 s, the panel lands at
// 0.38 s, and the latch snaps 15 ms later with a weaker rebound at 0.43 s.
Sound doorClose(Rng& rng) {
  Mono x(frames(1.2), 0.0f);
  mixInto(x, creak(kHingeCreak, Curve{{0, 55}, {0.3, 38}}, Curve{{0, 0}, {0.08, 0.7}, {0.3, 0}}, 0.35, rng), 0, 0.6);
  mixInto(x, strike(kDoorPanel, {0.008, 1800, 1.0, 0.15}, 0.6, rng), frames(0.38));
  mixInto(x, strike(kLatch, {0.001, 9000, 0.7, 0.3}, 0.15, rng), frames(0.395));
  mixInto(x, strike(kLatch, {0.001, 7000, 0.25, 0.2}, 0.1, rng), frames(0.43));
  return finish(room(x, 0.5, 0.25, 0.5), 0.85);
}

// The squeak runs from 0.08 s and has died away by 0.58 s, just before the frame knocks at 0.62 s
// as the door reaches its stop. Unlike the house doors, the booth skips room() and stays dry.
Sound boothOpen(Rng& rng) {
  Mono x(frames(1.1), 0.0f);
  mixInto(x, strike(kBoothFrame, {0.003, 3000, 0.6, 0.1}, 0.5, rng), frames(0.02));
  mixInto(x,
          creak(kBoothSqueak, Curve{{0, 90}, {0.25, 140}, {0.5, 110}}, Curve{{0, 0}, {0.1, 0.8}, {0.5, 0}}, 0.55, rng),
          frames(0.08), 0.5);
  for (int k = 0; k < 5; ++k)
    mixInto(x, strike(retuned(kGlass, rng.range(0.95, 1.05)), {0.001, 9000, rng.range(0.1, 0.3), 0.1}, 0.3, rng),
            frames(rng.range(0.1, 0.6)));
  mixInto(x, strike(kBoothFrame, {0.004, 2000, 0.5, 0.1}, 0.4, rng), frames(0.62));
  return finish(x, 0.8);
}

// The squeak is over at 0.25 s and the clank follows at 0.3 s. The panes rattle only after it,
// between 0.31 and 0.51 s, since the clank is what shakes them.
Sound boothClose(Rng& rng) {
  Mono x(frames(1.0), 0.0f);
  mixInto(x, creak(kBoothSqueak, Curve{{0, 120}, {0.25, 85}}, Curve{{0, 0}, {0.05, 0.7}, {0.25, 0}}, 0.3, rng), 0, 0.5);
  mixInto(x, strike(retuned(kBoothFrame, 0.9), {0.004, 4000, 1.0, 0.15}, 0.7, rng), frames(0.3));
  for (int k = 0; k < 6; ++k)
    mixInto(x, strike(retuned(kGlass, rng.range(0.95, 1.05)), {0.001, 9000, rng.range(0.15, 0.4), 0.1}, 0.3, rng),
            frames(0.31 + rng.range(0.0, 0.2)));
  return finish(x, 0.85);
}

// Kicked in: a boom, the frame splintering, the door smashing into the wall behind it.
Sound doorBurst(Rng& rng) {
  // Two blows share the buffer: the kick at 0, with the panel tuned down to 0.85 for weight, and
  // the wall at 0.27 s with the panel at its own pitch. Each brings its own shower of splinters.
  Mono x(frames(1.6), 0.0f);
  mixInto(x, strike(retuned(kDoorPanel, 0.85), {0.012, 1200, 2.5, 0.3}, 1.0, rng), 0);
  mixInto(x, grains(260, 0.4, 900, 7000, 0.9, 0.6, rng, 1.5), 0);
  mixInto(x, strike(kLatch, {0.001, 9000, 1.0, 0.4}, 0.2, rng), frames(0.01));
  mixInto(x, strike(kDoorPanel, {0.006, 2500, 1.5, 0.25}, 0.8, rng), frames(0.27));
  mixInto(x, grains(60, 0.3, 1500, 6000, 0.4, 0.5, rng), frames(0.27));
  // Saturating before room() drives only the dry blows; done afterwards, it would distort the
  // reverb tail as well.
  saturate(x, 1.5);
  return finish(room(x, 0.6, 0.3, 0.6), 0.92, 0.2);
}

// The shop's door bell on its spring: struck hard, then ever more lightly as it swings.
Sound shopBell(Rng& rng) {
  // The two lowest modes are 4 Hz apart, so they beat about four times a second and the ring
  // shimmers.
  const std::vector<Mode> bell{
      {1650, 1.1, 0.6}, {1654, 1.2, 0.4}, {3990, 0.6, 0.35}, {7180, 0.35, 0.2}, {11290, 0.2, 0.1}};
  Mono x(frames(2.4), 0.0f);
  double at = 0.01, level = 1.0;
  // Each strike keeps 0.6 to 0.78 of the level before it, which gives between 5 and 11 strikes
  // before the level falls to 0.08. Even the longest run, 10 gaps of 0.16 s, puts its last strike
  // at 1.61 s, well inside the 2.4 s buffer.
  while (level > 0.08) {
    mixInto(x, strike(bell, {0.0006, 12000, level, 0.1}, 2.4, rng), frames(at));
    at += rng.range(0.09, 0.16);
    level *= rng.range(0.6, 0.78);
  }
  return finish(room(x, 0.4, 0.15, 0.3), 0.75, 0.4);
}

// A handset dropped back onto its cradle: two plastic knocks, the hook switch, a faint ding
// from the bell inside.
Sound phonePutdown(Rng& rng) {
  const std::vector<Mode> plastic{{640, 0.03, 0.8}, {1160, 0.025, 0.6}, {2090, 0.02, 0.4}, {3380, 0.012, 0.3}};
  Mono x(frames(0.7), 0.0f);
  mixInto(x, strike(plastic, {0.002, 5000, 1.0, 0.2}, 0.3, rng), frames(0.01));
  mixInto(x, strike(retuned(plastic, 1.1), {0.0015, 6000, 0.5, 0.2}, 0.3, rng), frames(0.065));
  mixInto(x, strike(kLatch, {0.0008, 10000, 0.35, 0.1}, 0.1, rng), frames(0.09));
  // The ding starts 2 ms after the first knock, as that knock is what sets the bell off; its modes
  // are weak so that it stays behind the plastic.
  mixInto(x, strike({{1100, 0.25, 0.1}, {2970, 0.12, 0.05}}, {0.001, 8000, 1.0, 0.0}, 0.6, rng), frames(0.012));
  return finish(x, 0.8);
}

// Two bell gongs hammered alternately twenty times a second; ring-ring, pause. One 3 s cycle
// that loops.
Sound phoneRing(Rng& rng) {
  const std::vector<Mode> gongA{{1110, 0.28, 0.6}, {2980, 0.12, 0.3}, {5640, 0.06, 0.15}};
  const std::vector<Mode> gongB{{1370, 0.25, 0.6}, {3620, 0.1, 0.3}, {6850, 0.05, 0.15}};
  Mono x(frames(3.0), 0.0f);
  // Counts on across both bursts, so the gongs keep alternating; strikes 25 ms apart give each
  // gong its twenty a second.
  int k = 0;
  for (double start : {0.05, 0.65})
    for (double t = start; t < start + 0.4; t += 0.025, ++k)
      mixWrapped(x, strike(k % 2 ? gongA : gongB, {0.0008, 9000, rng.range(0.8, 1.0), 0.05}, 1.5, rng), frames(t));
  // Skips finish() because this is a loop. The last strike falls near 1.05 s and lasts 1.5 s, so
  // the seam lies in the pause.
  normalize(x, 0.8);
  return mono(std::move(x));
}

// A telephone line tone at 450 Hz: continuous, or 1 s on and 4 s off, with the line's own
// faint hiss and hum. The tone sounds for `on` of each `cycle` seconds, from `start`.
Sound lineTone(double cycle, double on, double start, Rng& rng) {
  Mono x(frames(cycle));
  // Both frequencies are fitted to whole cycles in the loop, so the phase meets at the seam: 450
  // Hz makes 900 cycles in 2 s and 2250 in 5 s.
  const double hz = periodicHz(450, cycle), hum = periodicHz(50, cycle);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    // A continuous tone must bypass the window, whose 10 ms edges would otherwise cut a gap at
    // every repeat.
    const double gate = on >= cycle ? 1.0 : window(t - start, on, 0.01, 0.01);
    const double s = std::sin(kTwoPi * hz * t);
    // The squared term adds a trace of the octave, 900 Hz, plus a small constant offset that the
    // high-pass below removes. Hiss and hum sit outside the gate, so the line stays alive between
    // tones.
    x[i] =
        static_cast<float>(0.5 * gate * (s + 0.06 * s * s) + 0.004 * rng.bipolar() + 0.01 * std::sin(kTwoPi * hum * t));
  }
  Biquad hp(Biquad::Kind::Highpass, 300, 0.7), lp(Biquad::Kind::Lowpass, 3400, 0.7);
  // Filtering circularly lets the end of the loop run on into its start without a click.
  processCircular(x, frames(0.1), [&](double s, std::size_t) { return lp.process(hp.process(s)); });
  normalize(x, 0.6);
  return mono(std::move(x));
}

Sound torchClick(Rng& rng) {
  const std::vector<Mode> slider{{1120, 0.01, 0.4}, {2310, 0.006, 0.6}, {3920, 0.004, 0.5}, {5810, 0.003, 0.3}};
  Mono x(frames(0.12), 0.0f);
  mixInto(x, strike(slider, {0.0007, 10000, 0.6, 0.2}, 0.06, rng), 0);
  mixInto(x, strike(retuned(slider, 1.15), {0.0005, 12000, 1.0, 0.3}, 0.08, rng), frames(0.014));
  // The second click ends at 0.094 s, so a 20 ms fade leaves it whole; the default 50 ms would
  // begin at 0.07 s and cut into it.
  return finish(x, 0.7, 0.02);
}

Sound lightSwitch(Rng& rng) {
  const std::vector<Mode> rocker{{810, 0.02, 0.5}, {1520, 0.012, 0.6}, {2710, 0.008, 0.5}, {4420, 0.005, 0.3}};
  Mono x(frames(0.16), 0.0f);
  // A faint touch of the rocker, then 18 ms later the loud snap together with a 250 Hz thump from
  // the wall behind.
  mixInto(x, strike(rocker, {0.0006, 6000, 0.15, 0.1}, 0.05, rng), 0);
  mixInto(x, strike(rocker, {0.0008, 9000, 1.0, 0.3}, 0.12, rng), frames(0.018));
  mixInto(x, strike({{250, 0.02, 0.5}}, {0.002, 2000, 0.5, 0.0}, 0.1, rng), frames(0.018));
  return finish(room(x, 0.3, 0.1, 0.1), 0.75, 0.03);
}

// Paper lifted and folded: bursts of crinkle and a soft low flap.
Sound paperPickup(Rng& rng) {
  // This first burst also sets the length of the whole sound, 0.75 s; the second burst, 0.4 s from
  // 0.35 s, ends exactly there.
  Mono x = grains(70, 0.25, 2000, 9000, 0.5, 0.75, rng, 0.2);
  mixInto(x, grains(50, 0.2, 2500, 8000, 0.4, 0.4, rng, 0.2), frames(0.35));
  Biquad lp(Biquad::Kind::Lowpass, 350, 0.7);
  Mono flap(frames(0.5));
  for (std::size_t i = 0; i < flap.size(); ++i)
    flap[i] = static_cast<float>(2.0 * lp.process(rng.bipolar()) * window(timeOf(i), 0.5, 0.15, 0.3));
  mixInto(x, flap, frames(0.1));
  return finish(x, 0.6);
}

// A few coins clinking in the hand, each a small bright inharmonic ring.
Sound coinPickup(Rng& rng) {
  Mono x(frames(0.9), 0.0f);
  for (int k = 0; k < 7; ++k) {
    const double f = rng.range(3400, 5600);
    const std::vector<Mode> coin{
        {f, 0.25, 0.5}, {f * 1.47, 0.18, 0.35}, {f * 2.09, 0.12, 0.25}, {f * 2.56, 0.08, 0.15}};
    // The power crowds the clinks towards the start: a draw of 0.5 lands at about 0.14 s rather
    // than 0.195 s. The latest possible onset is 0.37 s, so its 0.5 s ring still fits in 0.9 s.
    const double at = 0.02 + 0.35 * std::pow(rng.uniform(), 1.5);
    mixInto(x, strike(coin, {0.0004, 14000, rng.range(0.4, 1.0), 0.1}, 0.5, rng), frames(at));
  }
  return finish(x, 0.7, 0.2);
}

// A fortune cookie snapped in two: a crack, a bigger crack, crumbs.
Sound cookieCrack(Rng& rng) {
  const std::vector<Mode> shell{{2800, 0.008, 0.5}, {4510, 0.005, 0.4}, {6300, 0.004, 0.3}};
  Mono x(frames(0.5), 0.0f);
  mixInto(x, strike(shell, {0.0015, 9000, 0.5, 0.6}, 0.05, rng), frames(0.04));
  // The main break is louder and lower than the first crack, its lowest mode moving from 2800 to
  // 2380 Hz, and the crumbs follow 10 ms later.
  mixInto(x, strike(retuned(shell, 0.85), {0.002, 8000, 1.0, 0.7}, 0.06, rng), frames(0.19));
  mixInto(x, grains(45, 0.25, 3000, 8000, 0.35, 0.3, rng), frames(0.2));
  return finish(x, 0.75);
}

}  // namespace

void addFoley(RecipeList& list) {
  list.push_back({"Audio/door_open.ogg", "house door opens: latch clicks, long hinge creak", doorOpen});
  list.push_back({"Audio/door_close.ogg", "house door closes: short creak, wooden thud, latch", doorClose});
  list.push_back(
      {"Audio/door_BoothOpen.ogg", "phone booth door opens: metal frame, squeak, rattling glass", boothOpen});
  list.push_back({"Audio/door_BoothClose.ogg", "phone booth door closes: squeak, clank, rattling glass", boothClose});
  list.push_back({"Audio/door_Burst.ogg", "door kicked open: boom, splintering frame, hits the wall", doorBurst});
  list.push_back({"Audio/shopBell.ogg", "takeaway door bell swinging on its spring", shopBell});
  list.push_back({"Audio/phone_putdown.ogg", "handset put back on the cradle", phonePutdown});
  list.push_back({"Audio/phoneRing.ogg", "house phone's bell: ring-ring and a pause; 3 s loop", phoneRing});
  // The line tones need lambdas because lineTone takes more than the generator. Here `on` equals
  // `cycle`, which selects the ungated tone.
  list.push_back({"Audio/dialTone.ogg", "dial tone, continuous 450 Hz; 2 s loop",
                  [](Rng& rng) { return lineTone(2.0, 2.0, 0.0, rng); }});
  // The tone sounds from 0.3 to 1.3 s, which keeps the loop's seam in the silence.
  list.push_back({"Audio/ringingTone.ogg", "outgoing call's ringing tone, 450 Hz 1 s on 4 s off; 5 s loop",
                  [](Rng& rng) { return lineTone(5.0, 1.0, 0.3, rng); }});
  list.push_back({"Audio/torchClick.ogg", "torch's slide switch", torchClick});
  list.push_back({"Audio/lightSwitch.ogg", "wall light switch clack", lightSwitch});
  list.push_back({"Audio/paperPickup.ogg", "paper picked up (menu, newspaper, note)", paperPickup});
  list.push_back({"Audio/coinPickup.ogg", "coins clinking in the hand", coinPickup});
  list.push_back({"Audio/cookieCrack.ogg", "fortune cookie snapped open", cookieCrack});
}

}  // namespace pzq::sound
