/*
 * Publishes a character's movement settings and contact results through its class info, and runs
 * its movement. Each move builds a short-lived CharacterMover, which reads the body's velocity and
 * writes back its position, velocity, floor and contact flags.
 */
#include "gloam/physics/character_body_3d.h"

#include "character_mover.h"
#include "gloam/core/class_info.h"
#include "gloam/physics/physics_world.h"

namespace gloam {

const ClassInfo& CharacterBody3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<CharacterBody3D>("CharacterBody3D", &CollisionObject3D::staticClassInfo())
          .field("velocity", &CharacterBody3D::velocity)
          .field("floorMaxAngle", &CharacterBody3D::floorMaxAngle)
          .field("maxStepHeight", &CharacterBody3D::maxStepHeight)
          .field("floorSnapLength", &CharacterBody3D::floorSnapLength)
          .readOnly("onFloor", &CharacterBody3D::isOnFloor)
          .readOnly("floorColliderName",
                    [](const CharacterBody3D& b) { return b.floor_ ? b.floor_->name() : std::string(); })
          .method("moveAndSlide", &CharacterBody3D::moveAndSlide)
          .method("isOnFloor", &CharacterBody3D::isOnFloor)
          .method("isOnWall", &CharacterBody3D::isOnWall)
          .method("isOnCeiling", &CharacterBody3D::isOnCeiling)
          .method("getFloorCollider", &CharacterBody3D::getFloorCollider)
          .build();
  return info;
}

bool CharacterBody3D::moveAndSlide() {
  PhysicsWorld* physics = world();
  // Without a physics world the body stays put and keeps the floor and flags of its last move.
  if (!physics) return false;
  // Must come before the mover is built: its constructor keeps the raw physicsObject() pointer,
  // which a later replacement would leave dangling.
  physics->flush();
  CharacterMover mover(*this, *physics);
  return mover.move();
}

// Null after a move that found no floor, since every move clears floor_ first.
CollisionObject3D* CharacterBody3D::floorCollider() const { return floor_.get(); }

Node* CharacterBody3D::getFloorCollider() const { return floor_.get(); }

}  // namespace gloam
