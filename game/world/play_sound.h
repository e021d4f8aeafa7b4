#pragma once
// playSound: a positional sound player of a door or a story object.
// - Doors: the door animations call playSfx (the opening, closing or burst sound, chosen by the
//   playing speed of the door's animation: 1, -1 or 3) and sound (a sound for one direction of a
//   prop's movement). A player named with "DoubleSFX" sits under the node that holds a double door
//   and listens to its leaves' animation; it rings its child `Bell`, the shop bell, at every
//   movement. Phone-booth doors ("Booth" in the body's name) sound like the booth, more quietly.
// - The story: the bus's playSound(key, file, pitch, volume) reaches the players whose names hold
//   the key: a key holding "STOP" only stops them; otherwise they play from the start, with the
//   named file under "Audio/" if one is given. A player named with "ONCE" serves the story only.
#include <string>

#include "gloam/audio/audio_stream_player_3d.h"

namespace gloam {
class AnimationPlayer;
}

namespace pzq {

class PlaySound : public gloam::AudioStreamPlayer3D {
  GLOAM_CLASS(PlaySound, gloam::AudioStreamPlayer3D)

 public:
  static constexpr float kDoorDb = -10.0f;
  static constexpr float kBoothDb = -15.0f;

  PlaySound() = default;

  /// The pitch scale as the node entered the tree; each door sound starts from it.
  float oldPitch = 1.0f;

  void playSfx();
  /// Plays "Audio/<audio>.ogg" at `pitch` and `volume` dB when the door's animation plays at `speed`.
  void sound(const std::string& audio, double speed, double pitch, double volume);
  void playOnce(const std::string& key, const std::string& file, double pitch, double volume);

  void ready() override;

 private:
  gloam::AnimationPlayer* doorAnimation() const;
  void ringBell();
};

}  // namespace pzq
