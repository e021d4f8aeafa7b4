#pragma once
// StepSFX_NPC: a character's footstep player, five levels below the character's node. The
// character's walking animations call NPCStepSFX at each footfall; one positional player sounds
// both feet, with the player's step files for the floor the character stands on (its `location`;
// the house and the takeaway sound "Solid"). Before the character has found its floor its
// location is "" and there is no file for it: that step is silent.
#include <string>

#include "gloam/audio/audio_stream_player_3d.h"

namespace pzq {

class StepSfxNpc : public gloam::AudioStreamPlayer3D {
  GLOAM_CLASS(StepSfxNpc, gloam::AudioStreamPlayer3D)

 public:
  static constexpr int kLevelsToCharacter = 5;

  StepSfxNpc() = default;

  int count = 0;
  std::string foot;

  void NPCStepSFX();

  void ready() override;

 private:
  std::string characterLocation() const;
};

}  // namespace pzq
