#pragma once
// RayCast3D: a ray from the node's origin to targetPosition (in the node's space), updated every
// physics tick after the world steps, and at once by forceRaycastUpdate(). It skips the body it
// belongs to (the nearest body among its ancestors) unless excludeParent is false.
#include "gloam/physics/collision_layers.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/service_link.h"

namespace gloam {

class CollisionObject3D;
class PhysicsWorld;

class RayCast3D : public Node3D {
  GLOAM_CLASS(RayCast3D, Node3D)

 public:
  RayCast3D() = default;
  explicit RayCast3D(std::string name) : Node3D(std::move(name)) {}

  bool enabled = true;                     ///< a disabled ray hits nothing
  Vec3 targetPosition{0.0f, -1.0f, 0.0f};  ///< metres, node space
  CollisionBits collisionMask = collision_layers::kDefault;
  bool excludeParent = true;
  bool collideWithBodies = true;
  bool collideWithAreas = false;

  bool isColliding() const { return colliding_; }
  /// The body or area hit by the last update, or nullptr.
  Node* getCollider() const;
  Vec3 getCollisionPoint() const { return point_; }    ///< world space
  Vec3 getCollisionNormal() const { return normal_; }  ///< world space, unit length
  /// Casts now, with the world as it is (called by the world each tick, or by game code).
  void forceRaycastUpdate();

  void enterTree() override;
  void exitTree() override;

 private:
  bool colliding_ = false;
  NodeRef<CollisionObject3D> collider_;
  Vec3 point_{0.0f};
  Vec3 normal_{0.0f};
  // The nearest body among the ancestors, found on entering the tree: a node's ancestors change
  // only by leaving the tree and entering it again.
  const CollisionObject3D* bodyAbove_ = nullptr;
  ServiceLink<PhysicsWorld> world_;
};

}  // namespace gloam
