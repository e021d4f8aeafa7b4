#pragma once
// StepSFX: one of the player's two footstep players, whose names end in "L" and "R". Both hear
// every stepsSFX ("playerStep_" + the floor's location name), count it and take turns: odd steps
// sound on "L", even on "R", each at a slightly varied pitch. The house and the takeaway sound
// alike ("Solid"); every other floor area has its own pair of files under "Audio/Steps/".
#include <string>

#include "gloam/audio/audio_stream_player.h"

namespace pzq {

/// "playerStep_House..." and "playerStep_Takeaway..." become "playerStep_Solid"; others stay.
std::string stepSoundId(const std::string& id);
/// "R" for an even step count, "L" for an odd one.
inline const char* footOf(int count) { return count % 2 == 0 ? "R" : "L"; }

class StepSfx : public gloam::AudioStreamPlayer {
  GLOAM_CLASS(StepSfx, gloam::AudioStreamPlayer)

 public:
  static constexpr double kPitchSpread = 0.2;

  StepSfx() = default;

  int count = 0;
  std::string foot;

  void playerStepSFX(const std::string& id);

  void ready() override;
};

}  // namespace pzq
