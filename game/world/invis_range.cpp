/*
 * Switches an invisible barrier between its walking and driving states when the bus sends
 * invisRange: the distance at which it comes into view and, for some barriers, whether it is there
 * at all.
 */
#include "game/world/invis_range.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "gloam/physics/collision_shape_3d.h"

namespace pzq {

const gloam::ClassInfo& InvisRange::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<InvisRange>("InvisRange", &MeshVisibility::staticClassInfo(), false)
          .method("onInvisRange", &InvisRange::onInvisRange)
          .build();
  return info;
}

void InvisRange::ready() {
  MeshVisibility::ready();
  // The on-foot distance holds until the first signal.
  setFadeDistance(kOnFoot);
  signalBus(*this).invisRange.connect(this, &InvisRange::onInvisRange);
}

void InvisRange::onInvisRange(bool occupied) {
  if (nameHasKey(name(), "Drive")) {
    setVisible(!occupied);
    // At once: the car must not meet a wall that is already gone from view.
    if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(parent())) shape->setDisabledNow(occupied);
  }
  // Getting in gives 15 m with "End" in the name and 5 m without; getting out gives 2.5 m to both.
  if (!occupied)
    setFadeDistance(kOnFoot);
  else
    setFadeDistance(nameHasKey(name(), "End") ? kDrivingEnd : kDriving);
}

void InvisRange::setFadeDistance(double metres) {
  if (gloam::Material* material = surfaceMaterial(0)) material->setShaderParameter("Fade_Distance", metres);
}

}  // namespace pzq
