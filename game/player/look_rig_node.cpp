/*
 * Holds the angle arithmetic and the player lookup that both rig nodes build on. aimAt() records
 * the rotation facing a target and takes the lock; the subclasses then call easeToward() once per
 * forced tick and ask movingTargetDone() whether to stop following.
 */
#include "game/player/look_rig_node.h"

#include <cmath>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/singletons.h"
#include "game/player/player.h"
#include "gloam/animation/animation_player.h"

namespace pzq {
namespace {

constexpr double kEase = 0.1;

// The double fmod picks the shorter way round. From 170 to -170 degrees the difference is -340,
// fmod(-680, 360) is -320, and -320 + 340 gives +20, so a weight of 0.1 lands on 172.
double lerpAngle(double from, double to, double weight) {
  const double twoPi = 2.0 * M_PI;
  const double difference = std::fmod(to - from, twoPi);
  const double shortest = std::fmod(2.0 * difference, twoPi) - difference;
  return from + shortest * weight;
}

}  // namespace

const gloam::ClassInfo& LookRigNode::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<LookRigNode>("LookRigNode", &gloam::Node3D::staticClassInfo(), false)
          .field("v", &LookRigNode::v)
          .field("invert", &LookRigNode::invert)
          .field("invertChange", &LookRigNode::invertChange)
          .field("forcedAttention", &LookRigNode::forcedAttention)
          .field("lastFrameRot", &LookRigNode::lastFrameRot)
          .field("endAngle", &LookRigNode::endAngle)
          .build();
  return info;
}

LookRigNode::LookRigNode() { setPhysicsProcessing(true); }

Player* LookRigNode::rigPlayer() const {
  gloam::Node* o = owner();
  // Without the null test a null owner could match a null castOwner_ and leave old cast pointers
  // in use.
  if (!o || o != castOwner_.get()) {
    castOwner_ = o;
    ownerBody_ = dynamic_cast<Player*>(o);
    ownerNeeds_ = ownerBody_ ? nullptr : dynamic_cast<NeedsPlayer*>(o);
  }
  if (ownerBody_) return ownerBody_;
  if (ownerNeeds_) return ownerNeeds_->player.get();
  return nullptr;
}

bool LookRigNode::ownerIsPlayer() const {
  const gloam::Node* o = owner();
  return o && nameHasKey(o->name(), "Player");
}

bool LookRigNode::inCabinView() const {
  const Player* p = rigPlayer();
  if (!p || !p->occupied || !p->currentVehicle) return false;
  gloam::Variant zoom;
  return gloam::getProperty(*p->currentVehicle.get(), "zoom", zoom) && zoom.isNumber() && zoom.asFloat() == 0.0;
}

double LookRigNode::angle(int axis) const { return glm::radians(static_cast<double>(rotation()[axis])); }

void LookRigNode::setAngle(int axis, double radians) {
  gloam::Vec3 r = rotation();
  r[axis] = static_cast<float>(glm::degrees(radians));
  setRotation(r);
}

void LookRigNode::aimAt(gloam::Node3D* target, bool moving) {
  if (moving) movingObject = target;
  const gloam::Vec3 saved = rotation();
  startAngle = glm::radians(saved);
  // lookAt() turns the node at once, so it serves here just to work out the angles; the saved
  // rotation goes back and easeToward() makes the visible turn.
  lookAt(target->globalPosition());
  endAngle = glm::radians(rotation());
  setRotation(saved);
  global(*this).PlayerLock = true;
  forcedAttention = true;
}

double LookRigNode::easeToward(int axis) {
  const double next = lerpAngle(angle(axis), endAngle[axis], kEase);
  setAngle(axis, next);
  // Storing the eased angle with the sign taken out lets the free tick carry on from here instead
  // of snapping back to the old view.
  v[axis] = static_cast<float>(glm::degrees(next) * invert);
  return next;
}

bool LookRigNode::movingTargetDone() const {
  const gloam::Node3D* target = movingObject.get();
  if (!target) return true;
  const std::string& name = target->name();
  if (nameHasKey(name, "lookAt") || nameHasKey(name, "plimPlace")) return false;
  // The first AnimationPlayer child decides; a target without one is followed until it is gone or
  // the attention is ended.
  for (const auto& child : target->children())
    if (auto* anim = dynamic_cast<const gloam::AnimationPlayer*>(child.get())) return !anim->isPlaying();
  return false;
}

}  // namespace pzq
