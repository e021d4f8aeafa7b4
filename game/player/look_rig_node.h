#pragma once
// LookRigNode: what the yaw node (HeadX) and the pitch node (HeadY) of a look rig share. Each
// stores its angle in `v` (degrees), turns to it within limits while the player is free, and
// during forced attention eases toward the rotation that faces a target (factor 0.1 per tick,
// the shorter way), following a moving target until it settles.
#include "gloam/core/math.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/node_ref.h"

namespace pzq {

class NeedsPlayer;
class Player;

class LookRigNode : public gloam::Node3D {
  GLOAM_CLASS(LookRigNode, gloam::Node3D)

 public:
  LookRigNode();

  gloam::Vec3 v{0.0f};           ///< degrees: x the stored pitch (HeadY), y the stored yaw (HeadX)
  int invert = 1;                ///< -1 while the matching invert setting is on
  int invertChange = 1;          ///< the inversion sign seen last
  gloam::Vec3 startAngle{0.0f};  ///< radians: the rotation when the attention began
  gloam::Vec3 endAngle{0.0f};    ///< radians: the rotation that faces the target
  bool forcedAttention = false;
  double lastFrameRot = 0.0;  ///< radians: own angle at the end of the last forced tick
  gloam::NodeRef<gloam::Node3D> movingObject;

  /// The node whose rig this is: HeadX's parent, HeadY's grandparent.
  virtual gloam::Node* owner() const = 0;
  /// The player, through the owner (the player body itself, or the car's `player`).
  Player* rigPlayer() const;
  /// True in the car's cabin view: the player sits in a vehicle whose `zoom` is 0.
  bool inCabinView() const;
  bool ownerIsPlayer() const;

 protected:
  /// Radians of the rig's own axis (0 pitch, 1 yaw).
  double angle(int axis) const;
  void setAngle(int axis, double radians);
  /// Steps 3, 5 and 6 of an attention on this node.
  void aimAt(gloam::Node3D* target, bool moving);
  /// One eased step; returns the new angle in radians.
  double easeToward(int axis);
  /// The settle test's verdict on a moving target: true when the following ends.
  bool movingTargetDone() const;

 private:
  // The owner that rigPlayer() last looked at and what it is: the rig asks several times a tick.
  mutable gloam::NodeRef<gloam::Node> castOwner_;
  mutable Player* ownerBody_ = nullptr;
  mutable NeedsPlayer* ownerNeeds_ = nullptr;
};

}  // namespace pzq
