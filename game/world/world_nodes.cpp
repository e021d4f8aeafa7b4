/*
 * Helpers that reach a node's text or animation player without the caller knowing the scene's
 * exact node kinds.
 */
#include "game/world/world_nodes.h"

#include "gloam/animation/animation_player.h"
#include "gloam/core/class_info.h"

namespace pzq {

void setNodeText(gloam::Node* node, const std::string& text) {
  if (node) gloam::setProperty(*node, "text", text);
}

gloam::AnimationPlayer* animationChild(const gloam::Node* node) {
  if (!node) return nullptr;
  // Looks at direct children only, in child order.
  for (const auto& child : node->children())
    if (auto* player = dynamic_cast<gloam::AnimationPlayer*>(child.get())) return player;
  return nullptr;
}

}  // namespace pzq
