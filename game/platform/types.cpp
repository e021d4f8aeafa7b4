// Registers the platform subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/platform/plugin_singleton.h"

namespace pzq {

void registerPlatformTypes(gloam::ClassRegistry& classes) {
  classes.add<PluginSingleton>();
}

}  // namespace pzq
