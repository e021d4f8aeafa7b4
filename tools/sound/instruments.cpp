/*
 * Renders single notes from a frequency and a level, and colours finished audio as radio or
 * unsteady playback. Most notes sum sine partials under a decay or window; the plucked one
 * recirculates noise in a delay line, and the fiddle passes a harmonic series through two
 * resonators. Several notes return a buffer longer than the requested duration, to leave room for
 * the release. The radio effect edits a loop in place and keeps it seamless, while the wobble
 * effect returns a new buffer whose length depends on the playback speed.
 */
#include "instruments.hpp"

#include <cmath>

namespace pzq::sound {

Mono musicBoxNote(double hz, double level, Rng& rng) {
  // Higher notes ring for less time: 440 Hz gives 1.6 s and 1760 Hz gives 0.8 s.
  const double tau = std::clamp(1.6 * std::sqrt(440.0 / hz), 0.5, 3.0);
  Mono x(frames(tau * 4));
  // Each row holds a frequency ratio, a level and a share of `tau`, so the upper partials fade
  // first.
  const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.06, 0.5}, {6.27, 0.25, 0.22}, {17.55, 0.08, 0.08}};
  for (const auto& p : partials) {
    const double f = hz * p[0];
    // The skip comes before the phase is drawn, so high notes take fewer numbers from `rng`.
    if (f > 16000) continue;
    const double ph = rng.range(0, kTwoPi);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double t = timeOf(i);
      // The partials start at random phases, usually away from zero; the 1.5 ms ramp hides that
      // jump.
      x[i] += static_cast<float>(level * p[1] * std::exp(-t / (tau * p[2])) * std::sin(kTwoPi * f * t + ph) *
                                 std::min(1.0, t / 0.0015));
    }
  }
  Biquad click(Biquad::Kind::Bandpass, 5000, 2);
  // `tau` is at least 0.5, so the buffer always has room for these 4 ms.
  for (std::size_t i = 0; i < frames(0.004); ++i)
    x[i] += static_cast<float>(level * 0.3 * click.process(rng.bipolar()) * (1 - timeOf(i) / 0.004));
  return x;
}

Mono pianoNote(double hz, double seconds, double velocity, Rng& rng) {
  // The window falls over the last 0.3 s, so the release begins 0.05 s after `seconds`.
  const double ring = seconds + 0.35;
  Mono x(frames(ring));
  const double tau = std::clamp(2.5 * std::sqrt(220.0 / hz), 0.4, 4.0);
  const double inharm = 0.0004;
  for (int k = 1; k <= 16; ++k) {
    // Stiff strings push partials sharp: the tenth lies about 2% above ten times the fundamental.
    const double f = k * hz * std::sqrt(1 + inharm * k * k);
    // Stopping outright is enough, because f only rises with k.
    if (f > 9000) break;
    // A harder strike is brighter as well as louder: the exponent goes from -1.2 at velocity 0 to
    // -0.7 at 1.
    const double amp = velocity * std::pow(k, -1.2 + 0.5 * velocity) * (k == 1 ? 1.0 : 0.8);
    // Upper partials die sooner; the fifth lasts tau / 2.4.
    const double tk = tau / (1 + 0.35 * (k - 1));
    const double ph = rng.range(0, kTwoPi);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double t = timeOf(i);
      // Two-stage decay: the prompt sound then the long aftersound, and the damper at release.
      const double env = (0.6 * std::exp(-t / (tk * 0.2)) + 0.4 * std::exp(-t / tk)) * window(t, ring, 0.002, 0.3);
      x[i] += static_cast<float>(amp * env * std::sin(kTwoPi * f * t + ph));
    }
  }
  Biquad thump(Biquad::Kind::Lowpass, 1200, 0.7);
  for (std::size_t i = 0; i < frames(0.01); ++i)
    x[i] += static_cast<float>(velocity * 0.2 * thump.process(rng.bipolar()) * (1 - timeOf(i) / 0.01));
  return x;
}

