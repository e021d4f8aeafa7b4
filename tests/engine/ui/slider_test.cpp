// HSlider: values clamp and snap to the step, changes are told once, and a slider that is not
// editable refuses every change by the user.
#include <gtest/gtest.h>

#include "gloam/ui/h_slider.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// Drives one slider through code, keys, pad and mouse, and checks both its value and the changes
// it announces. The fixture starts it at 0.25 in steps of 0.05, 400 pixels wide from x = 100, and
// collects valueChanged in a list. Input goes through the tree's dispatch, so the key tests first
// give the slider focus, and the mouse tests depend on the layout done in the constructor.
struct Sliders : test::UiTree {
  Control* options = add<Control>("Options");
  HSlider* slider = add<HSlider>("brightness", options);
  std::vector<double> changes;

  Sliders() {
    slider->setMaxValue(1.0);
    slider->setStep(0.05);
    slider->setValue(0.25);
    slider->setPosition({100, 100});
    slider->setSize({400, 30});
    // Connected after the starting value is set, so changes begins empty and holds only what a
    // test causes.
    slider->valueChanged.connect(nullptr, [this](double v) { changes.push_back(v); });
    ui->updateLayout();
  }
};

struct ValueCase {
  double set;
  double expected;
};

class SliderValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValue, ClampsAndSnapsToTheStep) {
  Sliders t;
  t.slider->setValue(GetParam().set);
  EXPECT_NEAR(t.slider->value(), GetParam().expected, 1e-9);
}

// 0.51 is 10.2 steps and rounds down to 10, while 0.53 is 10.6 steps and rounds up to 11, giving
// 0.55. Values outside the range end at 0 or 1.
INSTANTIATE_TEST_SUITE_P(Range, SliderValue,
                         ::testing::Values(ValueCase{0.5, 0.5}, ValueCase{0.51, 0.5}, ValueCase{0.53, 0.55},
                                           ValueCase{-3.0, 0.0}, ValueCase{7.0, 1.0}));

TEST(Slider, TellsAChangeOnceAndNotARepeat) {
  Sliders t;
  t.slider->setValue(0.5);
  t.slider->setValue(0.5);
  t.slider->setValue(0.51);  // snaps to the same value
  EXPECT_EQ(t.changes, (std::vector<double>{0.5}));
}

TEST(Slider, ArrowsMoveByOneStepWhileFocused) {
  Sliders t;
  t.slider->grabFocus();
  t.key("Right");
  t.key("Right");
  t.key("Left");
  // 0.25 + 0.05 + 0.05 - 0.05 = 0.30; the tolerance absorbs floating-point error.
  EXPECT_NEAR(t.slider->value(), 0.30, 1e-9);
  EXPECT_TRUE(t.slider->hasFocus());
}

TEST(Slider, ClickAndDragSetTheValueWherePointed) {
  Sliders t;
  const Rect2 r = t.slider->rect();
  const float y = r.position.y + r.size.y / 2;
  t.tree.dispatchInput(InputEvent::mouseButton("left", true, {r.position.x + r.size.x / 2, y}));
  EXPECT_NEAR(t.slider->value(), 0.5, 1e-9);
  // The pointer is 50 pixels beyond the right end while the button is held, so the drag still
  // follows it and the value stops at the maximum.
  t.tree.dispatchInput(InputEvent::mouseMotion({r.position.x + r.size.x + 50, y}, {}));
  t.tree.dispatchInput(InputEvent::mouseButton("left", false, {r.position.x + r.size.x + 50, y}));
  EXPECT_NEAR(t.slider->value(), 1.0, 1e-9);
  EXPECT_TRUE(t.slider->hasFocus());
}

TEST(Slider, NotEditableIgnoresTheUserButNotCode) {
  Sliders t;
  t.slider->editable = false;
  t.slider->grabFocus();
  t.key("Right");
  // Lands at x = 490, near the right end, where an editable slider would jump far from 0.25.
  t.click(t.slider->rect().position + Vec2(390, 15));
  t.tree.dispatchInput(InputEvent::padButton(0, "pad", "dpright", true));
  EXPECT_TRUE(t.changes.empty());
  EXPECT_NEAR(t.slider->value(), 0.25, 1e-9);
  t.slider->setValue(0.75);
  EXPECT_EQ(t.changes, (std::vector<double>{0.75}));
}

TEST(Slider, NotEditableLetsLeftAndRightMoveTheFocusOn) {
  Sliders t;
  auto* next = t.add<HSlider>("sensitivity", t.options);
  next->setPosition({600, 100});
  next->setSize({200, 30});
  // The fixture laid out before this second slider existed, so it needs another pass to get its
  // rectangle.
  t.ui->updateLayout();
  t.slider->editable = false;
  t.slider->grabFocus();
  t.key("Right");
  EXPECT_TRUE(next->hasFocus());
}

TEST(Slider, ShrinkingTheRangeClampsTheValue) {
  Sliders t;
  t.slider->setValue(0.8);
  t.slider->setMaxValue(0.6);
  EXPECT_NEAR(t.slider->value(), 0.6, 1e-9);
}

}  // namespace
}  // namespace gloam
