#pragma once
// toggleCollision: a collision shape of a body or trigger zone that the story switches off and on
// by the bus's disableCollision, keyed by its parent's name. The switch takes effect at the end
// of the frame; a "toggle" reads the state in effect when the event arrives, so two toggles in
// one frame switch the shape once.
#include <string>

#include "gloam/physics/collision_shape_3d.h"

namespace pzq {

class ToggleCollision : public gloam::CollisionShape3D {
  GLOAM_CLASS(ToggleCollision, gloam::CollisionShape3D)

 public:
  ToggleCollision() = default;

  /// status: true switches off, false on, the text "toggle" over; parentVisibleToggle also flips
  /// the parent's visibility at once.
  void onDisableCollision(const std::string& object, const gloam::Variant& status, bool parentVisibleToggle);

  void ready() override;
};

}  // namespace pzq
