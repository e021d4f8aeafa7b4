#pragma once
// CharacterBody3D: a body moved by code. moveAndSlide() moves it by velocity × tick length,
// sliding along walls and slopes, climbing steps up to maxStepHeight and keeping to the floor
// when walking down slopes and stairs. Its first convex shape (usually a capsule) is swept.
// Up is +Y. Call moveAndSlide() from a physics hook, once per tick.
#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {

class CharacterBody3D : public CollisionObject3D {
  GLOAM_CLASS(CharacterBody3D, CollisionObject3D)

 public:
  CharacterBody3D() = default;
  Kind kind() const override { return Kind::Character; }

  Vec3 velocity{0.0f};           ///< m/s; moveAndSlide removes the parts that ran into surfaces
  float floorMaxAngle = 45.0f;   ///< degrees: steeper surfaces are walls
  float maxStepHeight = 0.35f;   ///< metres: ledges up to this high are climbed
  float floorSnapLength = 0.4f;  ///< metres: how far the body follows the floor down per move

  /// Moves by velocity over one physics tick; returns true if it touched anything.
  bool moveAndSlide();
  bool isOnFloor() const { return onFloor_; }
  bool isOnWall() const { return onWall_; }
  bool isOnCeiling() const { return onCeiling_; }
  Vec3 floorNormal() const { return floorNormal_; }
  /// The body stood on after the last move (its name tells the floor area), or nullptr.
  CollisionObject3D* floorCollider() const;
  /// Node-typed form of floorCollider for calls by name.
  Node* getFloorCollider() const;

 private:
  friend class CharacterMover;
  bool onFloor_ = false;
  bool onWall_ = false;
  bool onCeiling_ = false;
  Vec3 floorNormal_{0.0f, 1.0f, 0.0f};
  NodeRef<CollisionObject3D> floor_;
};

}  // namespace gloam
