// Registers the characters subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerCharactersTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addCharactersCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
