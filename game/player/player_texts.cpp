/*
 * Reaches Global through the given node and returns its player text for the key.
 */
#include "game/player/player_texts.h"

#include "game/core/global.h"
#include "game/core/singletons.h"

namespace pzq {

std::string playerText(const gloam::Node& from, std::string_view key) { return global(from).playerTexts().text(key); }

}  // namespace pzq
