#pragma once
// HeadX: the yaw node of a look rig (the player's HeadX, the car's SwivelX). While the player is
// free it turns to the stored yaw `v.y` (clamped to 130 degrees either way in the car's cabin
// view) and keeps the torch at full energy; attention(target) eases the view onto a target and
// holds the player's lock until both rig nodes have settled. The car's rig ignores attention.
#include "game/player/look_rig_node.h"

namespace pzq {

class HeadY;

class HeadX : public LookRigNode {
  GLOAM_CLASS(HeadX, LookRigNode)

 public:
  HeadX() = default;

  /// Turns the view to `target` and locks control; with `moving` keeps following it until its
  /// animation child stops (or until endAttention for head markers and the dish's place).
  void attention(gloam::Node* target, bool moving = false);
  /// Stops following; the rig settles on its last aim.
  void endAttention();

  gloam::Node* owner() const override { return parent(); }
  HeadY* pitchNode() const;

  void ready() override;
  void physicsProcess(double delta) override;

 private:
  void setTorchEnergy(float torch, float torch2);
  void freeTick();
  void forcedTick();
};

}  // namespace pzq
