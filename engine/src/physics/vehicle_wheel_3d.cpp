/*
 * Registers a wheel's tuning and drive fields and remembers where its suspension is mounted. The
 * fields are plain values that applyVehicleControls copies into Bullet before a step, while
 * inContact is read-only because writeVehicleBack reports it afterwards. The wheel joins its
 * physics world on entering the tree and leaves it on exit.
 */
#include "gloam/physics/vehicle_wheel_3d.h"

#include "gloam/core/class_info.h"
#include "gloam/physics/physics_world.h"

namespace gloam {

const ClassInfo& VehicleWheel3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<VehicleWheel3D>("VehicleWheel3D", &Node3D::staticClassInfo())
                                    .field("radius", &VehicleWheel3D::radius)
                                    .field("suspensionRestLength", &VehicleWheel3D::suspensionRestLength)
                                    .field("suspensionTravel", &VehicleWheel3D::suspensionTravel)
                                    .field("suspensionStiffness", &VehicleWheel3D::suspensionStiffness)
                                    .field("suspensionMaxForce", &VehicleWheel3D::suspensionMaxForce)
                                    .field("dampingCompression", &VehicleWheel3D::dampingCompression)
                                    .field("dampingRelaxation", &VehicleWheel3D::dampingRelaxation)
                                    .field("frictionSlip", &VehicleWheel3D::frictionSlip)
                                    .field("rollInfluence", &VehicleWheel3D::rollInfluence)
                                    .field("useAsTraction", &VehicleWheel3D::useAsTraction)
                                    .field("useAsSteering", &VehicleWheel3D::useAsSteering)
                                    .field("engineForce", &VehicleWheel3D::engineForce)
                                    .field("brake", &VehicleWheel3D::brake)
                                    .readOnly("inContact", &VehicleWheel3D::isInContact)
                                    .build();
  return info;
}

// Takes the position on the first call and returns that same value from then on. attachVehicle
// asks before writeVehicleBack starts moving the node; without the stored value, a rebuilt vehicle
// would take the wheel's sprung pose for its mount.
Vec3 VehicleWheel3D::connectionPoint() {
  // The scene's position is the suspension mount; later positions are the vehicle's doing.
  if (!connectionKnown_) {
    connection_ = position();
    connectionKnown_ = true;
  }
  return connection_;
}

// Paired with the leave in exitTree; attachVehicle likewise passes over wheels that are outside
// the tree.
void VehicleWheel3D::enterTree() { world_.join(*this); }

void VehicleWheel3D::exitTree() { world_.leave(*this); }

}  // namespace gloam
