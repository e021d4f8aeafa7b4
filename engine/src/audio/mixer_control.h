#pragma once
// MixerControl: the main loop's end of the link to the Mixer. It hands out voice slots, sends
// commands through the mixer's queue (holding back any that do not fit until the next frame), and
// keeps every stream (and streamed sound's reader) that a command names alive until the mixer is
// done with that command, so nothing is ever freed on the audio thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "mixer.h"
#include "stream_reader.h"

namespace gloam {

class MixerControl {
 public:
  explicit MixerControl(Mixer& mixer);

  /// A free voice slot, or -1 when all Mixer::kVoiceCapacity are taken.
  int acquireVoice();
  /// Stops the slot's voice and gives the slot back.
  void releaseVoice(int slot);

  /// Plays `stream` on `slot` from `from` seconds, a streamed one through `reader` (opened at that
  /// place); returns the serial that its reports carry.
  std::uint32_t start(int slot, std::shared_ptr<const AudioStream> stream, double from, const VoiceParams& params,
                      std::unique_ptr<StreamReader> reader = nullptr);
  void stop(int slot);
  void setParams(int slot, const VoiceParams& params);
  void setBus(int bus, float gain, bool mute);
  void setLowPass(bool enabled, float cutoff);

  VoiceReport report(int slot) const { return mixer_.report(slot); }
  /// Once per frame: resends held-back commands and drops streams the mixer has finished with.
  void flush();

 private:
  // What a voice plays: the shared sound, and a streamed sound's reader of this play.
  struct Playing {
    std::shared_ptr<const AudioStream> stream;
    std::unique_ptr<StreamReader> reader;
  };
  struct Retired {
    Playing playing;
    std::uint64_t afterCommand;  // safe to drop once the mixer has done this many commands
  };

  void send(const MixerCommand& command);
  void retire(Playing playing);

  Mixer& mixer_;
  std::deque<int> freeSlots_;  // oldest released first, so a voice fading out is not cut short
  std::vector<Playing> slotSounds_;
  std::deque<MixerCommand> heldBack_;
  std::deque<Retired> retired_;
  std::uint64_t commandsSent_ = 0;  // counting held-back ones, in the order the mixer will see them
  std::uint32_t nextSerial_ = 1;
};

}  // namespace gloam
