#pragma once
// The game's classes and start-up: components registered by name for the scene files, the
// singletons added before the first scene, the main scene and the game's own script commands.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gloam/app/engine.h"

namespace pzq {

void registerGameTypes(gloam::ClassRegistry& classes);

// Each subsystem registers its own components (game/<subsystem>/types.cpp).
void registerCoreTypes(gloam::ClassRegistry& classes);
void registerPlatformTypes(gloam::ClassRegistry& classes);
void registerMenusTypes(gloam::ClassRegistry& classes);
void registerSettingsTypes(gloam::ClassRegistry& classes);
void registerEndingsTypes(gloam::ClassRegistry& classes);
void registerPlayerTypes(gloam::ClassRegistry& classes);
void registerDialogueTypes(gloam::ClassRegistry& classes);
void registerWorldTypes(gloam::ClassRegistry& classes);
void registerStoryTypes(gloam::ClassRegistry& classes);
void registerCharactersTypes(gloam::ClassRegistry& classes);
void registerVehicleTypes(gloam::ClassRegistry& classes);

// The subsystems that play in the overworld add automation commands of their own.
void addPlayerCommands(gloam::Engine& engine);
void addWorldCommands(gloam::Engine& engine);
void addCharactersCommands(gloam::Engine& engine);
/// Global, SignalBus and PluginSingleton, in that order.
std::vector<gloam::Autoload> gameAutoloads();
inline const std::string kMainScene = "Scenes/main";

/// Adds the game's automation commands to the engine's script runner:
///   savefile TEXT    replaces the save file with TEXT and reads it back into Global.totalEndings
///                    (as a fresh start would), so a scenario starts from a prepared record
///   savefile none    removes the save file and reads again (the "no save file" case)
///   expectsave TEXT  fails unless the save file holds exactly TEXT ("none": no file)
///   expectfocus PATH fails unless that control has the focus ("none": no control)
///   expectanim PATH NAME  fails unless the animation player last started NAME
/// Call after boot.
void addGameCommands(gloam::Engine& engine);

/// Puts the window and the frame cap where Global's settings say, after boot, so a player who
/// never opens the options gets them. `windowed` (the --windowed option) sets fullscreen false
/// for the run first, so the check box and the mouse rules agree with the window.
void applyStartSettings(gloam::Engine& engine, bool windowed);

/// A headless engine stepping exactly 1/60 s a frame, with the game's classes and singletons and
/// a quiet console, started on `scene`; nullptr with `error` naming the fault when it cannot start.
/// For tests and benchmarks that drive the real scenes in-process. `beforeBoot`, when given, runs
/// before the singletons enter: a test offers a platform's services there (a fake ad plugin).
std::unique_ptr<gloam::Engine> startHeadlessGame(const std::string& scene, std::string& error,
                                                 const std::function<void(gloam::Engine&)>& beforeBoot = {});

/// Skips the studio card of the startup scene (the --skip-logo option, for timing start-up).
void skipStartupLogo(gloam::Engine& engine);

}  // namespace pzq
