// Registers the story subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/story/start_audio_lag_fix.h"
#include "game/story/start_light_lag_fix.h"
#include "game/story/tasks.h"

namespace pzq {

void registerStoryTypes(gloam::ClassRegistry& classes) {
  classes.add<Tasks>();
  classes.add<StartAudioLagFix>();
  classes.add<StartLightLagFix>();
}

}  // namespace pzq