Mono organNote(double hz, double seconds, double level) {
  const double ring = seconds + 0.08;
  Mono x(frames(ring));
  // Pairs of frequency ratio and level, relative to the played note.
  const double bars[][2] = {{0.5, 0.5}, {1, 1}, {1.5, 0.45}, {2, 0.4}, {3, 0.15}, {4, 0.1}};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    const double rotor = 1 + 0.003 * std::sin(kTwoPi * 5.7 * t);
    double s = 0;
    for (const auto& b : bars) s += b[1] * std::sin(kTwoPi * hz * b[0] * rotor * t);
    const double click = t < 0.004 ? 0.3 * std::sin(kTwoPi * 2800 * t) * (1 - t / 0.004) : 0;
    x[i] = static_cast<float>(level * ((0.85 + 0.15 * std::sin(kTwoPi * 5.7 * t)) * s + click) *
                              window(t, ring, 0.012, 0.08));
  }
  return x;
}

Mono pluckNote(double hz, double seconds, double level, double brightness, Rng& rng) {
  Mono x(frames(seconds));
  // The line holds one period and so sets the pitch: 441 Hz needs 100 samples.
  const std::size_t len = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
  std::vector<double> line(len);
  Biquad shape(Biquad::Kind::Lowpass, 800 + 6000 * brightness, 0.7);
  // Filtering the initial noise sets the brightness of the attack; the loop then darkens it
  // further.
  for (double& v : line) v = shape.process(rng.bipolar());
  const double loss = 0.996 - 0.004 * (1 - brightness);
  std::size_t pos = 0;
  double prev = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double cur = line[pos];
    // Averaging neighbouring samples is a gentle low-pass on every pass, so treble fades before
    // the fundamental. `loss` stays under 1 so that the string dies away.
    line[pos] = loss * 0.5 * (cur + prev);
    prev = cur;
    pos = (pos + 1) % len;
    x[i] = static_cast<float>(level * cur * window(timeOf(i), seconds, 0, 0.05));
  }
  return x;
}

Mono fiddleNote(double hz, double seconds, double level, Rng& rng) {
  const double ring = seconds + 0.15;
  Mono x(frames(ring));
  double phase = 0;
  const double vibRate = rng.range(5.0, 6.0);
  Resonator body1(480, 120), body2(2900, 500);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    // Vibrato creeps in after the bow has settled.
    const double vib = 0.006 * smoothstep(t / 0.35) * std::sin(kTwoPi * vibRate * t);
    // The phase is accumulated, because the pitch changes from sample to sample; this keeps the
    // wave continuous under vibrato.
    phase += kTwoPi * hz * (1 + vib) / kRate;
    double s = 0;
    // A sawtooth series cut off below 7000 Hz, which avoids aliasing: 440 Hz uses 15 harmonics.
    // `hz` must be above 0, or the condition would never fail.
    for (int k = 1; k * hz < 7000; ++k) s += std::sin(k * phase) / k;
    s += 0.05 * rng.bipolar();  // bow noise
    const double y = 0.6 * body1.process(s) + 0.5 * body2.process(s) + 0.2 * s;
    x[i] = static_cast<float>(level * y * window(t, ring, 0.06, 0.15));
  }
  return x;
}

Mono reedNote(double hz, double seconds, double level) {
  const double ring = seconds + 0.05;
  Mono x(frames(ring));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    double s = 0;
    // Two reeds 0.6% apart beat against each other, about 2.6 times a second at 440 Hz.
    for (double detune : {1.0, 1.006}) {
      const double ph = kTwoPi * hz * detune * t;
      // Even harmonics get half weight, which gives a hollower tone.
      for (int k = 1; k <= 9; ++k) s += ((k % 2) ? 1.0 : 0.5) * std::sin(k * ph) / k;
    }
    x[i] = static_cast<float>(level * s * window(t, ring, 0.02, 0.05));
  }
  return x;
}

Mono tubaNote(double hz, double seconds, double level) {
  Mono x(frames(seconds));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    const double s = std::sin(kTwoPi * hz * t) + 0.5 * std::sin(2 * kTwoPi * hz * t) +
                     0.25 * std::sin(3 * kTwoPi * hz * t) + 0.1 * std::sin(4 * kTwoPi * hz * t);
    // The second half of the note is all fade.
    x[i] = static_cast<float>(level * s * window(t, seconds, 0.03, seconds * 0.5));
  }
  return x;
}

