#pragma once
// PhysicsObject: the Bullet side of one CollisionObject3D, owned by the node while it is in a
// world. Bullet objects point back to it through their user pointer.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {

class BulletWorld;

struct PhysicsObject {
  CollisionObject3D* owner = nullptr;
  CollisionObject3D::Kind kind = CollisionObject3D::Kind::Static;
  BulletWorld* world = nullptr;

  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for static and vehicle bodies

  // Characters sweep their first convex shape, placed in the body by sweepOffset.
  const btConvexShape* sweepShape = nullptr;
  btTransform sweepOffset = btTransform::getIdentity();

  // Vehicles.
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<NodeRef<CollisionObject3D>> touching;
  /// How fast the chassis actually moved in the last step. Bullet's own velocity after a step
  /// still holds the suspension's push against the next tick's gravity (about g × tick upwards).
  btVector3 measuredVelocity{0, 0, 0};
  bool measured = false;

  /// The transform Bullet has, as last given to it or written back to the node.
  btTransform lastTransform = btTransform::getIdentity();

  ~PhysicsObject();
  btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
};

}  // namespace gloam
