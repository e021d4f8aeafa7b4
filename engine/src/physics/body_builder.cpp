/*
 * Builds the Bullet object for a body or area out of its enabled child shapes. The shapes go into
 * one compound first, because the object is constructed around it and an object without shapes is
 * not built at all. The object is then linked to its record and placed, and a vehicle is attached
 * last, when its chassis already stands where it should. The record owns the compound and the
 * child shapes.
 */
#include "body_builder.h"

#include "bullet_convert.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "shape_builder.h"
#include "vehicle_physics.h"

namespace gloam {

namespace {

using Kind = CollisionObject3D::Kind;

// Returns false when no shape was usable. A faulty shape is named in `error` and skipped, so two
// good shapes out of three still make a body.
bool addShapes(PhysicsObject& record, const btTransform& bodyTransform, std::string& error) {
  // bodyTransform carries no scale, so a scale on the body stays in the product and reaches
  // buildShape: an unscaled box under a body scaled by 2 is built at scale 2.
  const btTransform toBody = bodyTransform.inverse();
  const ShapeUse use = record.kind == Kind::Vehicle  ? ShapeUse::Moving
                       : record.kind == Kind::Static ? ShapeUse::StaticBody
                                                     : ShapeUse::Other;
  for (const auto& child : record.owner->children()) {
    auto* shape = dynamic_cast<CollisionShape3D*>(child.get());
    if (!shape || shape->disabled() || !shape->isInsideTree()) continue;
    const RigidAndScale placed = splitScale(toMat(toBody) * shape->globalTransform());
    std::string fault;
    auto built = buildShape(*shape, placed.scale, use, fault);
    if (!built) {
      error += (error.empty() ? "" : "; ") + shape->name() + ": " + fault;
      continue;
    }
    // The compound keeps a raw pointer, so the shape must live on in record.shapes.
    record.compound->addChildShape(placed.rigid, built->shape.get());
    // A Bullet sweep takes one convex shape, so the first convex child serves for the whole body,
    // with its offset from the body's origin.
    if (!record.sweepShape && built->shape->isConvex()) {
      record.sweepShape = static_cast<const btConvexShape*>(built->shape.get());
      record.sweepOffset = placed.rigid;
    }
    // Comes after the uses above, since the move leaves built->shape null.
    record.shapes.push_back(std::move(built->shape));
    if (built->mesh) record.meshes.push_back(std::move(built->mesh));
  }
  return record.compound->getNumChildShapes() > 0;
}

std::unique_ptr<btCollisionObject> makeBulletObject(PhysicsObject& record) {
  switch (record.kind) {
    case Kind::Static:
      // Zero mass makes the rigid body static.
      return std::make_unique<btRigidBody>(0.0f, nullptr, record.compound.get());
    case Kind::Vehicle:
      return makeVehicleChassis(static_cast<VehicleBody3D&>(*record.owner), *record.compound);
    case Kind::Character: {
      auto object = std::make_unique<btCollisionObject>();
      // Kinematic tells Bullet that the engine's code moves this object, not the solver.
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      object->setCollisionShape(record.compound.get());
      object->setActivationState(DISABLE_DEACTIVATION);
      return object;
    }
    case Kind::Area: {
      auto object = std::make_unique<btCollisionObject>();
      // Contacts are still found, but nothing is pushed by them.
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      object->setCollisionShape(record.compound.get());
      object->setActivationState(DISABLE_DEACTIVATION);
      return object;
    }
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<PhysicsObject> buildPhysicsObject(CollisionObject3D& object, std::string& error) {
  auto record = std::make_unique<PhysicsObject>();
  record->owner = &object;
  record->kind = object.kind();
  record->compound = std::make_unique<btCompoundShape>(true);
  const btTransform transform = splitScale(object.globalTransform()).rigid;
  if (!addShapes(*record, transform, error)) return nullptr;
  record->object = makeBulletObject(*record);
  // This pointer leads from a Bullet object back to its record in queries. The record is on the
  // heap, so moving the unique_ptr does not change its address.
  record->object->setUserPointer(record.get());
  record->object->setWorldTransform(transform);
  // A rigid body also keeps an interpolation transform and a world-space inertia, which
  // setWorldTransform alone would leave behind.
  if (btRigidBody* body = record->rigidBody()) body->setCenterOfMassTransform(transform);
  record->lastTransform = transform;
  if (record->kind == Kind::Vehicle) attachVehicle(static_cast<VehicleBody3D&>(object), *record);
  return record;
}

}  // namespace gloam
