/*
 * Synthesizes a voice sample by sample: a phase counter drives a glottal pulse, its slope is mixed
 * with filtered noise, and the sum runs through four resonators in series. The caller's function
 * supplies pitch, levels and formants over time.
 */
#include "voice.hpp"

namespace pzq::sound {

Formants blend(const Formants& a, const Formants& b, double x) {
  Formants f{};
  for (std::size_t k = 0; k < 4; ++k) {
    f.hz[k] = a.hz[k] + (b.hz[k] - a.hz[k]) * x;
    f.bandwidth[k] = a.bandwidth[k] + (b.bandwidth[k] - a.bandwidth[k]) * x;
  }
  return f;
}

// Bandwidths stay as they are; only the centre frequencies move.
Formants scaled(const Formants& f, double factor) {
  Formants out = f;
  for (double& hz : out.hz) hz *= factor;
  return out;
}

namespace {

// Rosenberg's glottal flow pulse over one period, phase in [0, 1).
double glottalFlow(double phase, double openQuotient) {
  // With an open quotient of 0.6, flow climbs to 1 at phase 0.396, falls to 0 at 0.6 and stays
  // there until the wrap.
  const double rise = openQuotient * 0.66;
  if (phase < rise) return 0.5 - 0.5 * std::cos(kPi * phase / rise);
  if (phase < openQuotient) return std::cos(0.5 * kPi * (phase - rise) / (openQuotient - rise));
  return 0;
}

}  // namespace

Mono renderVoice(double seconds, const std::function<VoiceFrame(double)>& at, const VoiceStyle& style, Rng& rng) {
  Mono out(frames(seconds));
  std::array<Resonator, 4> tract{Resonator(700, 90), Resonator(1100, 110), Resonator(2400, 170), Resonator(3400, 250)};
  Biquad breathColour(Biquad::Kind::Highpass, 400, 0.7);
  double phase = 0, lastFlow = 0, periodScale = 1, pulseLevel = 1;
  bool oddPulse = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const VoiceFrame f = at(timeOf(i));
    // Retune the tract every 32 samples: smooth enough for speech, far cheaper.
    if (i % 32 == 0)
      for (std::size_t k = 0; k < 4; ++k) tract[k].retune(f.tract.hz[k], f.tract.bandwidth[k]);
    phase += f.f0 * periodScale / kRate;
    if (phase >= 1) {
      phase -= 1;
      // Drawn once per pulse and held until the next wrap. It multiplies pitch, so 1.01 shortens
      // the period.
      periodScale = 1 + style.jitter * rng.bipolar();
      oddPulse = !oddPulse;
      pulseLevel = (1 + style.shimmer * rng.bipolar()) * (oddPulse ? 1 - style.fry : 1.0);
    }
    // The slope grows with pitch, so source divides by f0 to hold its level; f0 must therefore be
    // nonzero even in unvoiced frames.
    const double flow = glottalFlow(phase, style.openQuotient);
    // The lips radiate the flow's derivative; breath noise is strongest while the glottis is open.
    const double source = (flow - lastFlow) * kRate / (f.f0 * 6) * pulseLevel * f.voiced;
    lastFlow = flow;
    const double breath = breathColour.process(rng.bipolar()) * f.breath * (0.4 + 0.6 * flow);
    double s = source + breath;
    for (Resonator& r : tract) s = r.process(s);
    out[i] = static_cast<float>(s);
  }
  return out;
}

}  // namespace pzq::sound
