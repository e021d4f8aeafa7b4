/*
 * Plays a prop's animations on request from the bus and runs a warm-up once on entry. The request
 * carries a key matched against the parent's name, so one signal can move several props.
 */
#include "game/world/force_animations.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"

namespace pzq {

const gloam::ClassInfo& ForceAnimations::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ForceAnimations>("forceAnimations", &gloam::AnimationPlayer::staticClassInfo(), false)
          .method("onPlayAnimationDirect", &ForceAnimations::onPlayAnimationDirect)
          .build();
  return info;
}

void ForceAnimations::ready() {
  AnimationPlayer::ready();
  signalBus(*this).playAnimationDirect.connect(this, &ForceAnimations::onPlayAnimationDirect);
  if (hasAnimation("startLag")) {
    play("startLag");
    // Queued, not played, so that it follows the warm-up instead of cutting it short.
    if (hasAnimation("RESET")) queue("RESET");
  }
}

void ForceAnimations::onPlayAnimationDirect(const std::string& node, const std::string& anim) {
  if (bodyHas(node)) play(anim);
}

// Without a parent no key matches.
bool ForceAnimations::bodyHas(const std::string& key) const { return body() && nameHasKey(body()->name(), key); }

}  // namespace pzq
