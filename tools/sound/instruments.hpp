// Instruments and the radio's colour, for the song and the stations. Each note function
// returns the note alone, ringing out; the caller mixes it in at its onset.
#pragma once

#include "dsp.hpp"

namespace pzq::sound {

// A music-box tine: a cantilever's stretched partials (1, 6.27, 17.55) and a tiny pluck.
Mono musicBoxNote(double hz, double level, Rng& rng);
// A soft piano: stretched partials, darker and shorter in the treble.
Mono pianoNote(double hz, double seconds, double velocity, Rng& rng);
// A drawbar organ with a slow rotary shimmer and a key click.
Mono organNote(double hz, double seconds, double level);
// Karplus-Strong plucked string; `brightness` 0..1.
Mono pluckNote(double hz, double seconds, double level, double brightness, Rng& rng);
// A bowed string with vibrato (the waltz's fiddle).
Mono fiddleNote(double hz, double seconds, double level, Rng& rng);
// Two slightly detuned reeds (an accordion's musette).
Mono reedNote(double hz, double seconds, double level);
// A round low brass note for the waltz's "oom".
Mono tubaNote(double hz, double seconds, double level);
// A brush swept over a snare head.
Mono brushSwish(double seconds, double level, Rng& rng);

struct RadioColour {
  double lowHz = 300;
  double highHz = 3400;
  double hiss = 0.02;  // noise level against a signal peak of about 1
  double cracklesPerSecond = 3;
  double crackle = 0.15;  // loudest crackle
  double fading = 0.1;    // depth of the slow fading of the signal
  double hum = 0.004;     // 50 Hz mains hum
};

// Band-limits `x` like a small radio's speaker and adds hiss, crackle, hum and fading. It
// treats `x` as a loop (the slow modulations have whole cycles in its length), so a looping
// station stays seamless.
void radioColour(Mono& x, const RadioColour& c, Rng& rng);

// Plays `x` back at a speed that wanders (wow) and, over the last `slowDown` seconds, sinks
// to `endSpeed`: an old mechanism or record running down.
Mono wobbly(const Mono& x, double wowDepth, double wowHz, double slowDown, double endSpeed);

}  // namespace pzq::sound
