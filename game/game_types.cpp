#include "game/game_types.h"

namespace pzq {

void registerGameTypes(gloam::ClassRegistry& classes) { (void)classes; }

std::vector<gloam::Autoload> gameAutoloads() { return {}; }

}  // namespace pzq
