/*
 * Keeps the latest answer of a ray that travels with its node. PhysicsWorld::updateRays refreshes
 * it at the end of a tick if the node can process, and scripts can ask sooner through
 * forceRaycastUpdate. Entering the tree joins the world and finds the body to ignore; leaving
 * undoes both and drops the answer.
 */
#include "gloam/physics/ray_cast_3d.h"

#include "gloam/core/class_info.h"
#include "gloam/physics/collision_object_3d.h"
#include "gloam/physics/physics_world.h"

namespace gloam {

namespace {

const CollisionObject3D* bodyAbove(const Node& node) {
  for (const Node* n = node.parent(); n; n = n->parent())
    if (auto* body = dynamic_cast<const CollisionObject3D*>(n)) return body;
  return nullptr;
}

}  // namespace

const ClassInfo& RayCast3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<RayCast3D>("RayCast3D", &Node3D::staticClassInfo())
          .field("enabled", &RayCast3D::enabled)
          .field("targetPosition", &RayCast3D::targetPosition)
          .field("collisionMask", &RayCast3D::collisionMask)
          .field("excludeParent", &RayCast3D::excludeParent)
          .field("collideWithBodies", &RayCast3D::collideWithBodies)
          .field("collideWithAreas", &RayCast3D::collideWithAreas)
          .readOnly("colliding", &RayCast3D::isColliding)
          .readOnly("colliderName",
                    [](const RayCast3D& r) { return r.getCollider() ? r.getCollider()->name() : std::string(); })
          .method("isColliding", &RayCast3D::isColliding)
          .method("getCollider", &RayCast3D::getCollider)
          .method("getCollisionPoint", &RayCast3D::getCollisionPoint)
          .method("getCollisionNormal", &RayCast3D::getCollisionNormal)
          .method("forceRaycastUpdate", &RayCast3D::forceRaycastUpdate)
          .build();
  return info;
}

Node* RayCast3D::getCollider() const { return colliding_ ? collider_.get() : nullptr; }

void RayCast3D::forceRaycastUpdate() {
  // Cleared first, so a ray that is disabled or has no world reports no hit rather than its last
  // one.
  colliding_ = false;
  collider_.reset();
  PhysicsWorld* world = world_ ? world_.get() : tree() ? tree()->service<PhysicsWorld>() : nullptr;
  if (!enabled || !world || (!collideWithBodies && !collideWithAreas)) return;
  const Mat4 transform = globalTransform();
  RayQuery query;
  // Column 3 is the node's world position. targetPosition is local, so the ray turns and scales
  // with the node.
  query.from = Vec3(transform[3]);
  query.to = Vec3(transform * Vec4(targetPosition, 1.0f));
  query.mask = collisionMask;
  query.bodies = collideWithBodies;
  query.areas = collideWithAreas;
  query.exclude = excludeParent ? bodyAbove_ : nullptr;
  auto hit = world->castRay(query);
  if (!hit) return;
  colliding_ = true;
  collider_ = hit->collider;
  // Written only on a hit: after a miss, point_ and normal_ still hold the earlier values.
  point_ = hit->point;
  normal_ = hit->normal;
}

void RayCast3D::enterTree() {
  world_.join(*this);
  // Found once here, so that each cast need not climb the tree.
  bodyAbove_ = bodyAbove(*this);
}

void RayCast3D::exitTree() {
  world_.leave(*this);
  bodyAbove_ = nullptr;
  colliding_ = false;
  collider_.reset();
}

}  // namespace gloam
