#pragma once
// AudioStreamPlayer: a sound player that is not placed in space (music, the HUD's typing sound,
// the player's own footsteps). It plays its `stream`, a resource name such as "Audio/text.ogg",
// on a bus at a volume in dB and a pitch factor. A pausable player pauses with the tree and
// resumes where it was; one whose process mode is Always keeps playing.
// Game components may derive from it; one that overrides enterTree or exitTree calls the base.
#include <memory>
#include <string>

#include "gloam/scene/node.h"
#include "gloam/scene/signal.h"

namespace gloam {

class PlayerVoice;

class AudioStreamPlayer : public Node {
  GLOAM_CLASS(AudioStreamPlayer, Node)

 public:
  AudioStreamPlayer();
  ~AudioStreamPlayer() override;

  /// The resource name of the sound ("" for none). Setting it stops the player and loads the file
  /// through the server's cache; false (and a console line) when it does not load.
  const std::string& stream() const;
  bool setStream(std::string name);
  /// One of the buses of the game's data ("SFX"); "" (the default) is the master. Inside the tree
  /// an unknown name is refused (false, no change); outside it the name is looked up on entering.
  const std::string& bus() const;
  bool setBus(std::string name);
  /// dB; 0 plays the file as it is, -20 at a tenth of its amplitude.
  float volumeDb() const;
  void setVolumeDb(float db);
  /// Playback speed: 2 plays an octave up in half the time. 1/64..16.
  float pitchScale() const;
  void setPitchScale(float scale);
  /// Starts playing when the node enters the tree.
  bool autoplay() const;
  void setAutoplay(bool on);
  /// Starts over at the end instead of finishing.
  bool loop() const;
  void setLoop(bool on);

  /// Plays from `fromPosition` seconds (restarting if it was playing; a looping sound starts at
  /// the remainder by its length). Outside the tree it starts on entering; without a sound it
  /// does nothing.
  void play(double fromPosition = 0.0);
  void stop();
  /// Jumps to `position` seconds if playing.
  void seek(double position);
  bool playing() const;
  /// Seconds into the sound as last mixed; 0 when not playing.
  double getPlaybackPosition() const;
  /// Seconds at pitch 1; 0 without a sound.
  double streamLength() const;

  /// Emitted once the sound has played to its end (not on stop, never while looping).
  Signal<> finished;

  void enterTree() override;
  void exitTree() override;

 private:
  std::unique_ptr<PlayerVoice> voice_;
};

}  // namespace gloam
