#pragma once
// Area3D: a trigger volume. It detects bodies and monitorable areas whose layer is on its mask and
// tells of each change once, in the physics tick after the overlap changed. A shape switched off
// counts as gone (leave notices); switched back on with a body inside, it tells of an entry.
#include <vector>

#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/signal.h"

namespace gloam {

class Area3D : public CollisionObject3D {
  GLOAM_CLASS(Area3D, CollisionObject3D)

 public:
  Area3D() = default;
  Kind kind() const override { return Kind::Area; }

  bool monitoring = true;   ///< this area detects others
  bool monitorable = true;  ///< other areas may detect this one

  Signal<Node*> bodyEntered;
  Signal<Node*> bodyExited;
  Signal<Node*> areaEntered;
  Signal<Node*> areaExited;

  /// Bodies inside as of the last physics tick, in the order they entered.
  std::vector<Node*> overlappingBodies() const;
  std::vector<Node*> overlappingAreas() const;
  bool overlapsBody(const Node* body) const;

  // Internal: the world hands over the objects found this tick; notices go out from here.
  void updateOverlaps(const std::vector<CollisionObject3D*>& bodies, const std::vector<CollisionObject3D*>& areas);
  /// Forgets what is inside without notices (the area left the tree).
  void resetOverlaps();

 private:
  struct Changes {
    std::vector<NodeRef<CollisionObject3D>> ended;
    std::vector<NodeRef<CollisionObject3D>> began;
  };
  static Changes diff(std::vector<NodeRef<CollisionObject3D>>& inside, const std::vector<CollisionObject3D*>& now);
  std::vector<NodeRef<CollisionObject3D>> bodies_;
  std::vector<NodeRef<CollisionObject3D>> areas_;
};

}  // namespace gloam
