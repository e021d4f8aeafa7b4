// Registers the platform subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/platform/debug.h"
#include "game/platform/e_button.h"
#include "game/platform/f_button.h"
#include "game/platform/fps.h"
#include "game/platform/plugin_singleton.h"
#include "game/platform/unlock.h"

namespace pzq {

void registerPlatformTypes(gloam::ClassRegistry& classes) {
  classes.add<PluginSingleton>();
  classes.add<EButton>();
  classes.add<FButton>();
  classes.add<Unlock>();
  classes.add<Debug>();
  classes.add<FPS>();
}

}  // namespace pzq
