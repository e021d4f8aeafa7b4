#pragma once
// A headless engine running the props development room, for tests of the world's components:
// the real singletons, the real scene files and a fixed step of 1/60 s.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/game_types.h"
#include "gloam/app/engine.h"
#include "gloam/scene/scene_tree.h"

namespace pzq::testing {

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GLOAM_ASSETS", PROPS_ASSETS_DIR, 1);
    std::string error;
    engine = startHeadlessGame("Scenes/dev/props_room", error);
    ASSERT_TRUE(engine) << error;
    // Past the props' warm-up animations, which play as they enter the tree.
    wait(0.3);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->step();
  }
  /// Runs frames until `seconds` of game time have passed.
  void wait(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

  gloam::SceneTree& tree() { return engine->tree(); }
  Global& global() { return *dynamic_cast<Global*>(tree().root().findChild("Global")); }
  SignalBus& bus() { return *dynamic_cast<SignalBus*>(tree().root().findChild("SignalBus")); }
  gloam::Node* room() { return tree().currentScene(); }
  /// The node at `path` under the room, or nullptr.
  template <class T = gloam::Node>
  T* at(const std::string& path) {
    return dynamic_cast<T*>(room()->getNode(path));
  }
  /// The node at `path` under the room; a missing node fails the test.
  template <class T = gloam::Node>
  T& get(const std::string& path) {
    T* node = at<T>(path);
    if (!node) throw std::runtime_error("no node '" + path + "' of the expected kind");
    return *node;
  }
  /// Builds scene text (checked as a file would be) and adds it to the room.
  gloam::Node* addScene(const std::string& yaml, std::string* error = nullptr) {
    gloam::SceneLoad loaded = engine->scenes().parse(yaml, "test.yaml");
    if (!loaded.ok()) {
      if (error) *error = loaded.error;
      return nullptr;
    }
    return room()->addChild(engine->scenes().instance(*loaded.scene));
  }

  std::unique_ptr<gloam::Engine> engine;
};

}  // namespace pzq::testing
