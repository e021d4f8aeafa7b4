#pragma once
// InvisRange: an invisible barrier's mesh, whose parent is the barrier's collision shape. Its
// material's "Fade_Distance" is how near the camera must come to see it: 2.5 m on foot, 5 m while
// driving (15 m for barriers named with "End"). Barriers named with "Drive" stop only the walking
// player: they vanish, shape and all, while the player drives. Shows and hides like meshVisibility.
#include "game/world/mesh_visibility.h"

namespace pzq {

class InvisRange : public MeshVisibility {
  GLOAM_CLASS(InvisRange, MeshVisibility)

 public:
  static constexpr double kOnFoot = 2.5;
  static constexpr double kDriving = 5.0;
  static constexpr double kDrivingEnd = 15.0;

  InvisRange() = default;

  void onInvisRange(bool occupied);

  void ready() override;

 private:
  void setFadeDistance(double metres);
};

}  // namespace pzq
