/*
 * Registers the navigation node classes and gives a scene tree its navigation map.
 */
#include "gloam/navigation/navigation_module.h"

#include "gloam/core/class_registry.h"
#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/navigation/navigation_map.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/navigation/path_follower_3d.h"

namespace gloam {

void registerNavigationTypes(ClassRegistry& classes) {
  classes.add<NavigationRegion3D>();
  classes.add<NavigationAgent3D>();
  classes.add<PathFollower3D>();
}

// Repeated calls keep the existing map, and with it the regions already listed there.
void installNavigation(SceneTree& tree) {
  if (!tree.service<NavigationMap>()) tree.addService(std::make_unique<NavigationMap>());
}

}  // namespace gloam
