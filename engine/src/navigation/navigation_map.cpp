/*
 * Lists the navigation regions of a tree and finds the baked one whose mesh lies nearest a
 * position.
 */
#include "gloam/navigation/navigation_map.h"

#include "gloam/navigation/navigation_region_3d.h"
#include "nav_mesh.h"

namespace gloam {

void NavigationMap::addRegion(NavigationRegion3D& region) {
  for (const auto& ref : regions_)
    if (ref.get() == &region) return;
  regions_.emplace_back(&region);
}

NavigationRegion3D* NavigationMap::regionFor(Vec3 position) {
  std::erase_if(regions_, [](const auto& ref) { return !ref; });
  NavigationRegion3D* best = nullptr;
  float bestDistance = 1e30f;
  for (const auto& ref : regions_) {
    NavigationRegion3D* region = ref.get();
    if (!region || !region->isInsideTree() || !region->isBaked()) continue;
    dtPolyRef poly = 0;
    Vec3 onMesh;
    // A mesh with nothing in reach scores 1e20: it loses to one that has a point, but is still
    // returned if no region does better.
    const float distance =
        region->navMesh()->nearest(position, 3.0f, poly, onMesh) ? glm::distance(onMesh, position) : 1e20f;
    if (!best || distance < bestDistance) {
      best = region;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace gloam
