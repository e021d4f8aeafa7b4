/*
 * Barks now and then while the player is outdoors: physicsProcess paces the draws by frames drawn,
 * and answerDraw turns a draw into a bark file or silence.
 */
#include "game/world/random_sound.h"

#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& RandomSound::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<RandomSound>("randomSound", &gloam::AudioStreamPlayer3D::staticClassInfo(), false)
          .method("answerDraw", &RandomSound::answerDraw)
          .build();
  return info;
}

RandomSound::RandomSound() { setPhysicsProcessing(true); }

void RandomSound::physicsProcess(double delta) {
  (void)delta;
  // The frame test comes first, so the location lookup runs only on the frames that count.
  if (tree()->framesDrawn() % kEveryFrames != 0 || playerIndoors()) return;
  answerDraw(static_cast<int>(tree()->random().integer(1, kDrawRange)));
}

bool RandomSound::answerDraw(int draw) {
  // Tested again here because answerDraw can also be called directly. A draw of 2 plays
  // dogbark2.ogg, a draw of 4 nothing.
  if (playerIndoors() || draw < 1 || draw > kBarks) return false;
  setStream("Audio/dogbark" + std::to_string(draw) + ".ogg");
  play();
  return true;
}

bool RandomSound::playerIndoors() const {
  const std::string location = playerLocation();
  return location == "House" || location == "Takeaway";
}

std::string RandomSound::playerLocation() const {
  const Node* holder = parent() ? parent()->parent() : nullptr;
  const Node* player = holder ? holder->findChild("Player") : nullptr;
  gloam::Variant location;
  if (!player || !gloam::getProperty(*player, "location", location)) return "";
  return location.asString();
}

}  // namespace pzq
