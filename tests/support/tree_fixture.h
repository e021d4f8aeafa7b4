#pragma once
// A scene tree with everything it needs, for tests that run nodes without the executable.
#include <filesystem>
#include <memory>

#include "gloam/core/class_registry.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/scene_types.h"

namespace gloam::testing {

struct TreeFixture {
  explicit TreeFixture(std::filesystem::path resourceRoot = {}) : scenes(classes, std::move(resourceRoot)) {
    registerSceneTypes(classes);
    tree.console().setEcho(false);
  }

  /// Advances `frames` frames of 1/60 s: one physics tick and one process pass each.
  void step(int frames = 1, double delta = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) tree.iteration(delta);
  }

  template <class T, class... A>
  T* add(A&&... args) {
    return tree.root().add<T>(std::forward<A>(args)...);
  }

  ClassRegistry classes;
  InputMap inputMap;
  Input input{inputMap};
  SceneLibrary scenes;
  SceneTree tree{inputMap, input, scenes};
};

}  // namespace gloam::testing
