#pragma once
// Ending: the component of the ending overlay's animation player ("Scenes/ending"). When the
// overlay enters the tree it pauses the game behind it, asks for an advert, records the ending
// in Global.end, starts the muffling of sound, shows the ending's icon and plays "screenFade",
// the ending's own animation and "PlimZarnEnding" at half speed. Its siblings: `icon` (a
// TextureRect), `Police2_inHouse` with the label `Story3` and its child label `Story3alt`, and
// `backButton`, whose visibility notice the scene connects to onBackButtonVisibility.
#include "gloam/animation/animation_player.h"

namespace pzq {

class Ending : public gloam::AnimationPlayer {
  GLOAM_CLASS(Ending, gloam::AnimationPlayer)

 public:
  Ending();

  /// The back button was shown or hidden: it takes the focus, and with a keyboard the mouse is
  /// confined to the window.
  void onBackButtonVisibility();

  void ready() override;

 private:
  void showEndingLook();
};

}  // namespace pzq
