#pragma once
// CharacterMover: one move-and-slide of a CharacterBody3D against the world, by convex sweeps of
// the body's first convex shape. Keeps a small gap (kSkin) from surfaces so the next sweep starts
// clear of them.
#include <optional>

#include "bullet_world.h"
#include "gloam/physics/character_body_3d.h"

namespace gloam {

class PhysicsWorld;

class CharacterMover {
 public:
  static constexpr float kSkin = 0.01f;  ///< metres kept between the body and surfaces
  static constexpr int kMaxSlides = 4;
  static constexpr float kStepProbe = 0.4f;  ///< metres a step-up looks across for the step's top

  CharacterMover(CharacterBody3D& body, PhysicsWorld& world);
  /// Returns true if the body touched anything.
  bool move();

 private:
  /// Moves by velocity × tick, sliding off what it hits; velocity loses the parts that hit.
  void slide(btVector3& velocity, bool wasOnFloor);
  std::optional<QueryHit> sweep(const btVector3& motion, float minNormalY) const;
  btVector3 roundShapeNormal(const QueryHit& hit, const btVector3& center, const btMatrix3x3& basis) const;
  /// Moves as far as the way is clear (less the skin); returns the hit that stopped it, if any.
  /// With `floorsOnly`, only floors stop it (the landing of a step or a snap).
  std::optional<QueryHit> advance(const btVector3& motion, bool floorsOnly = false);
  bool isFloor(const btVector3& normal) const;
  bool isCeiling(const btVector3& normal) const;
  void recover();
  bool stepUp(const btVector3& horizontal);
  void snapDown(float distance);
  void slideOffFloor(btVector3& remaining, btVector3& velocity, const btVector3& normal);
  void slideOffWall(btVector3& remaining, btVector3& velocity, const btVector3& normal, bool grounded);
  void setFloor(const QueryHit& hit);
  void commit();

  CharacterBody3D& body_;
  BulletWorld& bullet_;
  PhysicsObject* record_;
  btTransform transform_;
  QueryFilter filter_;
  float tickLength_;
  float cosFloor_;
  bool touched_ = false;
};

}  // namespace gloam
