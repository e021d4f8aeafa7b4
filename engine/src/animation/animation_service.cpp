/*
 * Keeps lists of players, trees and attachments and runs them in that order on each step. A step
 * advances only the players and trees set for its clock, but updates the attachments on both.
 * Nodes may come and go during a step, so removal empties an entry in place instead of shifting
 * the ones after it.
 */
#include "animation_service.h"

#include <algorithm>

#include "gloam/animation/animation_player.h"
#include "gloam/animation/animation_tree.h"
#include "gloam/animation/bone_attachment3d.h"

namespace gloam {
namespace {

template <class T>
void clearEntry(std::vector<NodeRef<T>>& list, const Node* node) {
  for (auto& ref : list)
    if (ref.get() == node) ref.reset();
}

template <class T>
void eraseEmpty(std::vector<NodeRef<T>>& list) {
  std::erase_if(list, [](const NodeRef<T>& ref) { return !ref; });
}

// Entries added while a step runs (a method key instancing a scene) wait for the next step.
template <class T, class Fn>
void forEachLive(std::vector<NodeRef<T>>& list, Fn&& fn) {
  const std::size_t count = list.size();
  // Indexes are used because a callback that adds a node may move the vector's storage.
  for (std::size_t i = 0; i < count; ++i)
    if (T* node = list[i].get(); node && node->canProcess()) fn(*node);
}

}  // namespace

void AnimationService::add(AnimationPlayer* player) { players_.emplace_back(player); }
void AnimationService::add(AnimationTree* tree) { trees_.emplace_back(tree); }
void AnimationService::add(BoneAttachment3D* attachment) { attachments_.emplace_back(attachment); }

void AnimationService::remove(const Node* node) {
  clearEntry(players_, node);
  clearEntry(trees_, node);
  clearEntry(attachments_, node);
  removed_ = true;
  // Outside a step no loop depends on the positions, so emptied entries go at once.
  if (depth_ == 0) compact();
}

void AnimationService::step(double delta, bool physics) {
  ++depth_;
  forEachLive(players_, [&](AnimationPlayer& p) {
    if (p.processInPhysics == physics) p.advance(delta);
  });
  forEachLive(trees_, [&](AnimationTree& t) {
    if (t.processInPhysics == physics) t.advance(delta);
  });
  forEachLive(attachments_, [](BoneAttachment3D& a) { a.update(); });
  --depth_;
  if (removed_) compact();
}

void AnimationService::compact() {
  eraseEmpty(players_);
  eraseEmpty(trees_);
  eraseEmpty(attachments_);
  removed_ = false;
}

}  // namespace gloam
