#pragma once
// VehicleBody3D: a rigid car body on raycast wheels (its VehicleWheel3D children, usually four).
// Its forward axis is its own +Z; steering is in radians, positive turns left.
//
// Units: engineForce in newtons on each traction wheel (about 1000 for a small car); brake in
// units of 0.5 m/s² of deceleration of the whole body (1 lets it roll out slowly, 10 is a full
// stop, 15 holds it); the brake of a wheel is ignored while that wheel gets engine force.
#include <vector>

#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/signal.h"

namespace gloam {

class VehicleWheel3D;

class VehicleBody3D : public CollisionObject3D {
  GLOAM_CLASS(VehicleBody3D, CollisionObject3D)

 public:
  static constexpr float kBrakeDecelerationPerUnit = 0.5f;  ///< m/s² per brake unit

  VehicleBody3D();
  ~VehicleBody3D() override;
  Kind kind() const override { return Kind::Vehicle; }

  float mass = 1000.0f;         ///< kg
  float engineForce = 0.0f;     ///< newtons per traction wheel; negative drives backwards
  float brake = 0.0f;           ///< brake units on every wheel
  float steering = 0.0f;        ///< radians on every steering wheel; positive steers left
  float drag = 4.0f;            ///< air drag, N per (m/s)²; with 2 × 433 N it tops out near 15 m/s
  float angularDamping = 0.3f;  ///< 0..1 per second-ish; calms wobble after bumps
  /// A body left alone at rest (below Bullet's sleeping speeds for its deactivation time, 2 s)
  /// may sleep: it is not stepped and its wheels cast no rays until a change of its controls, a
  /// velocity or move we give it, gravity, or a body touching it wakes it. Off while driven.
  bool canSleep = true;

  /// m/s, world space: how fast the body moved in the last physics step.
  Vec3 linearVelocity() const;
  void setLinearVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  ///< radians/s, world space
  void setAngularVelocity(Vec3 velocity);
  float speed() const { return glm::length(linearVelocity()); }
  /// Speed along the body's +Z axis: negative while rolling backwards.
  float forwardSpeed() const;
  /// Asleep at rest (see canSleep): not moving, its wheels resting where they were.
  bool sleeping() const;

  const std::vector<NodeRef<VehicleWheel3D>>& wheels() const { return wheels_; }

  /// Another body started or stopped touching the chassis (kerbs, walls, other bodies).
  Signal<Node*> bodyEntered;
  Signal<Node*> bodyExited;

  // Internal, called by the physics world.
  void setWheels(std::vector<NodeRef<VehicleWheel3D>> wheels) { wheels_ = std::move(wheels); }

 private:
  std::vector<NodeRef<VehicleWheel3D>> wheels_;
};

}  // namespace gloam
