#pragma once
// VehicleWheel3D: one wheel of its parent VehicleBody3D (a direct child). Its position when the
// vehicle first builds its wheels is where the suspension joins the chassis; afterwards the vehicle
// moves the node every tick to the wheel's place (suspension travel, steering, spin) so a mesh
// below it follows.
#include "gloam/scene/node3d.h"
#include "gloam/scene/service_link.h"

namespace gloam {

class PhysicsWorld;

class VehicleWheel3D : public Node3D {
  GLOAM_CLASS(VehicleWheel3D, Node3D)

 public:
  VehicleWheel3D() = default;
  explicit VehicleWheel3D(std::string name) : Node3D(std::move(name)) {}

  float radius = 0.32f;                 ///< metres
  float suspensionRestLength = 0.2f;    ///< metres below the connection point at rest
  float suspensionTravel = 0.2f;        ///< metres the wheel may move either way from rest
  float suspensionStiffness = 40.0f;    ///< spring rate per kg of the vehicle's mass (N/m/kg)
  float suspensionMaxForce = 12000.0f;  ///< newtons
  float dampingCompression = 2.0f;      ///< damping per kg while compressing (N·s/m/kg)
  float dampingRelaxation = 3.2f;       ///< damping per kg while extending
  float frictionSlip = 1.6f;            ///< tyre grip: the largest traction force over the load
  float rollInfluence = 0.1f;           ///< 0..1: how much side forces roll the body
  bool useAsTraction = false;           ///< the body's engineForce drives this wheel
  bool useAsSteering = false;           ///< the body's steering turns this wheel
  float engineForce = 0.0f;             ///< newtons, added to the body's for this wheel alone
  float brake = 0.0f;                   ///< brake units (see VehicleBody3D), added to the body's

  /// Where the suspension joins the chassis, in the vehicle's space: the node's position the first
  /// time this is read (by the vehicle, when it builds its wheels).
  Vec3 connectionPoint();
  /// Whether the wheel touched the ground in the last tick.
  bool isInContact() const { return inContact_; }
  /// Spin in revolutions per minute, from the last tick.
  float rpm() const { return rpm_; }

  void enterTree() override;
  void exitTree() override;

  // Internal, written by the vehicle after each physics step.
  void setContactState(bool inContact, float rpm) {
    inContact_ = inContact;
    rpm_ = rpm;
  }

 private:
  Vec3 connection_{0.0f};
  bool connectionKnown_ = false;
  bool inContact_ = false;
  float rpm_ = 0.0f;
  ServiceLink<PhysicsWorld> world_;
};

}  // namespace gloam
