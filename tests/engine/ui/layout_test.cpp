// Anchors, offsets, presets and the containers place controls where the menus expect them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gloam/ui/center_container.h"
#include "gloam/ui/color_rect.h"
#include "gloam/ui/hbox_container.h"
#include "gloam/ui/label.h"
#include "gloam/ui/margin_container.h"
#include "gloam/ui/vbox_container.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// Compares computed rectangles with numbers worked out by hand for anchors, presets and
// containers, then compares a layout changed while running with one built afresh. The fixed cases
// build a UiTree, set properties, call updateLayout and only then read rect(), which is in canvas
// coordinates. The HUD cases run whole tree frames instead, so the layout has to pick up a change
// without a direct call. expectRect adds the control's name to a failure, since one test often
// checks several controls.
void expectRect(const Control& c, Rect2 expected) {
  EXPECT_FLOAT_EQ(c.rect().position.x, expected.position.x) << c.name();
  EXPECT_FLOAT_EQ(c.rect().position.y, expected.position.y) << c.name();
  EXPECT_FLOAT_EQ(c.rect().size.x, expected.size.x) << c.name();
  EXPECT_FLOAT_EQ(c.rect().size.y, expected.size.y) << c.name();
}

struct PresetCase {
  const char* preset;
  Rect2 expected;  // for a 200x100 control in a 1280x720 canvas
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, PlaceAControlOfKnownSizeOnTheCanvas) {
  test::UiTree t;
  auto* c = t.add<Control>("Box");
  // The preset keeps this size on an axis it does not stretch: topWide takes the width 1280 but
  // leaves the height at 100. Centring gives x = (1280 - 200) / 2 = 540 and y = (720 - 100) / 2 =
  // 310.
  c->setSize({200, 100});
  ASSERT_TRUE(c->setAnchorsPreset(GetParam().preset));
  t.ui->updateLayout();
  expectRect(*c, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Canvas, Presets,
                         ::testing::Values(PresetCase{"topLeft", {{0, 0}, {200, 100}}},
                                           PresetCase{"center", {{540, 310}, {200, 100}}},
                                           PresetCase{"bottomRight", {{1080, 620}, {200, 100}}},
                                           PresetCase{"centerBottom", {{540, 620}, {200, 100}}},
                                           PresetCase{"topWide", {{0, 0}, {1280, 100}}},
                                           PresetCase{"fullRect", {{0, 0}, {1280, 720}}}),
                         [](const auto& p) { return std::string(p.param.preset); });

TEST(Anchors, OffsetsAreMeasuredFromTheAnchorsInTheParent) {
  test::UiTree t;
  auto* parent = t.add<Control>("Parent");
  parent->setPosition({100, 50});
  parent->setSize({400, 200});
  auto* child = t.add<Control>("Child", parent);
  // Both arrays run left, top, right, bottom. Left is 100 + 0.5 * 400 + 10 = 310, top 50 + 20 =
  // 70, right 100 + 400 - 10 = 490 and bottom 50 + 200 - 20 = 230, hence 180x160.
  ASSERT_TRUE(setProperty(*child, "anchors", Variant::Array{0.5, 0.0, 1.0, 1.0}));
  ASSERT_TRUE(setProperty(*child, "offsets", Variant::Array{10, 20, -10, -20}));
  t.ui->updateLayout();
  expectRect(*child, {{310, 70}, {180, 160}});
  // position() is relative to the parent, so the parent's (100, 50) comes off the canvas position
  // (310, 70).
  EXPECT_EQ(child->position(), Vec2(210, 20));
}

TEST(Anchors, AControlGrowsToItsMinimumSizeTheWayItsGrowDirectionSays) {
  test::UiTree t;
  auto* c = t.add<Control>("Box");
  c->setAnchorsPreset("center");  // grows both ways around the centre
  // No size is set, so the minimum alone gives 100x40, spread evenly about the canvas centre (640,
  // 360): 640 - 50 = 590 and 360 - 20 = 340.
  c->customMinimumSize = {100, 40};
  t.ui->updateLayout();
  expectRect(*c, {{590, 340}, {100, 40}});
  // An unknown enum word makes setProperty return false.
  EXPECT_FALSE(setProperty(*c, "anchorsPreset", "middle"));
  EXPECT_FALSE(setProperty(*c, "growHorizontal", "sideways"));
}

struct Column : test::UiTree {
  // The order of these members matters: item() parents to box, so box must be initialised first,
  // and the children stack in the order a, b, c.
  VBoxContainer* box = add<VBoxContainer>("Column");
  ColorRect* a = item("A", {100, 40});
  ColorRect* b = item("B", {60, 20});
  ColorRect* c = item("C", {80, 30});

  Column() {
    box->setPosition({10, 10});
    box->setSize({300, 200});
    box->separation = 10;
  }

  ColorRect* item(const char* name, Vec2 least) {
    auto* r = add<ColorRect>(name, box);
    r->customMinimumSize = least;
    return r;
  }
};

// The minimum height is 40 + 10 + 20 + 10 + 30 = 110 and the minimum width is that of the widest
// child, 100. Across the column the children fill all 300 pixels by default.
TEST(BoxContainer, StacksChildrenAtTheirMinimumWithSeparation) {
  Column t;
  t.ui->updateLayout();
  expectRect(*t.a, {{10, 10}, {300, 40}});
  expectRect(*t.b, {{10, 60}, {300, 20}});
  expectRect(*t.c, {{10, 90}, {300, 30}});
  EXPECT_EQ(t.box->minimumSize(), Vec2(100, 110));
}

TEST(BoxContainer, ExpandingChildrenShareTheSpareRoomAndFlagsPlaceAcross) {
  Column t;
  t.b->sizeFlagsVertical = SizeFlags::Expand;
  t.c->sizeFlagsHorizontal = SizeFlags::Center;
  t.ui->updateLayout();
  // The only expanding child takes all the spare room, 20 + 90 = 110, which pushes c down to 60 +
  // 110 + 10 = 180. Centred across, c keeps its width of 80 at x = 10 + (300 - 80) / 2 = 120.
  expectRect(*t.b, {{10, 60}, {300, 110}});  // 200 - 110 = 90 spare pixels
  expectRect(*t.c, {{120, 180}, {80, 30}});
}

TEST(BoxContainer, HiddenChildrenTakeNoRoomAndAlignmentCentresTheRest) {
  Column t;
  // A hidden child also loses its separation, so the content is 40 + 10 + 30 = 80 high, with one
  // gap rather than two.
  t.b->hide();
  t.box->alignment = BoxAlignment::Center;
  t.ui->updateLayout();
  expectRect(*t.a, {{10, 70}, {300, 40}});  // (200 - 80) / 2 = 60 above
  expectRect(*t.c, {{10, 120}, {300, 30}});
}

TEST(BoxContainer, AHorizontalRowLinesUpLeftToRight) {
  test::UiTree t;
  auto* row = t.add<HBoxContainer>("Row");
  row->setSize({400, 50});
  auto* left = t.add<ColorRect>("Left", row);
  left->customMinimumSize = {100, 20};
  auto* right = t.add<ColorRect>("Right", row);
  right->customMinimumSize = {50, 20};
  right->sizeFlagsHorizontal = SizeFlags::Expand;
  right->sizeFlagsVertical = SizeFlags::End;
  t.ui->updateLayout();
  // No separation is set, so the 8 pixels between 100 and 108 are the default gap. The right child
  // expands over the remaining 400 - 108 = 292, and End puts it at the bottom, y = 50 - 20 = 30.
  expectRect(*left, {{0, 0}, {100, 50}});
  expectRect(*right, {{108, 30}, {292, 20}});
}

TEST(Containers, CenterAndMarginPlaceTheirChild) {
  test::UiTree t;
  auto* centre = t.add<CenterContainer>("Centre");
  centre->setAnchorsPreset("fullRect");
  auto* margin = t.add<MarginContainer>("Margin", centre);
  margin->marginLeft = margin->marginRight = 20;
  margin->marginTop = margin->marginBottom = 10;
  auto* inner = t.add<ColorRect>("Inner", margin);
  inner->customMinimumSize = {200, 100};
  t.ui->updateLayout();
  // The margins enlarge the child's minimum to 200 + 40 by 100 + 20, and that box is centred:
  // (1280 - 240) / 2 = 520 and (720 - 120) / 2 = 300. The inner control then starts 20 and 10
  // pixels further in.
  expectRect(*margin, {{520, 300}, {240, 120}});
  expectRect(*inner, {{540, 310}, {200, 100}});
}

// --- Layout as the controls change ---------------------------------------------------------

// A HUD: a panel down the left with a row (a caption and a tag) over a wrapping hint and a
// hidden note, all in a column.
struct Hud : test::UiTree {
  // Initialisers name earlier members as parents, so reordering these declarations would pass
  // uninitialised pointers to add().
  Control* panel = add<Control>("Panel");
  VBoxContainer* column = add<VBoxContainer>("Column", panel);
  HBoxContainer* row = add<HBoxContainer>("Row", column);
  Label* caption = add<Label>("Caption", row);
  ColorRect* tag = add<ColorRect>("Tag", row);
  Label* hint = add<Label>("Hint", column);
  ColorRect* note = add<ColorRect>("Note", column);

  Hud() {
    panel->setPosition({20, 30});
    panel->setSize({300, 400});
    column->setAnchorsPreset("fullRect");
    caption->text = "车";
    tag->customMinimumSize = {40, 10};
    hint->text = "深夜，你独自在家，饿得睡不着。";
    hint->autowrap = true;
    note->customMinimumSize = {10, 50};
    note->hide();
  }

  void frame() { tree.iteration(1.0 / 60.0); }

  // The seven named controls come first and the column's children after them, so row, hint and
  // note appear twice. A child added later lands at the end, which keeps the earlier indices
  // comparable between lists.
  std::vector<Rect2> rects() const {
    std::vector<Rect2> out;
    for (const Control* c :
         {static_cast<const Control*>(panel), static_cast<const Control*>(column), static_cast<const Control*>(row),
          static_cast<const Control*>(caption), static_cast<const Control*>(tag), static_cast<const Control*>(hint),
          static_cast<const Control*>(note)})
      out.push_back(c->rect());
    for (const auto& child : column->children())
      if (const Control* c = asControl(*child)) out.push_back(c->rect());
    return out;
  }
};

// The change is a function because it is applied to two separate Huds, one already running and one
// not yet laid out.
struct LayoutChange {
  const char* name;
  std::function<void(Hud&)> change;
};

class LayoutFollows : public ::testing::TestWithParam<LayoutChange> {};

// After frames with nothing changing, a change shows in the very next frame's rectangles, exactly
// as in a HUD built with it and laid out afresh.
TEST_P(LayoutFollows, AChangeShowsInTheNextFrameAsInAFreshLayout) {
  Hud settled, fresh;
  for (int i = 0; i < 5; ++i) settled.frame();
  const std::vector<Rect2> before = settled.rects();
  GetParam().change(settled);
  // One frame only: a second would hide a layout that lags behind the change.
  settled.frame();
  GetParam().change(fresh);
  for (int i = 0; i < 5; ++i) fresh.frame();
  const std::vector<Rect2> after = settled.rects(), expected = fresh.rects();
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
  ASSERT_EQ(after.size(), expected.size());
  bool moved = false;
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].position, expected[i].position) << "control " << i;
    EXPECT_EQ(after[i].size, expected[i].size) << "control " << i;
    // Without this check a change with no effect would pass, as both Huds would agree. An index
    // past the old list is an added control and counts as movement.
    moved = moved || i >= before.size() || after[i].position != before[i].position || after[i].size != before[i].size;
  }
  EXPECT_TRUE(moved) << "the change should move something";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutFollows,
    ::testing::Values(LayoutChange{"a_label_text_grows", [](Hud& h) { h.caption->text = "车钥匙在桌上"; }},
                      LayoutChange{"a_control_is_shown", [](Hud& h) { h.note->show(); }},
                      LayoutChange{"a_child_is_added",
                                   [](Hud& h) {
                                     h.add<ColorRect>("Added", h.column)->customMinimumSize = {10, 25};
                                   }},
                      LayoutChange{"a_minimum_size_grows",
                                   [](Hud& h) {
                                     // The tag goes from 10 to 60 high, so the growth has to
                                     // travel up through the row and then down to the hint below
                                     // it.
                                     h.tag->customMinimumSize = {40, 60};
                                   }},
                      LayoutChange{"the_panel_narrows_and_the_hint_wraps_again",
                                   [](Hud& h) { h.panel->offsetRight = h.panel->offsetLeft + 120; }},
                      LayoutChange{"anchors_move", [](Hud& h) { h.column->anchorTop = 0.5f; }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gloam
