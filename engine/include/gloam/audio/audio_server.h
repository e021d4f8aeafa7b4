#pragma once
// AudioServer: the game's sound mixer, a tree service (tree()->service<AudioServer>()). Its buses
// come from the game's data (audio_buses.yaml in the resource root): the first is the master,
// which plays to the speakers and may have a low-pass filter (off until switched on); every other
// feeds one before it; each has a volume in dB and a mute. Sound players register with it
// when they enter the tree. Mixing happens at 48 kHz stereo, on the SDL audio device's thread
// when there is one, otherwise on the game's clock (each frame() mixes exactly delta seconds),
// with the output kept in capture() for tests. Everything here is called on the main loop.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/audio/audio_capture.h"
#include "gloam/audio/stream_cache.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class Console;
class Mixer;
class MixerControl;
class PlayerVoice;
class SdlAudioDevice;
struct PendingDevice;

class AudioServer : public TreeService {
 public:
  static constexpr int kMixRate = 48000;
  static constexpr double kDefaultCaptureSeconds = 10.0;

  enum class Output { Device, Clocked };

  /// With `useDevice` the SDL audio device is opened on a thread of its own (falling back to
  /// SDL's dummy driver, then to the game's clock), so the first frames do not wait for it; until
  /// it is there the mixer runs on the game's clock, and every sound keeps its place when the
  /// device takes over. Without `useDevice` the mixer runs on the game's clock. Messages go to
  /// `console`, which must outlive the server. The buses are read from the resource root's
  /// audio_buses.yaml; a fault there is kept in busLayoutError() and leaves one unnamed master.
  AudioServer(std::filesystem::path resourceRoot, Console& console, bool useDevice);
  ~AudioServer() override;

  Output output() const { return output_; }
  /// "clock", or "sdl:" and the SDL driver's name ("sdl:pulseaudio", "sdl:dummy").
  /// While a device is being opened: "clock".
  const std::string& outputName() const { return outputName_; }

  // Buses, by index in the order of the data; 0 is the master.
  int busCount() const { return static_cast<int>(buses_.size()); }
  /// -1 for an unknown name.
  int busIndex(std::string_view name) const;
  std::string_view busName(int bus) const;
  /// Every bus name, in order ("Master, SFX, BGM"), for messages.
  std::string busNameList() const;
  /// "audio_buses.yaml: bus 2: why" when the file was there but could not be used; else empty.
  const std::string& busLayoutError() const { return busLayoutError_; }
  void setBusVolumeDb(int bus, float db);
  float busVolumeDb(int bus) const;
  void setBusMute(int bus, bool mute);
  bool isBusMute(int bus) const;
  /// Effects in processing order; only a master with a low-pass filter has one, at index 0.
  int busEffectCount(int bus) const;
  bool busEffectEnabled(int bus, int effect) const;
  void setBusEffectEnabled(int bus, int effect, bool enabled);
  /// The master's low-pass cutoff in Hz (as the data sets it; below 1 Hz nothing passes).
  float lowPassCutoff() const { return lowPassCutoff_; }
  /// The cutoff the data gives the filter, where it starts (0 without a filter).
  float lowPassOpenCutoff() const { return lowPassOpenCutoff_; }
  void setLowPassCutoff(float hz);

  /// Decoded sounds by resource name, shared by all players.
  StreamCache& streams() { return streams_; }
  /// The mixed output in clocked mode (empty with a device, or while nobody listens).
  AudioCapture& capture() { return capture_; }
  /// Whether the mixer on the game's clock makes sound (on from the start). Off, as for a headless
  /// game, every play still moves on, reports its position and finishes on the game's clock as
  /// when heard, but nothing is rendered or captured. A device always makes sound.
  bool listening() const { return listening_; }
  void setListening(bool on) { listening_ = on; }
  Console& console() { return console_; }

  /// Moves players' changes to the mixer, mixes (clocked mode), then reads positions back and
  /// announces finished plays.
  void frame(double delta) override;

  // For the sound players of this module.
  MixerControl& control() { return *control_; }
  /// Players join as they enter the tree and leave as they exit it (through a ServiceLink).
  void add(PlayerVoice* player);
  void remove(const PlayerVoice* player);

 private:
  bool checkBus(int bus, std::string_view what) const;
  void sendBus(int bus);
  void sendLowPass();
  void mixOnClock(double delta);
  void startDevice();
  /// Takes the device over once it is open; `wait` blocks until then.
  void adoptDevice(bool wait);

  struct BusState {
    std::string name;
    int parent = -1;
    float volumeDb = 0.0f;
    bool mute = false;
  };

  Console& console_;
  StreamCache streams_;
  AudioCapture capture_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<MixerControl> control_;
  std::unique_ptr<SdlAudioDevice> device_;
  std::unique_ptr<PendingDevice> pending_;  // being opened on its own thread
  Output output_ = Output::Clocked;
  std::string outputName_ = "clock";
  std::vector<BusState> buses_;
  std::string busLayoutError_;
  bool hasLowPass_ = false;
  bool lowPassEnabled_ = false;
  float lowPassCutoff_ = 0.0f;
  float lowPassOpenCutoff_ = 0.0f;
  std::vector<PlayerVoice*> players_;
  std::vector<float> clockBuffer_;
  double clockRemainder_ = 0.0;
  bool listening_ = true;
};

}  // namespace gloam
