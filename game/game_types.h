#pragma once
// The game's classes and start-up: components registered by name for the scene files, the
// singletons added before the first scene, and the main scene.
#include <string>
#include <vector>

#include "gloam/app/engine.h"

namespace pzq {

void registerGameTypes(gloam::ClassRegistry& classes);
std::vector<gloam::Autoload> gameAutoloads();
inline const std::string kMainScene = "Scenes/main";

}  // namespace pzq
