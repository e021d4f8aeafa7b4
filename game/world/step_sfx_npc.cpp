/*
 * Plays a character's footsteps when its animations call in. Each call looks up the character's
 * location, advances the foot, then builds the same file names as the player's steps through
 * stepSoundId and footOf.
 */
#include "game/world/step_sfx_npc.h"

#include "game/world/step_sfx.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& StepSfxNpc::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<StepSfxNpc>("StepSFX_NPC", &gloam::AudioStreamPlayer3D::staticClassInfo(), false)
          .field("count", &StepSfxNpc::count)
          .field("foot", &StepSfxNpc::foot)
          .method("NPCStepSFX", &StepSfxNpc::NPCStepSFX)
          .build();
  return info;
}

void StepSfxNpc::ready() {
  count = 0;
  foot.clear();
}

void StepSfxNpc::NPCStepSFX() {
  const std::string location = characterLocation();
  // Counted before the location is tested, so a silent step still changes the foot.
  ++count;
  foot = footOf(count);
  if (location.empty()) return;
  setPitchScale(static_cast<float>(1.0 + tree()->random().real(-StepSfx::kPitchSpread, StepSfx::kPitchSpread)));
  setStream("Audio/Steps/" + stepSoundId("playerStep_" + location) + foot + ".ogg");
  play();
}

std::string StepSfxNpc::characterLocation() const {
  const Node* character = this;
  // Stops early at the root, leaving character null; that reads as an empty location below.
  for (int i = 0; i < kLevelsToCharacter && character; ++i) character = character->parent();
  gloam::Variant location;
  if (!character || !gloam::getProperty(*character, "location", location)) return "";
  return location.asString();
}

}  // namespace pzq
