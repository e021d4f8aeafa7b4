/*
 * Drives the opening in two parts: the story action starts the animations, and their keys call
 * back with step numbers. afterLag links them, since option 1 sets it and the steps do nothing
 * before that.
 */
#include "game/story/start_sequence.h"

#include "game/core/global.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/player_sight.h"
#include "game/dialogue/screen_text.h"
#include "game/player/player.h"
#include "gloam/animation/animation_player.h"

namespace pzq {
namespace {

gloam::AnimationPlayer* openingAnimation(ObjectText& object) {
  return object.getNodeAs<gloam::AnimationPlayer>("startAnim");
}

}  // namespace

void startGameAction(ObjectText& object, int option) {
  gloam::AnimationPlayer* anim = openingAnimation(object);
  if (option == 1) {
    global(object).afterLag = true;
    if (anim) {
      anim->speedScale = 1.0;
      anim->play("start1");
    }
  } else if (option == 2 && anim) {
    anim->play("start2");
  }
}

void startOpeningStep(ObjectText& object, int ID) {
  if (!global(object).afterLag) return;
  // The node enters the tree before its parent, the player, so it never gets the handshake.
  auto* body = dynamic_cast<Player*>(object.parent());
  if (ID == 1) {
    if (ScreenText* text = body ? body->screenText() : nullptr) text->play(object.getText());
  } else if (ID == 2) {
    if (body) {
      // The sight is marked as started before startGame runs, and both need the player; the node
      // is freed even when its parent is not a Player.
      if (PlayerSight* sight = body->sight()) sight->started = true;
      body->startGame(1);
    }
    object.queueFree();
  }
}

}  // namespace pzq
