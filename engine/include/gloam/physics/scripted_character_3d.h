#pragma once
// ScriptedCharacter3D: a character body that walks by itself at walkVelocity each physics tick,
// with gravity, so development scenes and automation scripts can move it with `set`.
#include "gloam/physics/character_body_3d.h"

namespace gloam {

class ScriptedCharacter3D : public CharacterBody3D {
  GLOAM_CLASS(ScriptedCharacter3D, CharacterBody3D)

 public:
  ScriptedCharacter3D();

  Vec3 walkVelocity{0.0f};  ///< m/s, horizontal part used; world space
  float gravity = 20.0f;    ///< m/s², downward while off the floor

  void physicsProcess(double delta) override;
};

}  // namespace gloam
