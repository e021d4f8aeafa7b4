// Registers the story subsystem's components by name for the scene files, and its
// automation commands.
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

void addStoryCommands(gloam::Engine& engine) { (void)engine; }

}  // namespace pzq