Mono brushSwish(double seconds, double level, Rng& rng) {
  Mono x(frames(seconds));
  // The window below rises for 40% of the length and falls for the other 60%, so a 0.5 s stroke
  // peaks at 0.2 s.
  Biquad band(Biquad::Kind::Bandpass, 5000, 0.8);
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = static_cast<float>(level * band.process(rng.bipolar()) *
                              window(timeOf(i), seconds, seconds * 0.4, seconds * 0.6));
  return x;
}

void radioColour(Mono& x, const RadioColour& c, Rng& rng) {
  const std::size_t n = x.size();
  const double len = timeOf(n);
  // Crackle: sparse clicks whose sizes follow a steep power law, most tiny, a few loud.
  Mono crackles(n, 0.0f);
  const std::size_t count = static_cast<std::size_t>(c.cracklesPerSecond * len);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = static_cast<std::size_t>(rng.uniform() * n);
    // The fourth power turns a draw of 0.5 into 0.0625; the sign is random.
    const double size = c.crackle * std::pow(rng.uniform(), 4.0) * (rng.chance(0.5) ? 1 : -1);
    Mono click(frames(0.003));
    for (std::size_t i = 0; i < click.size(); ++i) click[i] = static_cast<float>(size * std::exp(-timeOf(i) / 0.0004));
    // Wrapping lets a click near the end carry on at the start of the loop.
    mixWrapped(crackles, click, at);
  }
  // Each cut uses two filters in series, which doubles its slope.
  Biquad hp1(Biquad::Kind::Highpass, c.lowHz, 0.7), hp2(Biquad::Kind::Highpass, c.lowHz, 0.7);
  Biquad lp1(Biquad::Kind::Lowpass, c.highHz, 0.7), lp2(Biquad::Kind::Lowpass, c.highHz, 0.7);
  Biquad speaker(Biquad::Kind::Peak, 1200, 1.2, 4);
  // Rounded to whole cycles so that the fading meets itself at the loop point: 30 s gives 3
  // cycles, or 0.1 Hz.
  const double fadeHz = std::max(1.0, std::round(len / 9)) / len;
  const double humHz = periodicHz(50, len);
  // The last half second passes through first, so at sample 0 the filters already hold the state
  // left by the loop's end.
  processCircular(x, frames(0.5), [&](double s, std::size_t i) {
    const double t = timeOf(i);
    const double fade = 1 - c.fading * (0.5 + 0.5 * std::sin(kTwoPi * fadeHz * t));
    double y = s * fade + c.hiss * rng.bipolar() + crackles[i];
    y = speaker.process(lp2.process(lp1.process(hp2.process(hp1.process(y)))));
    // The hum joins after the filters and the tanh, so neither the low cut nor the clipping
    // touches it.
    return std::tanh(1.2 * y) + c.hum * std::sin(kTwoPi * humHz * t);
  });
}

Mono wobbly(const Mono& x, double wowDepth, double wowHz, double slowDown, double endSpeed) {
  Mono out;
  out.reserve(x.size() + x.size() / 4);
  const double total = timeOf(x.size());
  double pos = 0;
  // Interpolation reads x[i + 1], so the loop stops before the last sample. Converting to double
  // before subtracting keeps an empty input from wrapping to a huge size.
  while (pos < static_cast<double>(x.size()) - 1) {
    const double t = pos / kRate;
    // Measured in input time: 0 until the last `slowDown` seconds, as smoothstep clamps, then
    // rising to 1 at the end.
    const double winding = slowDown > 0 ? smoothstep((t - (total - slowDown)) / slowDown) : 0;
    // With `endSpeed` 0.5, a half-finished wind-down plays at 0.75 of normal speed. The speed must
    // stay positive, or `pos` would stop advancing.
    const double speed = (1 + wowDepth * std::sin(kTwoPi * wowHz * t)) * (1 - (1 - endSpeed) * winding);
    const std::size_t i = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i);
    out.push_back(static_cast<float>(x[i] * (1 - frac) + x[i + 1] * frac));
    pos += speed;
  }
  return out;
}

}  // namespace pzq::sound
