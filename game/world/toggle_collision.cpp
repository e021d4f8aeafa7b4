/*
 * Switches a collision shape when a disableCollision event names its parent. The new state is
 * worked out when the event arrives and handed over as a deferred change.
 */
#include "game/world/toggle_collision.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"

namespace pzq {

const gloam::ClassInfo& ToggleCollision::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ToggleCollision>("toggleCollision", &gloam::CollisionShape3D::staticClassInfo(), false)
          .method("onDisableCollision", &ToggleCollision::onDisableCollision)
          .build();
  return info;
}

void ToggleCollision::ready() { signalBus(*this).disableCollision.connect(this, &ToggleCollision::onDisableCollision); }

void ToggleCollision::onDisableCollision(const std::string& object, const gloam::Variant& status,
                                         bool parentVisibleToggle) {
  auto* body = dynamic_cast<gloam::Node3D*>(parent());
  if (!body || !nameHasKey(body->name(), object)) return;
  // The type is tested first, so only a text can mean toggle; any other status goes through
  // asBool().
  const bool toggle = status.type() == gloam::Variant::Type::String && status.asString() == "toggle";
  setDisabledDeferred(toggle ? !disabled() : status.asBool());
  // Flips from the body's present visibility, whatever status says: a hidden body appears even
  // when its shape is switched off.
  if (parentVisibleToggle) body->setVisible(!body->visible());
}

}  // namespace pzq
