// Registers the dialogue subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerDialogueTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addDialogueCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
