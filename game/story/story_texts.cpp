/*
 * Looks up a story text by key in the table held by Global.
 */
#include "game/story/story_texts.h"

#include "game/core/global.h"
#include "game/core/singletons.h"

namespace pzq {

std::string storyText(const gloam::Node& from, std::string_view key) { return global(from).storyTexts().text(key); }

}  // namespace pzq
