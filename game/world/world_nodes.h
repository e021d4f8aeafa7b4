#pragma once
// Small lookups the world's components share: writing the one text of a text-carrying node (a
// dialogue text, an action word, a label) by its "text" property, so the components work with
// whatever node kind the scenes use for texts (reading is nodeText, game/dialogue/dialogue_text.h),
// and finding a prop's animation child.
#include <string>

#include "gloam/scene/node.h"

namespace gloam {
class AnimationPlayer;
}

namespace pzq {

/// Sets the node's text; does nothing for a missing node or one without a text.
void setNodeText(gloam::Node* node, const std::string& text);
/// The first animation player among the node's children; nullptr for none or a missing node.
gloam::AnimationPlayer* animationChild(const gloam::Node* node);

}  // namespace pzq
