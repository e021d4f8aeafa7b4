#pragma once
// MixerCommand: what the main loop tells the mixer thread. Plain data so that it travels through
// the lock-free queue by copy; a stream travels as a raw pointer that the main side keeps alive
// (see MixerControl) until the mixer has read past the command that drops it; so does the reader
// of a streamed sound, which only the mixer uses once the command is sent.
#include <cstdint>

namespace gloam {

struct AudioStream;
class StreamReader;

/// The per-voice values that the main loop may change while a voice plays.
struct VoiceParams {
  float gainLeft = 1.0f;  ///< linear, volume and positional attenuation together
  float gainRight = 1.0f;
  float pitch = 1.0f;  ///< playback speed factor; 2 plays an octave up in half the time
  int bus = 0;
  bool loop = false;
  bool paused = false;
};

struct MixerCommand {
  enum class Kind : std::uint8_t { Start, Stop, SetParams, SetBus, SetLowPass };

  Kind kind = Kind::Stop;
  int slot = 0;                         ///< voice slot, or bus index for SetBus
  std::uint32_t serial = 0;             ///< Start: the play's number, echoed in the voice report
  const AudioStream* stream = nullptr;  ///< Start
  StreamReader* reader = nullptr;       ///< Start, for a streamed sound: the play's own reader
  double from = 0.0;                    ///< Start: seconds into the stream
  VoiceParams params;                   ///< Start, SetParams
  float gain = 1.0f;                    ///< SetBus: linear
  bool flag = false;                    ///< SetBus: mute; SetLowPass: enabled
  float cutoff = 0.0f;                  ///< SetLowPass: Hz
};

}  // namespace gloam
