#pragma once
// forceAnimations: the animation child of a prop, which plays a named animation when the bus's
// playAnimationDirect names its parent ("home_plim" "pulse", "flashingLight" "flash"). A prop with
// a "startLag" animation plays it once as it enters the tree, then "RESET": the warm-up that the
// start of a game hides behind a dark screen, so the first real movement does not stutter.
#include <string>

#include "gloam/animation/animation_player.h"

namespace pzq {

class ForceAnimations : public gloam::AnimationPlayer {
  GLOAM_CLASS(ForceAnimations, gloam::AnimationPlayer)

 public:
  ForceAnimations() = default;

  void onPlayAnimationDirect(const std::string& node, const std::string& anim);

  void ready() override;

 protected:
  /// The prop this animation child moves (its parent); nullptr outside a tree.
  gloam::Node* body() const { return parent(); }
  bool bodyHas(const std::string& key) const;
};

}  // namespace pzq
