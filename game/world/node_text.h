#pragma once
// Writing the one text of a text-carrying node (a dialogue text, an action word, a label) by its
// "text" property, so the world's components work with whatever node kind the scenes use for
// texts. Reading is nodeText (game/dialogue/dialogue_text.h).
#include <string>

#include "gloam/scene/node.h"

namespace pzq {

/// Sets the node's text; does nothing for a missing node or one without a text.
void setNodeText(gloam::Node* node, const std::string& text);

}  // namespace pzq
