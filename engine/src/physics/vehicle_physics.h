#pragma once
// The Bullet side of VehicleBody3D: chassis, raycast wheels, controls, write-back and contacts.
#include <memory>
#include <vector>

#include "physics_object.h"

namespace gloam {

class VehicleBody3D;

/// Velocities kept across a rebuild of the chassis (a shape switched, a wheel added).
struct VehicleMotion {
  bool valid = false;
  btVector3 linear{0, 0, 0};
  btVector3 angular{0, 0, 0};
};

VehicleMotion saveVehicleMotion(const CollisionObject3D& object);
void restoreVehicleMotion(PhysicsObject& record, const VehicleMotion& motion);

std::unique_ptr<btRigidBody> makeVehicleChassis(VehicleBody3D& vehicle, btCompoundShape& shape);
/// Adds the raycast vehicle with one wheel per VehicleWheel3D child.
void attachVehicle(VehicleBody3D& vehicle, PhysicsObject& record);

/// Before the step: engine force, brake, steering, wheel tuning and air drag.
void applyVehicleControls(VehicleBody3D& vehicle, PhysicsObject& record, double tickLength);
/// After the step: the body's and the wheels' nodes follow Bullet.
void writeVehicleBack(VehicleBody3D& vehicle, PhysicsObject& record, double tickLength);
/// Emits bodyEntered / bodyExited for chassis contacts that began or ended in this step.
void notifyVehicleContacts(btDiscreteDynamicsWorld& world, const std::vector<VehicleBody3D*>& vehicles);

}  // namespace gloam
