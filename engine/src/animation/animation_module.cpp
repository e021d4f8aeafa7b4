/*
 * Registers the animation node classes with a class registry and gives a scene tree the service
 * that advances them.
 */
#include "gloam/animation/animation_module.h"

#include <memory>

#include "animation_service.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/animation_tree.h"
#include "gloam/animation/bone_attachment3d.h"
#include "gloam/animation/method_recorder.h"
#include "gloam/animation/skeleton3d.h"
#include "gloam/core/class_registry.h"

namespace gloam {

void registerAnimationTypes(ClassRegistry& classes) {
  classes.add<AnimationPlayer>();
  classes.add<AnimationTree>();
  classes.add<Skeleton3D>();
  classes.add<BoneAttachment3D>();
  classes.add<MethodRecorder>();
}

// Calling this again on the same tree adds nothing, since a service already there is kept.
void installAnimation(SceneTree& tree) {
  if (!tree.service<AnimationService>()) tree.addService(std::make_unique<AnimationService>());
}

}  // namespace gloam
