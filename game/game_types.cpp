#include "game/game_types.h"

namespace pzq {

void registerGameTypes(gloam::ClassRegistry& classes) {
  registerCoreTypes(classes);
  registerPlatformTypes(classes);
  registerMenusTypes(classes);
  registerSettingsTypes(classes);
  registerEndingsTypes(classes);
  registerPlayerTypes(classes);
  registerDialogueTypes(classes);
  registerWorldTypes(classes);
  registerStoryTypes(classes);
  registerCharactersTypes(classes);
  registerVehicleTypes(classes);
}

std::vector<gloam::Autoload> gameAutoloads() {
  return {{"Global", "Global"}, {"SignalBus", "SignalBus"}, {"PluginSingleton", "PluginSingleton"}};
}

}  // namespace pzq
