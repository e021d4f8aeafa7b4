// Registers the world subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerWorldTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addWorldCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
