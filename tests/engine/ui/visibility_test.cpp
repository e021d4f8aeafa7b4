// Visibility and modulate pass from a control to its children; selfModulate stays with the
// control; visibility notices reach the shown controls beneath a change.
#include <gtest/gtest.h>

#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/color_rect.h"
#include "gloam/ui/label.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// Checks how visibility and colour travel down a chain of layer, control, plain node, label and
// rectangle. Members are declared from the top down because each is the parent of the next. Tests
// change one link and read the effect further down, either as a combined state or by counting
// visibilityChanged notices.
struct Nested : test::UiTree {
  CanvasLayer* layer = add<CanvasLayer>("Layer");
  Control* parent = add<Control>("Parent", layer);
  Node* plain = add<Node>("Plain", parent);  // plain nodes between controls pass everything on
  Label* child = add<Label>("Child", plain);
  ColorRect* grandchild = add<ColorRect>("Grandchild", child);
};

struct ModulateCase {
  const char* name;
  Color parentModulate;
  Color parentSelf;
  Color childModulate;
  Color expectedChild;
};

class EffectiveModulate : public ::testing::TestWithParam<ModulateCase> {};

// The grandchild sets no modulate of its own, so it must end with the child's colour.
TEST_P(EffectiveModulate, CombinesAlongTheChain) {
  Nested t;
  const auto& c = GetParam();
  t.parent->modulate = c.parentModulate;
  t.parent->selfModulate = c.parentSelf;
  t.child->modulate = c.childModulate;
  EXPECT_EQ(t.child->effectiveModulate(), c.expectedChild);
  EXPECT_EQ(t.grandchild->effectiveModulate(), c.expectedChild);
}

// Colours multiply channel by channel: two opacities of 0.5 give 0.25, and a red of 0.5 above a
// green of 0.5 keeps both. In selfStaysHome the parent's strong selfModulate must leave the child
// white.
INSTANTIATE_TEST_SUITE_P(
    Colours, EffectiveModulate,
    ::testing::Values(ModulateCase{"parentOpacity", {1, 1, 1, 0.5f}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0.5f}},
                      ModulateCase{"bothOpacities", {1, 1, 1, 0.5f}, {1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}},
                      ModulateCase{"selfStaysHome", {1, 1, 1, 1}, {1, 0, 0, 0.1f}, {1, 1, 1, 1}, {1, 1, 1, 1}},
                      ModulateCase{"tint", {0.5f, 1, 1, 1}, {1, 1, 1, 1}, {1, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Visibility, HidingAParentHidesItsChildrenInTheTree) {
  Nested t;
  t.parent->hide();
  // visible() is the control's own flag and stays true under a hidden parent; isVisibleInTree()
  // also takes the ancestors into account.
  EXPECT_TRUE(t.child->visible());
  EXPECT_FALSE(t.child->isVisibleInTree());
  EXPECT_FALSE(t.grandchild->isVisibleInTree());
  // The parent is shown again first, so that the layer alone accounts for the next result.
  t.parent->show();
  t.layer->setVisible(false);
  EXPECT_FALSE(t.grandchild->isVisibleInTree());
}

TEST(Visibility, NoticesReachTheShownControlsBeneathAChange) {
  Nested t;
  int parentNotices = 0, childNotices = 0, grandchildNotices = 0;
  t.parent->visibilityChanged.connect(nullptr, [&] { ++parentNotices; });
  t.child->visibilityChanged.connect(nullptr, [&] { ++childNotices; });
  t.grandchild->visibilityChanged.connect(nullptr, [&] { ++grandchildNotices; });
  t.grandchild->hide();
  t.parent->hide();
  t.parent->hide();  // no change, no notice
  t.parent->show();
  t.layer->setVisible(false);
  t.layer->setVisible(false);
  // The three are hide, show and the layer's hide; the repeated calls add none. The child's own
  // flag never changes, yet it gets the same three because it was shown beneath each change.
  EXPECT_EQ(parentNotices, 3);
  EXPECT_EQ(childNotices, 3);
  EXPECT_EQ(grandchildNotices, 1);  // only its own hide: it stayed hidden through the rest
}

TEST(Visibility, ShowingFromAScriptByPropertyNameSendsTheNotice) {
  Nested t;
  int notices = 0;
  t.child->visibilityChanged.connect(nullptr, [&] { ++notices; });
  // Writing by name has to go through the same path as hide(), or the flag would change with no
  // notice.
  ASSERT_TRUE(setProperty(*t.child, "visible", false));
  Variant value;
  ASSERT_TRUE(getProperty(*t.child, "visible", value));
  EXPECT_EQ(value, Variant(false));
  EXPECT_EQ(notices, 1);
}

// The flag still changes on a control without a tree, but it never counts as visible in one, so
// there is no change to announce.
TEST(Visibility, ControlsOutsideTheTreeChangeQuietly) {
  Label loose;
  int notices = 0;
  loose.visibilityChanged.connect(nullptr, [&] { ++notices; });
  loose.hide();
  EXPECT_FALSE(loose.visible());
  EXPECT_FALSE(loose.isVisibleInTree());
  EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace gloam
