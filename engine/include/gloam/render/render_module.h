#pragma once
// The render module's registration: its node types and its tree service.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// MeshInstance3D, OmniLight3D, SpotLight3D, DirectionalLight3D, WorldEnvironment, ScreenEffect.
void registerRenderTypes(ClassRegistry& classes);
/// Adds the RenderService (headless too); the resource root is taken from the tree's scenes.
void installRender(SceneTree& tree);

}  // namespace gloam
