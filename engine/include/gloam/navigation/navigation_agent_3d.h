#pragma once
// NavigationAgent3D: follows a path on the navigation mesh for its parent Node3D (usually a
// character body, origin at the feet). Set targetPosition; each physics tick read
// getNextPathPosition() and steer the parent towards it. The path is planned again when the target
// moves by more than a metre, and follows smaller moves along the way.
#include <memory>

#include "gloam/core/math.h"
#include "gloam/scene/node.h"
#include "gloam/scene/node_ref.h"

namespace gloam {

class NavigationRegion3D;
struct AgentCorridor;

class NavigationAgent3D : public Node {
  GLOAM_CLASS(NavigationAgent3D, Node)

 public:
  NavigationAgent3D();
  explicit NavigationAgent3D(std::string name);
  ~NavigationAgent3D() override;

  float pathDesiredDistance = 0.5f;    ///< metres: a path corner this near counts as passed
  float targetDesiredDistance = 0.8f;  ///< metres: this near the path's end counts as arrived

  Vec3 targetPosition() const { return target_; }
  void setTargetPosition(Vec3 target);

  /// The next point to walk towards (world space); the parent's position when there is no path.
  Vec3 getNextPathPosition();
  /// Arrived at the end of the path (the target, or the nearest reachable point to it).
  bool isNavigationFinished();
  /// Straight-line distance from the parent to the target, in metres.
  float distanceToTarget() const;
  /// Whether the path's end is the target itself (not just the nearest reachable point).
  bool isTargetReachable();
  /// The end of the current path.
  Vec3 getFinalPosition();

 private:
  Vec3 parentPosition() const;
  bool ensurePath();
  void plan(Vec3 from);

  Vec3 target_{0.0f};
  bool hasTarget_ = false;
  Vec3 plannedTarget_{0.0f};
  NodeRef<NavigationRegion3D> region_;
  std::unique_ptr<AgentCorridor> corridor_;
};

}  // namespace gloam
