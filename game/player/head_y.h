#pragma once
// HeadY: the pitch node of a look rig, the child of HeadX. While free it turns to the stored
// pitch `v.x`, clamped to the neck's 65 degrees, with the sign flipped in the car's cabin view;
// HeadX's attention aims it at the target's elevation.
#include "game/player/look_rig_node.h"

namespace pzq {

class HeadX;

class HeadY : public LookRigNode {
  GLOAM_CLASS(HeadY, LookRigNode)

 public:
  HeadY() = default;

  int vehicleInvert = 1;  ///< -1 in the car's cabin view

  /// Called by HeadX::attention only.
  void attention(gloam::Node3D* target, bool moving);

  gloam::Node* owner() const override { return parent() ? parent()->parent() : nullptr; }
  HeadX* yawNode() const;

  void physicsProcess(double delta) override;

 private:
  friend class HeadX;
  void freeTick();
  void forcedTick();
};

}  // namespace pzq
