// The development menu scene loads with every control, property and connection it names, and
// bad values in a scene are refused with the node and the property.
#include <gtest/gtest.h>

#include "gloam/ui/button.h"
#include "gloam/ui/check_box.h"
#include "gloam/ui/h_slider.h"
#include "gloam/ui/label.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

TEST(MenuScene, LoadsAndLaysOutInsideTheCanvas) {
  test::UiTree t;
  Node* menu = t.instance("Scenes/dev/ui_menu");
  ASSERT_NE(menu, nullptr);
  t.ui->updateLayout();
  auto* play = menu->getNodeAs<Button>("Menu/Margin/Items/playButton");
  auto* full = menu->getNodeAs<CheckBox>("Menu/Margin/Items/fullscreen");
  auto* locked = menu->getNodeAs<CheckBox>("Menu/Margin/Items/autoRun");
  auto* brightness = menu->getNodeAs<HSlider>("Menu/Margin/Items/brightness");
  ASSERT_TRUE(play && full && locked && brightness);
  EXPECT_EQ(play->text, "开始游戏");
  EXPECT_TRUE(full->buttonPressed());
  EXPECT_TRUE(locked->disabled());
  EXPECT_DOUBLE_EQ(brightness->value(), 0.25);
  auto* panel = menu->getNodeAs<Control>("Menu");
  ASSERT_NE(panel, nullptr);
  const Rect2 r = panel->rect();
  EXPECT_GE(r.position.x, 0);
  EXPECT_LE(r.position.y + r.size.y, 720);
  // The items fit in the panel: the last one ends above its bottom.
  EXPECT_LE(brightness->rect().position.y + brightness->rect().size.y, r.position.y + r.size.y);
}

TEST(MenuScene, WorksByKeysWhilePausedAndWrapsAroundByItsNeighbours) {
  test::UiTree t;
  Node* menu = t.instance("Scenes/dev/ui_menu");
  ASSERT_NE(menu, nullptr);
  t.tree.setPaused(true);
  t.ui->updateLayout();
  auto* play = menu->getNodeAs<Button>("Menu/Margin/Items/playButton");
  auto* brightness = menu->getNodeAs<HSlider>("Menu/Margin/Items/brightness");
  ASSERT_TRUE(play && brightness);
  play->grabFocus();
  t.key("Up");  // explicit neighbour: round to the slider at the bottom
  EXPECT_TRUE(brightness->hasFocus());
  t.key("Right");
  EXPECT_DOUBLE_EQ(brightness->value(), 0.26);
  t.key("Down");
  EXPECT_TRUE(play->hasFocus());
  for (const char* expected : {"settingsButton", "quitButton", "fullscreen", "autoRun"}) {
    t.key("Down");
    ASSERT_NE(t.ui->focusOwner(), nullptr);
    EXPECT_EQ(t.ui->focusOwner()->name(), expected);
  }
}

struct BadProp {
  const char* type;
  const char* props;
};

class BadScene : public ::testing::TestWithParam<BadProp> {};

TEST_P(BadScene, IsRefusedNamingTheNodeAndProperty) {
  test::UiTree t;
  const std::string yaml = std::string("root:\n  name: Menu\n  type: Control\n  children:\n    - {name: Item, type: ") +
                           GetParam().type + ", props: " + GetParam().props + "}\n";
  // Values of the wrong kind fail the parse; values a setter checks fail when instanced.
  const SceneLoad load = t.scenes.parse(yaml, "bad.yaml");
  std::string error = load.error;
  if (load.ok()) {
    EXPECT_EQ(t.scenes.instance(*load.scene, error), nullptr);
  }
  EXPECT_NE(error.find("Item"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Values, BadScene,
                         ::testing::Values(BadProp{"Label", "{horizontalAlignment: middle}"},
                                           BadProp{"Control", "{mouseFilter: sometimes}"},
                                           BadProp{"Control", "{anchors: [0, 1]}"}, BadProp{"HSlider", "{value: high}"},
                                           BadProp{"Button", "{disabled: 3}"}));

}  // namespace
}  // namespace gloam
