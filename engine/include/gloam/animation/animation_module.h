#pragma once
// The animation module: its node types (AnimationPlayer, AnimationTree, Skeleton3D,
// BoneAttachment3D, MethodRecorder) and the per-tree service that advances them.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// Adds the module's node types; called once at start-up before scenes load.
void registerAnimationTypes(ClassRegistry& classes);
/// Adds the animation service to a tree; without it players, trees and attachments stand still.
/// Call once per tree, before scenes enter it.
void installAnimation(SceneTree& tree);

}  // namespace gloam
