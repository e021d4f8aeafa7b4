#pragma once
// startLight_lagFix: the light warm-up of the start of a game. While the start sequence keeps the
// game muted behind the black screen, the light blinks every third drawn frame, so every light's
// shaders and shadows are prepared unseen; once the sound is back it shows as the scene set it.
#include <cstdint>
#include <optional>

#include "gloam/scene/node.h"

namespace gloam {
class Light3D;
}

namespace pzq {

/// Attached to a child node of the light it warms up (any Light3D parent).
class StartLightLagFix : public gloam::Node {
  GLOAM_CLASS(StartLightLagFix, gloam::Node)

 public:
  StartLightLagFix();

  bool status = true;  ///< the light's visibility when it entered the tree
  std::optional<std::uint64_t> frame;

  void ready() override;
  void physicsProcess(double delta) override;

 private:
  gloam::Light3D* light() const;
};

}  // namespace pzq
