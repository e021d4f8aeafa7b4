// Registers the dialogue subsystem's components by name for the scene files.
#include "game/dialogue/dialogue_options.h"
#include "game/dialogue/dialogue_text.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/player_sight.h"
#include "game/dialogue/screen_text.h"
#include "game/game_types.h"

namespace pzq {

void registerDialogueTypes(gloam::ClassRegistry& classes) {
  classes.add<DialogueText>();
  classes.add<MessageText>();
  classes.add<ObjectText>();
  classes.add<ScreenText>();
  classes.add<DialogueOptions>();
  classes.add<PlayerSight>();
}

}  // namespace pzq
