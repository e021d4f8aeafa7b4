#pragma once
// A scene tree with the render module registered and installed, reading the game's assets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "gloam/render/render_module.h"
#include "support/tree_fixture.h"

namespace gloam::testing {

struct RenderFixture : TreeFixture {
  RenderFixture() : TreeFixture(GLOAM_TEST_ASSETS) {
    registerRenderTypes(classes);
    installRender(tree);
  }

  /// Instances scene text under the root; fails the test when the text is refused.
  Node* load(std::string_view yaml) {
    SceneLoad loaded = scenes.parse(yaml, "test.yaml");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    if (!loaded.ok()) return nullptr;
    std::string error;
    auto node = scenes.instance(*loaded.scene, error);
    EXPECT_TRUE(node) << error;
    return node ? tree.root().addChild(std::move(node)) : nullptr;
  }

  /// Why scene text was refused, when parsed or when instanced (empty when it loaded).
  std::string loadError(std::string_view yaml) {
    SceneLoad loaded = scenes.parse(yaml, "test.yaml");
    if (!loaded.ok()) return loaded.error;
    std::string error;
    auto node = scenes.instance(*loaded.scene, error);
    return node ? std::string() : error;
  }
};

}  // namespace gloam::testing
