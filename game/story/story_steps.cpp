/*
 * Gives the story actions their shared effects on the player, the sounds, the intruder and the
 * ending. Most helpers start from the object's player reference and do nothing when the player or
 * the wanted part is absent, so callers need no checks of their own. The intruder is reached
 * through the SignalBus instead, and endGame writes to Global.
 */
#include "game/story/story_steps.h"

#include <memory>

#include "game/characters/npc.h"
#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/menus/menu_flow.h"
#include "game/player/head_x.h"
#include "game/player/player.h"
#include "game/world/world_nodes.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/animation_tree.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

constexpr const char* kHorrorDrone = "Audio/ambientHorror.ogg";
constexpr float kHorrorDroneDb = -20.0f;

}  // namespace

void showMessage(const ObjectText& object, const std::string& text) {
  Player* body = object.player.get();
  if (gloam::Label* label = body ? body->info() : nullptr) {
    label->text = text;
    label->show();
  }
}

void clearMessage(const ObjectText& object) {
  Player* body = object.player.get();
  if (gloam::Label* label = body ? body->info() : nullptr) {
    label->text.clear();
    label->hide();
  }
}

void follow(const ObjectText& object, gloam::Node* target) {
  Player* body = object.player.get();
  if (HeadX* head = body ? body->headX() : nullptr; head && target) head->attention(target, true);
}

void playPickup(const gloam::Node* node, const char* first, const char* then) {
  gloam::AnimationPlayer* anim = animationChild(node);
  if (!anim) return;
  anim->play(first);
  if (then) anim->queue(then);
}

void playSoundChild(const gloam::Node* node, const char* child) {
  withSoundPlayer(node ? node->findChild(child) : nullptr, [](auto& sound) { sound.play(); });
}

void playSoundChild(const gloam::Node* node, const char* child, const std::string& sound, float db) {
  withSoundPlayer(node ? node->findChild(child) : nullptr, [&](auto& player) {
    player.setVolumeDb(db);
    player.setStream(sound);
    player.play();
  });
}

void playPlayerSound(const ObjectText& object, const char* child) { playSoundChild(object.player.get(), child); }

void turnToHorror(const ObjectText& object) {
  Player* body = object.player.get();
  gloam::AudioStreamPlayer* drone = body ? body->ambientDrone() : nullptr;
  // The horror stream's own name contains Horror, so a second call stops here and the drone is not
  // restarted.
  if (!drone || drone->stream().find("Horror") != std::string::npos) return;
  drone->setVolumeDb(kHorrorDroneDb);
  drone->setStream(kHorrorDrone);
  drone->play();
}

void endGame(const ObjectText& object, int code) {
  Global& state = global(object);
  // The code and the lock are set even without a current scene, and before the ending is added, so
  // they are in place when its nodes enter the tree.
  state.end = static_cast<std::int64_t>(code);
  state.PlayerLock = true;
  gloam::Node* scene = object.tree() ? object.tree()->currentScene() : nullptr;
  if (!scene) return;
  if (std::unique_ptr<gloam::Node> ending = instanceScene(object, kEndingScene)) scene->addChild(std::move(ending));
}

NPC* lookUpKiller(ObjectText& object) {
  // The answer comes back through the object's killer reference rather than a return value, so it
  // has to be filled in by the time the signal call returns.
  signalBus(object).emitGetNPC("Killer", &object);
  return object.killer.get();
}

void sendIntruderIntoHiding(ObjectText& object) {
  NPC* intruder = lookUpKiller(object);
  if (!intruder) return;
  // The list is replaced by a single entry 0, and both flags are set before the state is
  // requested.
  intruder->locationsReached = {0};
  intruder->hiding = true;
  intruder->inPosition = true;
  intruder->requestState("Pounce");
}

}  // namespace pzq
