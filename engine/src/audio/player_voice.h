#pragma once
// PlayerVoice: what the plain and the positional sound player share: the sound, bus, volume,
// pitch and loop settings, and the play state as the main loop sees it. It holds a voice slot of
// the mixer while it plays; the AudioServer calls sync() before each mix and collect() after it.
// Main loop only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gloam/audio/audio_stream.h"
#include "gloam/scene/service_link.h"
#include "gloam/scene/signal.h"
#include "mixer_command.h"
#include "positional_gain.h"

namespace gloam {

class AudioServer;
class Camera3D;
class Node;
class SceneTree;

class PlayerVoice {
 public:
  /// The ear gains of a positional player for a listener (nullptr: no current camera).
  using Spatializer = std::function<StereoGain(const Camera3D* listener)>;

  PlayerVoice(Node& owner, Signal<>& finished);
  ~PlayerVoice();
  PlayerVoice(const PlayerVoice&) = delete;
  PlayerVoice& operator=(const PlayerVoice&) = delete;

  const std::string& stream() const { return streamName_; }
  /// Stops any play and takes the sound of a resource name ("" for none). Loads at once inside
  /// the tree, else on entering it. False for a malformed name or a file that does not load
  /// (reported on the console; the player is then silent).
  bool setStream(std::string name);
  const std::string& bus() const { return busName_; }
  /// "" (the default) is the master bus. Inside the tree a name that is not one of the server's
  /// buses is refused (false, no change); outside it the name is kept and looked up on entering,
  /// where an unknown one is reported and the master plays it.
  bool setBus(std::string name);
  float volumeDb = 0.0f;
  float pitchScale() const { return pitchScale_; }
  /// Clamped to 1/64..16; a non-finite value counts as 1.
  void setPitchScale(float scale);
  bool autoplay = false;
  bool loop = false;
  void setSpatializer(Spatializer spatializer) { spatializer_ = std::move(spatializer); }

  void play(double fromSeconds);
  void stop();
  void seek(double seconds);
  bool playing() const { return playing_; }
  double position() const { return playing_ ? position_ : 0.0; }
  double streamLength() const { return sound_ ? sound_->length() : 0.0; }

  void enterTree();
  void exitTree();

  /// The owner's tree, for the link with the AudioServer.
  SceneTree* tree() const;

  // For the AudioServer.
  void sync();
  /// True when the play ended in the mix just done (the caller then emits finished()).
  bool collect();
  void emitFinished() { finished_.emit(); }
  Node& owner() const { return owner_; }

 private:
  bool loadSound();
  /// The index of a bus name on the server; -1 for none of its buses.
  int busIndexOf(const std::string& name) const;
  void releaseSlot();
  VoiceParams currentParams() const;
  bool sameAsSent(const VoiceParams& params) const;
  void report(const std::string& message) const;

  Node& owner_;
  Signal<>& finished_;
  ServiceLink<AudioServer> server_;
  Spatializer spatializer_;
  std::string streamName_;
  std::shared_ptr<const AudioStream> sound_;
  std::string busName_;
  int busIndex_ = 0;
  float pitchScale_ = 1.0f;

  int slot_ = -1;
  std::uint32_t serial_ = 0;
  bool playing_ = false;
  bool playOnEnter_ = false;
  double enterFrom_ = 0.0;
  double position_ = 0.0;  // seconds, as last reported
  VoiceParams sent_;
};

}  // namespace gloam
