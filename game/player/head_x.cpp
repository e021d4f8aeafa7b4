/*
 * Turns the yaw half of a look rig, either straight to a stored angle while control is free or by
 * eased steps toward a target while it is locked. The attention signal enters here, passes its
 * target to the pitch child and then sets this node's own aim. Each physics tick picks its path
 * from Global.PlayerLock, and both paths also set the player's torch brightness.
 */
#include "game/player/head_x.h"

#include <algorithm>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/player/head_y.h"
#include "game/player/player.h"
#include "gloam/render/light_3d.h"
#include "gloam/scene/camera3d.h"

namespace pzq {
namespace {

constexpr double kSettled = 0.0001;  // radians per tick
constexpr float kCabinYaw = 130.0f;

}  // namespace

const gloam::ClassInfo& HeadX::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<HeadX>("HeadX", &LookRigNode::staticClassInfo(), false)
                                           .method("attention", &HeadX::attention)
                                           .method("endAttention", &HeadX::endAttention)
                                           .build();
  return info;
}

HeadY* HeadX::pitchNode() const { return getNodeAs<HeadY>("HeadY"); }

void HeadX::ready() {
  signalBus(*this).attention.connect(this, [this](gloam::Node* id, bool moving) { attention(id, moving); });
}

void HeadX::attention(gloam::Node* target, bool moving) {
  if (!ownerIsPlayer()) return;
  if (target && nameHasKey(target->name(), "END")) {
    endAttention();
    return;
  }
  auto* aim = dynamic_cast<gloam::Node3D*>(target);
  if (!aim) return;
  // The desktop look pitches the camera under the rig; level it so the rig's aim is the view's.
  if (Player* body = rigPlayer())
    if (gloam::Camera3D* cam = body->camera()) cam->setRotation({0.0f, cam->rotation().y, 0.0f});
  if (HeadY* pitch = pitchNode()) pitch->attention(aim, moving);
  aimAt(aim, moving);
}

void HeadX::endAttention() {
  movingObject.reset();
  if (HeadY* pitch = pitchNode()) pitch->movingObject.reset();
}

void HeadX::setTorchEnergy(float torch, float torch2) {
  // The direct cast leaves a car's rig with no light to change; rigPlayer() would hand back the
  // car's player and so that player's torch.
  Player* body = dynamic_cast<Player*>(owner());
  gloam::Light3D* light = body ? body->torch() : nullptr;
  if (!light) return;
  light->energy = torch;
  if (auto* second = light->getNodeAs<gloam::Light3D>("Torch2")) second->energy = torch2;
}

void HeadX::physicsProcess(double delta) {
  (void)delta;
  // With the lock on and no forced attention neither branch runs, so the rig holds its last angle.
  if (!global(*this).PlayerLock)
    freeTick();
  else if (forcedAttention)
    forcedTick();
}

void HeadX::freeTick() {
  if (ownerIsPlayer()) setTorchEnergy(12.0f, 8.0f);
  invert = global(*this).invertX ? -1 : 1;
  if (invertChange != invert) {
    invertChange = invert;
    // Flipping the stored yaw along with the sign keeps the view still: 30 * 1 becomes -30 * -1,
    // which is again 30.
    v.y = -v.y;
    return;
  }
  if (inCabinView()) v.y = std::clamp(v.y, -kCabinYaw, kCabinYaw);
  gloam::Vec3 r = rotation();
  r.y = v.y * static_cast<float>(invert);
  setRotation(r);
}

void HeadX::forcedTick() {
  if (ownerIsPlayer()) setTorchEnergy(1.0f, 1.0f);
  const double yaw = easeToward(1);
  const HeadY* pitch = pitchNode();
  const bool pitchSettled = !pitch || std::abs(glm::radians(pitch->rotation().x) - pitch->lastFrameRot) < kSettled;
  // Each step covers a tenth of the gap, so a step under 0.0001 radians means that less than 0.001
  // (about 0.06 degrees) was left.
  if (std::abs(yaw - lastFrameRot) < kSettled && pitchSettled) {
    if (!movingObject) {
      forcedAttention = false;
    } else if (movingTargetDone()) {
      forcedAttention = false;
      movingObject.reset();
    }
  }
  lastFrameRot = yaw;
  // Aiming afresh each tick follows a target that moves. It also sets forcedAttention again, so
  // the following lasts until movingObject is cleared.
  if (gloam::Node3D* target = movingObject.get()) attention(target);
}

}  // namespace pzq
