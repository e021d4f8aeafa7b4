// Anchors, offsets, presets and the containers place controls where the menus expect them.
#include <gtest/gtest.h>

#include "gloam/ui/center_container.h"
#include "gloam/ui/color_rect.h"
#include "gloam/ui/hbox_container.h"
#include "gloam/ui/margin_container.h"
#include "gloam/ui/vbox_container.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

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
  ASSERT_TRUE(setProperty(*child, "anchors", Variant::Array{0.5, 0.0, 1.0, 1.0}));
  ASSERT_TRUE(setProperty(*child, "offsets", Variant::Array{10, 20, -10, -20}));
  t.ui->updateLayout();
  expectRect(*child, {{310, 70}, {180, 160}});
  EXPECT_EQ(child->position(), Vec2(210, 20));
}

TEST(Anchors, AControlGrowsToItsMinimumSizeTheWayItsGrowDirectionSays) {
  test::UiTree t;
  auto* c = t.add<Control>("Box");
  c->setAnchorsPreset("center");  // grows both ways around the centre
  c->customMinimumSize = {100, 40};
  t.ui->updateLayout();
  expectRect(*c, {{590, 340}, {100, 40}});
  EXPECT_FALSE(setProperty(*c, "anchorsPreset", "middle"));
  EXPECT_FALSE(setProperty(*c, "growHorizontal", "sideways"));
}

struct Column : test::UiTree {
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
  expectRect(*t.b, {{10, 60}, {300, 110}});  // 200 - 110 = 90 spare pixels
  expectRect(*t.c, {{120, 180}, {80, 30}});
}

TEST(BoxContainer, HiddenChildrenTakeNoRoomAndAlignmentCentresTheRest) {
  Column t;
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
  expectRect(*margin, {{520, 300}, {240, 120}});
  expectRect(*inner, {{540, 310}, {200, 100}});
}

}  // namespace
}  // namespace gloam
