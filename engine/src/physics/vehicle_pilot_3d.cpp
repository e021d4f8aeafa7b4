/*
 * Drives the parent vehicle through a list of waypoints. Each physics tick picks the current
 * target, lets drive set the car's steering, engine force and brake, and moves on once the car is
 * near enough. Past the last waypoint the car is braked, and finished turns true when it almost
 * stands still. Without a vehicle as parent, or while inactive, the car's controls keep their last
 * values.
 */
#include "gloam/physics/vehicle_pilot_3d.h"

#include <algorithm>
#include <cmath>

#include "gloam/core/class_info.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "point_list.h"

namespace gloam {

const ClassInfo& VehiclePilot3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<VehiclePilot3D>("VehiclePilot3D", &Node::staticClassInfo())
          .rawProperty(
              "waypoints", Variant::Type::List,
              [](const VehiclePilot3D& p) { return VariantTraits<std::vector<Vec3>>::to(p.waypoints); },
              [](VehiclePilot3D& p, const Variant& v) {
                auto points = pointsFromVariant(v);
                // False rejects a value that is not a list of points, and the old waypoints stay.
                if (!points) return false;
                p.waypoints = std::move(*points);
                return true;
              })
          .field("active", &VehiclePilot3D::active)
          .field("cruiseSpeed", &VehiclePilot3D::cruiseSpeed)
          .field("engineForce", &VehiclePilot3D::engineForce)
          .field("maxSteering", &VehiclePilot3D::maxSteering)
          .field("arriveDistance", &VehiclePilot3D::arriveDistance)
          .field("nextWaypoint", &VehiclePilot3D::nextWaypoint)
          .readOnly("finished", &VehiclePilot3D::finished)
          .build();
  return info;
}

VehiclePilot3D::VehiclePilot3D() { setPhysicsProcessing(true); }

void VehiclePilot3D::physicsProcess(double) {
  auto* car = dynamic_cast<VehicleBody3D*>(parent());
  if (!car || !active) return;
  const int count = static_cast<int>(waypoints.size());
  // An empty list with nextWaypoint 0 also lands here, so the car is held on the brake.
  if (nextWaypoint >= count) {
    car->engineForce = 0.0f;
    car->steering = 0.0f;
    car->brake = 15.0f;
    finished_ = car->speed() < 0.1f;
    return;
  }
  finished_ = false;
  const Vec3 target = waypoints[static_cast<std::size_t>(nextWaypoint)];
  drive(*car, target, nextWaypoint + 1 == count);
  const Vec3 to = target - car->globalPosition();
  // Height is left out, so a waypoint above or below the road can still be reached. At most one
  // waypoint is passed per tick.
  if (glm::length(Vec2(to.x, to.z)) < arriveDistance) ++nextWaypoint;
}

void VehiclePilot3D::drive(VehicleBody3D& car, Vec3 target, bool last) {
  // In the car's own space z is ahead and x is sideways, so atan2 gives the turn angle: x 1 and z
  // 10 give about 0.1, or 0.15 after the factor 1.5.
  const Vec3 local = Vec3(glm::inverse(car.globalTransform()) * Vec4(target, 1.0f));
  const float distance = glm::length(Vec2(local.x, local.z));
  // Forward is +Z and positive steering turns left (+X).
  car.steering = std::clamp(std::atan2(local.x, local.z) * 1.5f, -maxSteering, maxSteering);
  // Only the last waypoint slows the car: at distance 10 it wants at most 6, and the floor of 1.5
  // keeps it rolling until it arrives.
  const float wanted = last ? std::min(cruiseSpeed, std::max(1.5f, distance * 0.6f)) : cruiseSpeed;
  const float speed = car.forwardSpeed();
  if (speed < wanted - 0.2f) {
    // A shortfall of 0.5 gives half the force, and 1 or more gives all of it.
    car.engineForce = engineForce * std::clamp(wanted - speed, 0.25f, 1.0f);
    car.brake = 0.0f;
  } else if (speed > wanted + 0.5f) {
    car.engineForce = 0.0f;
    // An excess of 2 brakes with 4. The gap between the two thresholds keeps the car from
    // switching between engine and brake around the wanted speed.
    car.brake = std::clamp((speed - wanted) * 2.0f, 1.0f, 10.0f);
  } else {
    car.engineForce = 150.0f;  // holds the speed against drag
    car.brake = 0.0f;
  }
}

}  // namespace gloam
