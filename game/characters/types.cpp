// Registers the characters subsystem's components by name for the scene files, and its
// automation commands.
#include "game/characters/character_commands.h"
#include "game/characters/npc.h"
#include "game/characters/npc_marker.h"
#include "game/game_types.h"
#include "gloam/core/class_registry.h"

namespace pzq {

void registerCharactersTypes(gloam::ClassRegistry& classes) {
  classes.add<NPC>();
  classes.add<NPCMarker>();
}

void addCharactersCommands(gloam::Engine& engine) { addCharacterCommands(engine); }

}  // namespace pzq
