#pragma once
// EnvironmentBrightness: the scene's world environment, lit by the brightness setting b (0..1,
// default 0.25): sky share of ambient 0.8 + b, background energy 0.15 + 0.3 b, colour-adjustment
// brightness 0.8 + b, ambient energy b / 4. Set on entering the tree and on the bus's
// setBrightness, which the brightness slider sends. The scene enables the colour adjustment.
#include "gloam/render/world_environment.h"

namespace pzq {

class EnvironmentBrightness : public gloam::WorldEnvironment {
  GLOAM_CLASS(EnvironmentBrightness, gloam::WorldEnvironment)

 public:
  EnvironmentBrightness() = default;

  /// Stores the value in Global.brightness and lights the environment by it.
  void onSetBrightness(double value);
  void applyBrightness(double b);

  void ready() override;
};

}  // namespace pzq
