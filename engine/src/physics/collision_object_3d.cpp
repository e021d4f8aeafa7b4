/*
 * Keeps the layer, mask and owned PhysicsObject that collision nodes share. Layer edits and
 * entering or leaving the tree only mark the node dirty in its PhysicsWorld, while teleport writes
 * to Bullet at once.
 */
#include "gloam/physics/collision_object_3d.h"

#include "bullet_convert.h"
#include "bullet_world.h"
#include "gloam/core/class_info.h"
#include "gloam/physics/character_body_3d.h"
#include "gloam/physics/physics_world.h"
#include "physics_object.h"

namespace gloam {

const ClassInfo& CollisionObject3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<CollisionObject3D>("CollisionObject3D", &Node3D::staticClassInfo())
          .property("collisionLayer", &CollisionObject3D::collisionLayer, &CollisionObject3D::setCollisionLayer)
          .property("collisionMask", &CollisionObject3D::collisionMask, &CollisionObject3D::setCollisionMask)
          .method("teleport", &CollisionObject3D::teleport)
          .build();
  return info;
}

CollisionObject3D::CollisionObject3D() = default;

CollisionObject3D::~CollisionObject3D() = default;

void CollisionObject3D::setCollisionLayer(CollisionBits layer) {
  if (layer == layer_) return;
  layer_ = layer;
  shapesChanged();  // the broadphase keeps pairs by layer: re-enter the world
}

// A character needs no re-entry here, as CharacterMover copies the mask into its query filter on
// each move.
void CollisionObject3D::setCollisionMask(CollisionBits mask) {
  if (mask == mask_) return;
  mask_ = mask;
  if (kind() == Kind::Vehicle) shapesChanged();  // only the vehicle's pairs depend on its mask
}

void CollisionObject3D::teleport(Vec3 position) {
  setGlobalPosition(position);
  if (auto* character = dynamic_cast<CharacterBody3D*>(this)) character->velocity = Vec3(0.0f);
  PhysicsWorld* w = world();
  // The node itself has already moved by now; only the Bullet side is skipped.
  if (!physics_ || !w) return;
  w->bullet().place(*physics_, splitScale(globalTransform()).rigid);
  if (btRigidBody* body = physics_->rigidBody()) {
    body->setLinearVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    // Forces a sleeping body awake, or it could hang at the new place without falling.
    body->activate(true);
  }
  physics_->measured = false;
}

// Does nothing while the node has no tree or the tree has no PhysicsWorld.
void CollisionObject3D::shapesChanged() {
  if (PhysicsWorld* w = world()) w->markDirty(*this);
}

PhysicsWorld* CollisionObject3D::world() const { return tree() ? tree()->service<PhysicsWorld>() : nullptr; }

// Destroys the object held before, so pointers to it must not be used after this call.
void CollisionObject3D::setPhysicsObject(std::unique_ptr<PhysicsObject> object) { physics_ = std::move(object); }

// Leaves physics_ null, so a later teleport moves just the node until another object is set.
std::unique_ptr<PhysicsObject> CollisionObject3D::takePhysicsObject() { return std::move(physics_); }

void CollisionObject3D::enterTree() { shapesChanged(); }

void CollisionObject3D::exitTree() { shapesChanged(); }

}  // namespace gloam
