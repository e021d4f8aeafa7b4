/*
 * Registers the vehicle body's properties and signals, and answers its motion queries from the
 * Bullet body behind it. The accessors go through physicsObject(), which may be null or hold no
 * rigid body; getters then give zero or false and setters do nothing. forwardSpeed builds on
 * linearVelocity, so both report the same source.
 */
#include "gloam/physics/vehicle_body_3d.h"

#include "bullet_convert.h"
#include "gloam/core/class_info.h"
#include "gloam/physics/vehicle_wheel_3d.h"
#include "physics_object.h"

namespace gloam {

const ClassInfo& VehicleBody3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<VehicleBody3D>("VehicleBody3D", &CollisionObject3D::staticClassInfo())
          .field("mass", &VehicleBody3D::mass)
          .field("engineForce", &VehicleBody3D::engineForce)
          .field("brake", &VehicleBody3D::brake)
          .field("steering", &VehicleBody3D::steering)
          .field("drag", &VehicleBody3D::drag)
          .field("angularDamping", &VehicleBody3D::angularDamping)
          .field("canSleep", &VehicleBody3D::canSleep)
          .property("linearVelocity", &VehicleBody3D::linearVelocity, &VehicleBody3D::setLinearVelocity)
          .property("angularVelocity", &VehicleBody3D::angularVelocity, &VehicleBody3D::setAngularVelocity)
          .readOnly("speed", &VehicleBody3D::speed)
          .readOnly("forwardSpeed", &VehicleBody3D::forwardSpeed)
          .readOnly("sleeping", &VehicleBody3D::sleeping)
          .signal("bodyEntered", &VehicleBody3D::bodyEntered)
          .signal("bodyExited", &VehicleBody3D::bodyExited)
          .build();
  return info;
}

VehicleBody3D::VehicleBody3D() = default;

VehicleBody3D::~VehicleBody3D() = default;

Vec3 VehicleBody3D::linearVelocity() const {
  const PhysicsObject* record = physicsObject();
  if (!record || !record->rigidBody()) return Vec3(0.0f);
  // writeVehicleBack stores the distance really covered per second, or zero during sleep, and that
  // wins over Bullet's own velocity.
  return toVec(record->measured ? record->measuredVelocity : record->rigidBody()->getLinearVelocity());
}

void VehicleBody3D::setLinearVelocity(Vec3 velocity) {
  if (PhysicsObject* record = physicsObject(); record && record->rigidBody()) {
    // Drops the measured value, so a read straight after this call gives the new velocity and not
    // the last tick's.
    record->measured = false;
    record->rigidBody()->setLinearVelocity(toBt(velocity));
    // Bullet does not move a sleeping body, so a new velocity has no effect until the body is
    // awake.
    record->rigidBody()->activate(true);
  }
}

Vec3 VehicleBody3D::angularVelocity() const {
  const PhysicsObject* record = physicsObject();
  return record && record->rigidBody() ? toVec(record->rigidBody()->getAngularVelocity()) : Vec3(0.0f);
}

void VehicleBody3D::setAngularVelocity(Vec3 velocity) {
  if (PhysicsObject* record = physicsObject(); record && record->rigidBody()) {
    record->rigidBody()->setAngularVelocity(toBt(velocity));
    record->rigidBody()->activate(true);
  }
}

bool VehicleBody3D::sleeping() const {
  const PhysicsObject* record = physicsObject();
  return record && record->rigidBody() && !record->rigidBody()->isActive();
}

float VehicleBody3D::forwardSpeed() const {
  // Column 2 is the vehicle's own +Z axis in world space, and normalizing takes the scale out of
  // it. The result is negative when the car rolls backwards.
  const Vec3 forward = glm::normalize(Vec3(globalTransform()[2]));
  return glm::dot(linearVelocity(), forward);
}

}  // namespace gloam
