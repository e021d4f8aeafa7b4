// Registers the player subsystem's components by name for the scene files, and its
// automation commands.
#include "game/game_types.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/player.h"
#include "game/player/player_commands.h"

namespace pzq {

void registerPlayerTypes(gloam::ClassRegistry& classes) {
  classes.add<LookRigNode>();
  classes.add<HeadX>();
  classes.add<HeadY>();
  classes.add<Player>();
}

void addPlayerCommands(gloam::Engine& engine) { addLookAndTravelCommands(engine); }

}  // namespace pzq
