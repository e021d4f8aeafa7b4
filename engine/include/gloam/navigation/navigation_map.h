#pragma once
// NavigationMap: the navigation regions of one tree, a TreeService. Agents ask it for the region
// under them. Installed by installNavigation().
#include <vector>

#include "gloam/core/math.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class NavigationRegion3D;

class NavigationMap final : public TreeService {
 public:
  void addRegion(NavigationRegion3D& region);
  /// The built region whose mesh lies nearest around `position` (within a few metres), else the
  /// first built region; nullptr when none is built.
  NavigationRegion3D* regionFor(Vec3 position);

 private:
  std::vector<NodeRef<NavigationRegion3D>> regions_;
};

}  // namespace gloam
