/*
 * Turns the bus's step events into footstep sounds. Two nodes each count the event, and the one
 * whose name ends in the current foot sets its pitch and stream and plays.
 */
#include "game/world/step_sfx.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

std::string stepSoundId(const std::string& id) {
  return nameHasKey(id, "House") || nameHasKey(id, "Takeaway") ? "playerStep_Solid" : id;
}

const gloam::ClassInfo& StepSfx::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<StepSfx>("StepSFX", &gloam::AudioStreamPlayer::staticClassInfo(), false)
          .field("count", &StepSfx::count)
          .field("foot", &StepSfx::foot)
          .method("playerStepSFX", &StepSfx::playerStepSFX)
          .build();
  return info;
}

void StepSfx::ready() {
  count = 0;
  foot.clear();
  signalBus(*this).stepsSFX.connect(this, &StepSfx::playerStepSFX);
}

void StepSfx::playerStepSFX(const std::string& id) {
  ++count;
  foot = footOf(count);
  // Counting comes before this return, so the silent player stays in step with the other. back()
  // needs a non-empty name.
  if (name().empty() || name().back() != foot[0]) return;
  setPitchScale(static_cast<float>(1.0 + tree()->random().real(-kPitchSpread, kPitchSpread)));
  // "playerStep_House" on step 3 gives "Audio/Steps/playerStep_SolidL.ogg".
  setStream("Audio/Steps/" + stepSoundId(id) + foot + ".ogg");
  play();
}

}  // namespace pzq
