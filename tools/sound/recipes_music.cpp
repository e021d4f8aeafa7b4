// The song on the radios and the three radio stations. The stations loop (the radios start
// them at a "live" position that wraps), so their notes are mixed in circularly.
#include <cmath>

#include "instruments.hpp"
#include "recipes.hpp"
#include "voice.hpp"

namespace pzq::sound {
namespace {

struct Note {
  int midi;
  double beats;
};

// The chorus of the 1892 waltz "Daisy Bell", in C, one bar of three beats per row.
const std::vector<std::vector<Note>> kDaisyMelody{{{79, 3}},
                                                  {{76, 3}},
                                                  {{72, 3}},
                                                  {{67, 3}},
                                                  {{69, 1}, {71, 1}, {72, 1}},
                                                  {{69, 2}, {72, 1}},
                                                  {{67, 3}},
                                                  {{-1, 3}},
                                                  {{74, 3}},
                                                  {{79, 3}},
                                                  {{76, 3}},
                                                  {{72, 3}},
                                                  {{69, 1}, {71, 1}, {72, 1}},
                                                  {{74, 2}, {76, 1}},
                                                  {{74, 3}},
                                                  {{-1, 3}},
                                                  {{76, 1}, {77, 1}, {76, 1}},
                                                  {{74, 1}, {79, 2}},
                                                  {{76, 1}, {74, 2}},
                                                  {{72, 3}},
                                                  {{74, 1}, {76, 2}},
                                                  {{72, 1}, {69, 2}},
                                                  {{72, 1}, {69, 1}, {67, 1}},
                                                  {{67, 3}},
                                                  {{67, 1}, {72, 2}},
                                                  {{76, 1}, {74, 2}},
                                                  {{67, 1}, {72, 2}},
                                                  {{76, 1}, {74, 2}},
                                                  {{74, 1}, {76, 1}, {77, 1}},
                                                  {{79, 1}, {76, 1}, {72, 1}},
                                                  {{74, 2}, {67, 1}},
                                                  {{72, 3}}};
// Chord root per bar (MIDI, octave 3) and whether it is major.
const std::vector<int> kDaisyRoots{48, 48, 48, 48, 53, 53, 48, 48, 55, 55, 48, 48, 53, 55, 55, 55,
                                   48, 55, 55, 48, 55, 53, 53, 48, 48, 55, 48, 55, 55, 48, 55, 48};

// The song as an old music box with a few bent tines, heard on a crackling radio.
Sound daisyBell(Rng& rng) {
  const double beat = 0.57;
  const double bars = static_cast<double>(kDaisyMelody.size());
  Mono box(frames(bars * 3 * beat + 4.0), 0.0f);
  // Each tine keeps its own error: most a little off, two of them badly bent.
  double cents[128];
  for (double& c : cents) c = rng.range(-18, 18);
  cents[76] = -45;
  cents[69] = 38;
  auto pluck = [&](int midi, double at, double level) {
    const double jitter = rng.range(-0.018, 0.018);  // the pins on the drum are not quite even
    mixInto(box, musicBoxNote(midiHz(midi + cents[midi] / 100.0), level, rng), frames(std::max(0.0, at + jitter)));
  };
  for (std::size_t bar = 0; bar < kDaisyMelody.size(); ++bar) {
    const double start = (static_cast<double>(bar) * 3 + 0.5) * beat;
    double b = 0;
    for (const Note& n : kDaisyMelody[bar]) {
      if (n.midi > 0) pluck(n.midi, start + b * beat, 0.9);
      b += n.beats;
    }
    const int root = kDaisyRoots[bar];
    pluck(root, start, 0.55);
    for (double beatNo : {1.0, 2.0}) {
      pluck(root + 12 + 4, start + beatNo * beat, 0.28);
      pluck(root + 12 + 7, start + beatNo * beat, 0.25);
    }
  }
  // The spring runs down over the last bars.
  Mono played = wobbly(box, 0.004, 0.55, 9.0, 0.72);
  Mono room = withReverb(played, 0.5, 0.5, 0.2, 1.0);
  RadioColour radio;
  radio.hiss = 0.025;
  radio.cracklesPerSecond = 9;
  radio.crackle = 0.35;
  normalize(room, 0.8);
  radioColour(room, radio, rng);
  fadeOut(room, 1.5);
  normalize(room, 0.85);
  return mono(std::move(room));
}

const int kMajor7[] = {0, 4, 7, 11};
const int kMinor7[] = {0, 3, 7, 10};
const int kDominant7[] = {0, 4, 7, 10};

struct Chord {
  int root;
  const int* intervals;
};

// Station 1: late-night jazz. Organ pads, a walking bass, brushes, and a piano that
// noodles around the chord tones with a lazy swing.
Sound stationJazz(Rng& rng) {
  const double beat = 60.0 / 72;
  const std::vector<Chord> changes{{43, kMinor7}, {48, kDominant7}, {41, kMajor7}, {50, kDominant7}};
  const int bars = 20;
  Mono x(frames(bars * 4 * beat), 0.0f);
  int melody = 70;
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& ch = changes[bar % 4];
    const Chord& next = changes[(bar + 1) % 4];
    const double start = bar * 4 * beat;
    for (int k = 0; k < 4; ++k)
      mixWrapped(x, organNote(midiHz(ch.root + 12 + ch.intervals[k]), 4 * beat - 0.1, 0.05), frames(start));
    // Walking bass: root, two chord tones, then a half-step into the next root.
    const int walk[] = {ch.root, ch.root + ch.intervals[1], ch.root + ch.intervals[2],
                        next.root + (rng.chance(0.5) ? 1 : -1)};
    for (int k = 0; k < 4; ++k)
      mixWrapped(x, pluckNote(midiHz(walk[k] - 12), beat * 1.1, 0.5, 0.25, rng), frames(start + k * beat));
    for (int k : {1, 3}) mixWrapped(x, brushSwish(0.3, 0.12, rng), frames(start + k * beat - 0.1));
    // Piano: swung eighths, some left out, stepping towards chord tones.
    for (int e = 0; e < 8; ++e) {
      if (rng.chance(0.45)) continue;
      const double at = start + (e / 2) * beat + (e % 2 ? beat * 0.66 : 0);
      const int target = ch.root + 24 + ch.intervals[rng.below(4)];
      melody += std::clamp(target - melody, -3, 3) + rng.below(3) - 1;
      melody = std::clamp(melody, 62, 82);
      mixWrapped(x, pianoNote(midiHz(melody), beat * rng.range(0.4, 1.2), rng.range(0.35, 0.6), rng), frames(at));
    }
  }
  normalize(x, 0.8);
  RadioColour radio;
  radio.hiss = 0.015;
  radioColour(x, radio, rng);
  normalize(x, 0.85);
  return mono(std::move(x));
}

struct Segment {
  double start, length;
  Formants tract;
  double f0;
  bool voiced;
};

// One speaker's babble: phrases of consonant-vowel syllables with a falling intonation.
// Nothing in it is a word.
std::vector<Segment> babble(double from, double to, double f0, double tractScale, Rng& rng) {
  const Formants vowels[] = {kVowelA, kVowelE, kVowelI, kVowelO, kVowelU};
  std::vector<Segment> out;
  double t = from;
  while (t < to - 0.5) {
    const double phraseEnd = std::min(to - 0.3, t + rng.range(1.2, 3.2));
    const double phraseStart = t;
    while (t < phraseEnd) {
      const double decl = 1.15 - 0.3 * (t - phraseStart) / (phraseEnd - phraseStart);
      const double accent = rng.chance(0.25) ? 1.15 : 1.0;
      if (rng.chance(0.6)) {
        const double c = rng.range(0.03, 0.07);
        out.push_back({t, c, scaled(kVowelI, tractScale * rng.range(1.2, 1.8)), f0, false});
        t += c;
      }
      const double v = rng.range(0.08, 0.2);
      out.push_back({t, v, scaled(vowels[rng.below(5)], tractScale), f0 * decl * accent, true});
      t += v + rng.range(0.0, 0.04);
    }
    t += rng.range(0.25, 0.7);
  }
  return out;
}

Mono speak(const std::vector<Segment>& segments, double seconds, Rng& rng) {
  auto at = [&](double t) {
    VoiceFrame f;
    // Segments are in time order: find the one under t by bisection.
    auto it =
        std::upper_bound(segments.begin(), segments.end(), t, [](double v, const Segment& s) { return v < s.start; });
    if (it == segments.begin()) return f;
    const Segment& s = *(it - 1);
    const double u = t - s.start;
    if (u > s.length + 0.02) return f;
    f.tract = s.tract;
    f.f0 = s.f0 * (1 + 0.05 * std::sin(kPi * u / s.length));
    f.voiced = s.voiced ? window(u, s.length, 0.015, 0.02) : 0;
    f.breath = s.voiced ? 0.05 * f.voiced : 0.6 * window(u, s.length, 0.005, 0.01);
    return f;
  };
  return renderVoice(seconds, at, VoiceStyle{}, rng);
}

// Station 2: a late talk show, a man and a woman taking turns, unintelligible.
Sound stationTalk(Rng& rng) {
  const double len = 66.0;
  std::vector<Segment> host, guest;
  double t = 0.3;
  bool hostTurn = true;
  while (t < len - 2.5) {
    const double turn = std::min(len - 0.4, t + rng.range(3.0, 8.0));
    auto part = babble(t, turn, hostTurn ? 112 : 205, hostTurn ? 1.0 : 1.17, rng);
    (hostTurn ? host : guest).insert((hostTurn ? host : guest).end(), part.begin(), part.end());
    t = turn + rng.range(0.2, 0.5);
    hostTurn = !hostTurn;
  }
  Mono x = speak(host, len, rng);
  mixInto(x, speak(guest, len, rng), 0);
  normalize(x, 0.8);
  RadioColour radio;
  radio.hiss = 0.03;
  radio.cracklesPerSecond = 1;
  radio.fading = 0.25;
  radioColour(x, radio, rng);
  normalize(x, 0.85);
  return mono(std::move(x));
}

// Station 3: an old-time waltz in A minor from a worn record: oom-pah-pah under a fiddle.
Sound stationWaltz(Rng& rng) {
  const double beat = 60.0 / 160;
  const int roots[] = {45, 45, 50, 45, 52, 52, 45, 52};  // Am Am Dm Am E E Am E
  const bool minor[] = {true, true, true, true, false, false, true, false};
  const int bars = 56;
  Mono x(frames(bars * 3 * beat), 0.0f);
  // Two eight-bar tunes, played in the order A A B A B B A.
  std::vector<int> tunes[2];
  for (auto& tune : tunes) {
    int note = 69;
    for (int bar = 0; bar < 8; ++bar) {
      const int third = minor[bar] ? 3 : 4;
      const int tones[] = {roots[bar] + 24, roots[bar] + 24 + third, roots[bar] + 31, roots[bar] + 36};
      int pick = tones[0];
      for (int tone : tones)
        if (std::abs(tone - note) < std::abs(pick - note) && rng.chance(0.7)) pick = tone;
      note = pick;
      tune.push_back(note);
    }
  }
  const int order[] = {0, 0, 1, 0, 1, 1, 0};
  for (int bar = 0; bar < bars; ++bar) {
    const int b8 = bar % 8;
    const double start = bar * 3 * beat;
    const int root = roots[b8];
    const int third = minor[b8] ? 3 : 4;
    mixWrapped(x, tubaNote(midiHz(root - 12 + (bar % 2 ? 7 : 0)), beat * 0.9, 0.5), frames(start));
    for (int k = 1; k <= 2; ++k)
      for (int iv : {third, 7, 12})
        mixWrapped(x, reedNote(midiHz(root + 12 + iv), beat * 0.5, 0.06), frames(start + k * beat));
    const int note = tunes[order[bar / 8]][b8];
    if (b8 % 2 == 0 || rng.chance(0.3)) {
      mixWrapped(x, fiddleNote(midiHz(note), 3 * beat - 0.05, 0.22, rng), frames(start));
    } else {
      mixWrapped(x, fiddleNote(midiHz(note), beat * 0.9, 0.22, rng), frames(start));
      mixWrapped(x, fiddleNote(midiHz(note + (rng.chance(0.5) ? 2 : -1)), beat * 0.9, 0.2, rng), frames(start + beat));
      mixWrapped(x, fiddleNote(midiHz(note), beat * 0.9, 0.2, rng), frames(start + 2 * beat));
    }
  }
  normalize(x, 0.8);
  RadioColour record;
  record.lowHz = 380;
  record.highHz = 2900;
  record.hiss = 0.04;
  record.cracklesPerSecond = 14;
  record.crackle = 0.45;
  radioColour(x, record, rng);
  normalize(x, 0.85);
  return mono(std::move(x));
}

// Between stations: static, whistles gliding as the dial passes carriers, scraps of sound.
Sound radioTune(Rng& rng) {
  const double len = 1.8;
  Mono x(frames(len));
  Biquad band(Biquad::Kind::Bandpass, 1500, 0.8);
  const Curve whistle{{0, 2600}, {0.5, 700}, {0.75, 1900}, {1.3, 300}, {1.8, 200}};
  const Curve whistleLevel{{0, 0.0}, {0.2, 0.25}, {0.7, 0.1}, {0.9, 0.3}, {1.4, 0.05}, {1.8, 0}};
  double phase = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = timeOf(i);
    band.retune(900 + 700 * std::sin(kTwoPi * 1.3 * t), 0.8);
    phase += kTwoPi * whistle.at(t) / kRate;
    const double stat =
        band.process(rng.bipolar()) * (0.6 + 0.4 * std::sin(kTwoPi * 23 * t) * std::sin(kTwoPi * 3 * t));
    const double scrap = (t > 0.55 && t < 0.75) ? 0.3 * std::sin(kTwoPi * 220 * t) * std::sin(kTwoPi * 7 * t) : 0;
    x[i] = static_cast<float>((stat + whistleLevel.at(t) * std::sin(phase) + scrap) * window(t, len, 0.02, 0.15));
  }
  RadioColour radio;
  radio.cracklesPerSecond = 20;
  radio.crackle = 0.5;
  radioColour(x, radio, rng);
  fadeIn(x, 0.02);
  fadeOut(x, 0.15);
  normalize(x, 0.7);
  return mono(std::move(x));
}

}  // namespace

void addMusic(RecipeList& list) {
  list.push_back({"Audio/DaisyBell.mp3",
                  "\"Daisy Bell\" (1892) on a bent, running-down music box through a crackling radio", daisyBell});
  list.push_back({"Audio/radio_1.mp3",
                  "station 1: slow late-night jazz, organ, walking bass, brushes, piano; 67 s loop", stationJazz});
  list.push_back(
      {"Audio/radio_2.mp3", "station 2: unintelligible talk show, two voices taking turns; 66 s loop", stationTalk});
  list.push_back(
      {"Audio/radio_3.mp3", "station 3: old-time waltz in A minor from a crackly record; 63 s loop", stationWaltz});
  list.push_back({"Audio/radio_tune.ogg", "radio tuning: static, gliding whistles, a scrap of a station", radioTune});
}

}  // namespace pzq::sound
