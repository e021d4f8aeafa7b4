#pragma once
// CollisionObject3D: the base of every body and area. It owns its place in the physics world; the
// shapes are its direct CollisionShape3D children. Layer and mask are 32-bit sets (see
// collision_layers.h).
#include <memory>

#include "gloam/physics/collision_layers.h"
#include "gloam/scene/node3d.h"

namespace gloam {

class PhysicsWorld;
struct PhysicsObject;

class CollisionObject3D : public Node3D {
  GLOAM_CLASS(CollisionObject3D, Node3D)

 public:
  enum class Kind { Static, Character, Vehicle, Area };

  CollisionObject3D();
  ~CollisionObject3D() override;

  virtual Kind kind() const = 0;

  CollisionBits collisionLayer() const { return layer_; }
  void setCollisionLayer(CollisionBits layer);
  /// Takes effect at once for this object's own queries (move and slide, area detection).
  CollisionBits collisionMask() const { return mask_; }
  void setCollisionMask(CollisionBits mask);

  /// Moves the object to a world position at once and stops it (automation scripts, respawns).
  void teleport(Vec3 position);

  /// Called by child shapes and wheels when they enter, leave or switch: the world rebuilds this
  /// object's collision before its next query or tick.
  void shapesChanged();

  /// The physics world of the tree this object is in; nullptr outside a tree or without physics.
  PhysicsWorld* world() const;

  // Internal: the world's record of this object (Bullet state); null while not in a world.
  PhysicsObject* physicsObject() const { return physics_.get(); }
  void setPhysicsObject(std::unique_ptr<PhysicsObject> object);
  std::unique_ptr<PhysicsObject> takePhysicsObject();

  void enterTree() override;
  void exitTree() override;

 private:
  CollisionBits layer_ = collision_layers::kDefault;
  CollisionBits mask_ = collision_layers::kDefault;
  std::unique_ptr<PhysicsObject> physics_;
};

}  // namespace gloam
