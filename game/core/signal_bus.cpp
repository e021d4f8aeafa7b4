/*
 * Registers the bus's events and a few emit helpers under text names, so that scripts and scene
 * connections can reach them by name as well as through the C++ members. The table pairs each name
 * with a member pointer, and both routes therefore lead to the same signal object and the same
 * listeners.
 */
#include "game/core/signal_bus.h"

namespace pzq {

// The function-local static is built on the first call and shared by later ones. The names are
// plain strings that the compiler does not check against the members: after renaming a member, the
// old string still compiles and callers by name still depend on it. A new signal needs its own
// line here besides the field in the class. The three bound helpers are ones without default
// arguments.
const gloam::ClassInfo& SignalBus::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<SignalBus>("SignalBus", &gloam::Node::staticClassInfo(), false)
          .signal("focusButton", &SignalBus::focusButton)
          .signal("debugValues", &SignalBus::debugValues)
          .signal("stepsSFX", &SignalBus::stepsSFX)
          .signal("toggleEffects", &SignalBus::toggleEffects)
          .signal("toggleAA", &SignalBus::toggleAA)
          .signal("setBrightness", &SignalBus::setBrightness)
          .signal("playAnimation", &SignalBus::playAnimation)
          .signal("playAnimationDirect", &SignalBus::playAnimationDirect)
          .signal("Tasks", &SignalBus::Tasks)
          .signal("invisRange", &SignalBus::invisRange)
          .signal("moveNPC", &SignalBus::moveNPC)
          .signal("killNPC", &SignalBus::killNPC)
          .signal("chasePlayer", &SignalBus::chasePlayer)
          .signal("walkKiller", &SignalBus::walkKiller)
          .signal("takeawayLights", &SignalBus::takeawayLights)
          .signal("disableCollision", &SignalBus::disableCollision)
          .signal("doorClose", &SignalBus::doorClose)
          .signal("setConversation", &SignalBus::setConversation)
          .signal("changeVisible", &SignalBus::changeVisible)
          .signal("toggleAnimTree", &SignalBus::toggleAnimTree)
          .signal("attention", &SignalBus::attention)
          .signal("endLights", &SignalBus::endLights)
          .signal("changeText", &SignalBus::changeText)
          .signal("playSound", &SignalBus::playSound)
          .signal("intruderDoors", &SignalBus::intruderDoors)
          .signal("doorBurst", &SignalBus::doorBurst)
          .signal("changeScene", &SignalBus::changeScene)
          .signal("inVehicle", &SignalBus::inVehicle)
          .signal("getPlayer", &SignalBus::getPlayer)
          .signal("getNPC", &SignalBus::getNPC)
          // Scripts and scene connections emit by name with every argument given.
          .method("emitChangeScene", &SignalBus::emitChangeScene)
          .method("emitFocusButton", &SignalBus::emitFocusButton)
          .method("emitSetBrightness", &SignalBus::emitSetBrightness)
          .build();
  return info;
}

}  // namespace pzq
