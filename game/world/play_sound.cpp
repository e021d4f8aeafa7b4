/*
 * Plays door and story sounds from one positional player. Door animations call playSfx or sound,
 * which read the animation's playing speed to tell how the door moves, while the story reaches
 * playOnce through the bus connection made in ready. They share one stream, pitch and volume, so
 * what one call sets stays until another overwrites it.
 */
#include "game/world/play_sound.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/world/world_nodes.h"
#include "gloam/animation/animation_player.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

namespace {

double playingSpeed(const gloam::AnimationPlayer* player) { return player ? player->getPlayingSpeed() : 0.0; }

}  // namespace

const gloam::ClassInfo& PlaySound::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<PlaySound>("playSound", &gloam::AudioStreamPlayer3D::staticClassInfo(), false)
          .field("oldPitch", &PlaySound::oldPitch)
          .method("playSfx", &PlaySound::playSfx)
          .method("sound", &PlaySound::sound)
          .method("playOnce", &PlaySound::playOnce)
          .build();
  return info;
}

void PlaySound::ready() {
  oldPitch = pitchScale();
  signalBus(*this).playSound.connect(this, &PlaySound::playOnce);
}

void PlaySound::playSfx() {
  if (nameHasKey(name(), "ONCE")) return;
  // sound and playOnce leave their own pitch behind, so a door sound goes back to the stored one.
  setPitchScale(oldPitch);
  if (nameHasKey(name(), "DoubleSFX")) ringBell();
  const bool booth = parent() && nameHasKey(parent()->name(), "Booth");
  const double speed = playingSpeed(doorAnimation());
  // Speeds are compared exactly; any other value, such as the 0 of a missing animation, keeps the
  // current stream and volume and still plays.
  if (speed == -1.0) {
    setStream(booth ? "Audio/door_BoothClose.ogg" : "Audio/door_close.ogg");
    setVolumeDb(booth ? kBoothDb : kDoorDb);
  } else if (speed == 1.0) {
    setStream(booth ? "Audio/door_BoothOpen.ogg" : "Audio/door_open.ogg");
    setVolumeDb(booth ? kBoothDb : kDoorDb);
  } else if (speed == 3.0) {
    setStream("Audio/door_Burst.ogg");
    setVolumeDb(kDoorDb);
  }
  play();
}

void PlaySound::sound(const std::string& audio, double speed, double pitch, double volume) {
  // A call meant for speed 1 is ignored while the animation runs at -1.
  if (playingSpeed(animationChild(parent())) != speed) return;
  setStream("Audio/" + audio + ".ogg");
  setPitchScale(static_cast<float>(pitch));
  setVolumeDb(static_cast<float>(volume));
  play();
}

void PlaySound::playOnce(const std::string& key, const std::string& file, double pitch, double volume) {
  if (!nameHasKey(name(), key)) return;
  // Only a player whose name holds the whole key, STOP included, gets here.
  if (nameHasKey(key, "STOP")) {
    stop();
    return;
  }
  // Without a file the stream already set plays again.
  if (!file.empty()) setStream("Audio/" + file);
  setPitchScale(static_cast<float>(pitch));
  setVolumeDb(static_cast<float>(volume));
  play();
}

gloam::AnimationPlayer* PlaySound::doorAnimation() const {
  if (!nameHasKey(name(), "DoubleSFX")) return animationChild(parent());
  // The last leaf of the pair: both move together, so either tells the direction.
  const gloam::Node* leaf = nullptr;
  if (parent())
    for (const auto& sibling : parent()->children())
      if (nameHasKey(sibling->name(), "DoubleDoor")) leaf = sibling.get();
  return animationChild(leaf);
}

void PlaySound::ringBell() {
  auto* bell = dynamic_cast<gloam::AudioStreamPlayer3D*>(findChild("Bell"));
  if (!bell) return;
  bell->setStream("Audio/shopBell.ogg");
  // Drawn anew from 0.8 to 0.9, so the bell varies between rings.
  bell->setPitchScale(static_cast<float>(tree()->random().real(0.8, 0.9)));
  bell->play();
}

}  // namespace pzq
