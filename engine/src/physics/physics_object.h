#pragma once
// PhysicsObject: the Bullet side of one CollisionObject3D, owned by the node while it is in a
// world. Bullet objects point back to it through their user pointer.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {

class BulletWorld;

/// An area's answer about one object, valid while neither has moved.
struct OverlapMemo {
  const btCollisionObject* other = nullptr;
  std::uint64_t otherStamp = 0;
  std::uint64_t selfStamp = 0;
  bool touching = false;
};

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

  /// Drawn from one sequence for every object when it is built and each time it moves, so an
  /// answer remembered about it is stale as soon as the stamp differs (even for a new object
  /// built where a freed one lay).
  std::uint64_t motionStamp = nextMotionStamp();
  void moved() { motionStamp = nextMotionStamp(); }
  static std::uint64_t nextMotionStamp();

  /// Areas: whether each object near the area touched it when both were last tested.
  std::vector<OverlapMemo> overlapMemos;
  /// Areas: the memos answered the last pass over the areas, made at this motion stamp and with
  /// this mask; an area left out of a pass (paused, not monitoring) is no longer settled.
  bool settled = false;
  std::uint64_t settledStamp = 0;
  CollisionBits settledMask = 0;
  /// Areas: whether other areas could see this one at the last pass.
  bool wasMonitorable = true;
  /// The node's global transform as the tick last read it and its rigid part: most followed
  /// nodes have not moved since, and splitting off the scale again would give the same.
  Mat4 followedMatrix{0.0f};
  btTransform followedRigid = btTransform::getIdentity();
  bool followedKnown = false;
  /// Areas: the world box the overlap pass last worked out, at this motion stamp (0: none). Only
  /// a move changes it, and every move takes a new stamp.
  btVector3 boxMin{0, 0, 0};
  btVector3 boxMax{0, 0, 0};
  std::uint64_t boxStamp = 0;

  ~PhysicsObject();
  btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
};

}  // namespace gloam
