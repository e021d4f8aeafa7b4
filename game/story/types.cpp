// Registers the story subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"

namespace pzq {

void registerStoryTypes(gloam::ClassRegistry& classes) {
  (void)classes;
}

void addStoryCommands(gloam::Engine& engine) {
  (void)engine;
}

}  // namespace pzq
