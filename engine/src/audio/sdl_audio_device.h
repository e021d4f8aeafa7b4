#pragma once
// SdlAudioDevice: the sound card, through SDL2. Its callback runs on SDL's audio thread and only
// calls Mixer::mix. When no real device opens (a machine with no sound card: SDL picks ALSA,
// initialises and then fails to open one), it falls back to SDL's "dummy" driver so the mixer
// keeps running at the real rate. Opening may run on a thread of its own: it starts SDL's audio
// driver by itself, apart from the subsystems the window's thread starts, and the device stays
// paused, so the mixer is not touched until start().
#include <memory>
#include <string>

namespace gloam {

class Mixer;

class SdlAudioDevice {
 public:
  /// Opens a paused 48 kHz stereo float device for `mixer`; nullptr with `error` when even the
  /// dummy driver fails. `notes` gets a line for a fallback that was taken.
  static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, std::string& notes, std::string& error);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Unpauses: from now on the device's thread mixes.
  void start();
  /// The SDL driver in use ("pulseaudio", "alsa", "dummy").
  const std::string& driver() const { return driver_; }

 private:
  SdlAudioDevice(unsigned device, std::string driver) : device_(device), driver_(std::move(driver)) {}

  unsigned device_;
  std::string driver_;
};

}  // namespace gloam
