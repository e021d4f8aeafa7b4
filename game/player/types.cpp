// Registers the player subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerPlayerTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addPlayerCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
