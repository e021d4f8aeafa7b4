/*
 * Sets text through the property system, without casting to a text class.
 */
#include "game/world/node_text.h"

#include "gloam/core/class_info.h"

namespace pzq {

void setNodeText(gloam::Node* node, const std::string& text) {
  if (node) gloam::setProperty(*node, "text", text);
}

}  // namespace pzq
