#pragma once
// AnimationService: the animation module's place on the tree's clock. Each frame (and each physics
// tick) it advances the players and state machines that run in it, then lets the bone
// attachments follow or override their bones, so code that moves a bone by an attachment always
// wins over the animation of the same moment.
#include <vector>

#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class AnimationPlayer;
class AnimationTree;
class BoneAttachment3D;

class AnimationService : public TreeService {
 public:
  void add(AnimationPlayer* player);
  void add(AnimationTree* tree);
  void add(BoneAttachment3D* attachment);
  void remove(const Node* node);

  void physicsTick(double delta) override { step(delta, true); }
  void frame(double delta) override { step(delta, false); }

 private:
  void step(double delta, bool physics);
  void compact();

  std::vector<NodeRef<AnimationPlayer>> players_;
  std::vector<NodeRef<AnimationTree>> trees_;
  std::vector<NodeRef<BoneAttachment3D>> attachments_;
  int depth_ = 0;
  bool removed_ = false;
};

}  // namespace gloam
