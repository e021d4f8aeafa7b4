#pragma once
// Registration of the navigation module: its node types and the per-tree navigation map.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// Adds NavigationRegion3D, NavigationAgent3D and PathFollower3D. Called once at start-up.
void registerNavigationTypes(ClassRegistry& classes);

/// Adds the NavigationMap service to `tree` (regions register with it, agents ask it for paths).
void installNavigation(SceneTree& tree);

}  // namespace gloam
