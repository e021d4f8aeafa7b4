#pragma once
// VehiclePilot3D: drives its parent VehicleBody3D through a list of waypoints and stops at the
// last one, by steering, engine force and brake alone. For development scenes, tests and
// benchmarks; the game's car is driven by its player.
#include <vector>

#include "gloam/core/math.h"
#include "gloam/scene/node.h"

namespace gloam {

class VehicleBody3D;

class VehiclePilot3D : public Node {
  GLOAM_CLASS(VehiclePilot3D, Node)

 public:
  VehiclePilot3D();

  std::vector<Vec3> waypoints;  ///< world space; the car stops at the last
  bool active = false;
  float cruiseSpeed = 6.0f;     ///< m/s
  float engineForce = 1000.0f;  ///< newtons per traction wheel, at most
  float maxSteering = 0.6f;     ///< radians
  float arriveDistance = 2.5f;  ///< metres from a waypoint that counts as passing it
  int nextWaypoint = 0;

  /// Passed the last waypoint and stands still.
  bool finished() const { return finished_; }

  void physicsProcess(double delta) override;

 private:
  void drive(VehicleBody3D& car, Vec3 target, bool last);
  bool finished_ = false;
};

}  // namespace gloam
