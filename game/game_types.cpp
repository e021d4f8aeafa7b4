/*
 * Puts the game together on top of the engine: component registration, the autoload list, a
 * headless start and the first display settings. Types have to be registered before boot, which
 * creates the autoloads and the scene from them, and applyStartSettings() needs the Global node
 * that boot puts in the tree.
 */
#include "game/game_types.h"

#include "game/core/global.h"
#include "game/settings/display_settings.h"
#include "gloam/platform/display.h"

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

// Runs beforeBoot after the types are registered but before any scene exists. A failed boot
// returns null, with the reason left in error.
std::unique_ptr<gloam::Engine> startHeadlessGame(const std::string& scene, std::string& error,
                                                 const std::function<void(gloam::Engine&)>& beforeBoot) {
  gloam::EngineOptions options;
  options.headless = true;
  options.fixedFps = 60;
  auto engine = std::make_unique<gloam::Engine>(options);
  engine->tree().console().setEcho(false);
  registerGameTypes(engine->classes());
  if (beforeBoot) beforeBoot(*engine);
  if (!engine->boot(gameAutoloads(), scene, error)) return nullptr;
  return engine;
}

std::vector<gloam::Autoload> gameAutoloads() {
  return {{"Global", "Global"}, {"SignalBus", "SignalBus"}, {"PluginSingleton", "PluginSingleton"}};
}

void applyStartSettings(gloam::Engine& engine, bool windowed) {
  auto* state = dynamic_cast<Global*>(engine.tree().root().findChild("Global"));
  if (!state) return;
  // Changes the flag in Global itself, so code that reads it later also sees windowed mode.
  if (windowed) state->fullscreen = false;
  if (auto* display = engine.tree().service<gloam::Display>()) applyDisplaySettings(*display, *state);
}

}  // namespace pzq
