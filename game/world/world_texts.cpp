/*
 * Fetches a world text by key through the Global reached from the given node.
 */
#include "game/world/world_texts.h"

#include "game/core/global.h"
#include "game/core/singletons.h"

namespace pzq {

std::string worldText(const gloam::Node& from, std::string_view key) { return global(from).worldTexts().text(key); }

}  // namespace pzq
