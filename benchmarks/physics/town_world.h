#pragma once
// A town-sized world built in code for the benchmarks: about 30,000 triangles of road, buildings
// and furniture under a navigation region, with one walking character, one driven car, five
// walkers following targets, 40 trigger zones and 20 ray casts.
#include <memory>

#include "gloam/core/class_registry.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace gloam::bench {

struct TownWorld {
  TownWorld();
  ClassRegistry classes;
  InputMap inputMap;
  Input input{inputMap};
  SceneLibrary scenes{classes, {}};
  SceneTree tree{inputMap, input, scenes};
  NavigationRegion3D* region = nullptr;
  int triangles = 0;  ///< navigation input triangles

  /// Builds the static town under a fresh region (not yet in the tree).
  static std::unique_ptr<NavigationRegion3D> makeTown();
};

}  // namespace gloam::bench
