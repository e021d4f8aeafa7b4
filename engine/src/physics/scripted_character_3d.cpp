/*
 * Moves a character by a script-set horizontal velocity plus gravity: each physics tick rebuilds
 * velocity and hands it to moveAndSlide.
 */
#include "gloam/physics/scripted_character_3d.h"

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& ScriptedCharacter3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ScriptedCharacter3D>("ScriptedCharacter3D", &CharacterBody3D::staticClassInfo())
          .field("walkVelocity", &ScriptedCharacter3D::walkVelocity)
          .field("gravity", &ScriptedCharacter3D::gravity)
          .build();
  return info;
}

ScriptedCharacter3D::ScriptedCharacter3D() { setPhysicsProcessing(true); }

void ScriptedCharacter3D::physicsProcess(double delta) {
  // The fall restarts at 0 on the floor and builds up in the air: with gravity 10 and delta 0.1,
  // -1 becomes -2.
  const float fall = isOnFloor() ? 0.0f : velocity.y - gravity * static_cast<float>(delta);
  velocity = Vec3(walkVelocity.x, fall, walkVelocity.z);
  moveAndSlide();
}

}  // namespace gloam
