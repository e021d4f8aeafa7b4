#pragma once
// A scene tree with the UI service for tests: the game's fonts (loaded once per test program),
// the interface actions and the UI and scene node types.
#include <gtest/gtest.h>

#include <memory>

#include "gloam/core/class_registry.h"
#include "gloam/core/files.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/scene_types.h"
#include "gloam/ui/ui_module.h"

namespace gloam::test {

inline const UiFonts& gameFonts() {
  static const UiFonts fonts = [] {
    std::string error;
    const std::optional<FontChoice> choice = readFontChoice(std::filesystem::path(GLOAM_TEST_ASSETS), error);
    UiFonts loaded = choice ? loadFonts(*choice, error) : UiFonts{};
    if (!loaded.regular) ADD_FAILURE() << error;
    return loaded;
  }();
  return fonts;
}

inline std::filesystem::path assetsRoot() { return std::filesystem::path(GLOAM_TEST_ASSETS); }

struct UiTree {
  ClassRegistry classes;
  InputMap map;
  Input input{map};
  SceneLibrary scenes{classes, assetsRoot()};
  SceneTree tree{map, input, scenes};
  UiService* ui = nullptr;

  UiTree() {
    registerSceneTypes(classes);
    registerUiTypes(classes);
    addDefaultUiActions(map);
    ui = tree.addService(std::make_unique<UiService>(tree, gameFonts()));
    tree.setGuiInputSink(ui);
  }

  template <class T>
  T* add(std::string name, Node* parent = nullptr) {
    auto node = std::make_unique<T>();
    node->setName(std::move(name));
    return static_cast<T*>((parent ? parent : &tree.root())->addChild(std::move(node)));
  }

  /// Instances a stored scene under the root; fails the test when it does not load.
  Node* instance(std::string_view resource) {
    std::string error;
    auto node = scenes.instance(resource, error);
    EXPECT_TRUE(node) << error;
    return node ? tree.root().addChild(std::move(node)) : nullptr;
  }

  void key(const std::string& name) {
    tree.dispatchInput(InputEvent::key(name, true));
    tree.dispatchInput(InputEvent::key(name, false));
  }
  void click(Vec2 at) {
    tree.dispatchInput(InputEvent::mouseButton("left", true, at));
    tree.dispatchInput(InputEvent::mouseButton("left", false, at));
  }
};

inline Vec2 centreOf(const Control& c) { return c.rect().position + c.rect().size * 0.5f; }

}  // namespace gloam::test
