/*
 * Turns the pitch half of a look rig: straight to the stored angle when control is free, by eased
 * steps when a target is forced. The aim comes from the parent yaw node, and the forced tick calls
 * back into that parent to renew it.
 */
#include "game/player/head_y.h"

#include <algorithm>

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "game/player/head_x.h"

namespace pzq {
namespace {

constexpr double kSettled = 0.0001;  // radians per tick
constexpr float kNeck = 65.0f;

}  // namespace

const gloam::ClassInfo& HeadY::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<HeadY>("HeadY", &LookRigNode::staticClassInfo(), false)
                                           .field("vehicleInvert", &HeadY::vehicleInvert)
                                           .build();
  return info;
}

HeadX* HeadY::yawNode() const { return dynamic_cast<HeadX*>(parent()); }

void HeadY::attention(gloam::Node3D* target, bool moving) { aimAt(target, moving); }

void HeadY::physicsProcess(double delta) {
  (void)delta;
  if (!global(*this).PlayerLock)
    freeTick();
  else if (forcedAttention)
    forcedTick();
}

void HeadY::freeTick() {
  invert = global(*this).invertY ? -1 : 1;
  if (invertChange != invert) {
    invertChange = invert;
    v.x = -v.x;
    return;
  }
  v.x = std::clamp(v.x, -kNeck, kNeck);
  vehicleInvert = inCabinView() ? -1 : 1;
  gloam::Vec3 r = rotation();
  // The two signs multiply: a stored pitch of 20 with the Y axis inverted and the cabin view on
  // gives 20 * -1 * -1 = 20.
  r.x = v.x * static_cast<float>(invert * vehicleInvert);
  setRotation(r);
}

void HeadY::forcedTick() {
  const double pitch = easeToward(0);
  const HeadX* yaw = yawNode();
  const bool yawSettled = !yaw || std::abs(glm::radians(yaw->rotation().y) - yaw->lastFrameRot) < kSettled;
  if (std::abs(pitch - lastFrameRot) < kSettled && yawSettled) {
    if (!movingObject) {
      forcedAttention = false;
    } else if (movingTargetDone()) {
      forcedAttention = false;
      movingObject.reset();
    }
  }
  lastFrameRot = pitch;
  // The request goes through the yaw node because its attention() renews both aims; aimAt() here
  // would refresh the pitch alone.
  if (gloam::Node3D* target = movingObject.get())
    if (HeadX* x = yawNode()) x->attention(target);
}

}  // namespace pzq
