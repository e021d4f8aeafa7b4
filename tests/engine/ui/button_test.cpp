// Buttons and check boxes: presses by click, by ui_accept and by activate(); disabled ones refuse
// them all but can still hold the focus.
#include "gloam/ui/button.h"

#include <gtest/gtest.h>

#include <functional>

#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/check_box.h"
#include "gloam/ui/color_rect.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// A button and a check box in a UI tree, with counters fed by their signals. The controls are
// created by member initialisers, which run after the UiTree base is built and before the
// constructor body sets them up.
struct Buttons : test::UiTree {
  Button* button = add<Button>("Play");
  CheckBox* box = add<CheckBox>("fullscreen");
  int presses = 0;
  std::vector<bool> toggles;

  Buttons() {
    button->text = "开始游戏";
    button->setPosition({100, 100});
    button->setSize({200, 44});
    box->text = "全屏";
    box->setPosition({100, 200});
    box->setSize({200, 44});
    button->pressed.connect(nullptr, [this] { ++presses; });
    box->toggled.connect(nullptr, [this](bool on) { toggles.push_back(on); });
    // The tests aim at the centre of a control, so the positions and sizes above have to be laid
    // out first.
    ui->updateLayout();
  }
};

using Press = std::function<void(Buttons&, Button&)>;

// One way to press a button. The function gets the fixture for sending input and the control to
// press, so the same way serves the plain button and the check box.
struct PressCase {
  const char* name;
  Press press;
};

const PressCase kPresses[] = {
    {"click", [](Buttons& t, Button& b) { t.click(test::centreOf(b)); }},
    {"touch",
     [](Buttons& t, Button& b) {
       // A touch presses on finger down and up at the same point, both with index 0.
       t.tree.dispatchInput(InputEvent::touch(0, test::centreOf(b), true));
       t.tree.dispatchInput(InputEvent::touch(0, test::centreOf(b), false));
     }},
    {"accept", [](Buttons& t, Button& b) { b.grabFocus(), t.key("Return"); }},
    {"padA",
     [](Buttons& t, Button& b) {
       // A pad event carries no position, so the button has to hold the focus to get it. No
       // release is sent: going down is enough for a press.
       b.grabFocus();
       t.tree.dispatchInput(InputEvent::padButton(0, "pad", "a", true));
     }},
    {"activate", [](Buttons&, Button& b) { b.activate(); }},
    {"activateByName",
     [](Buttons&, Button& b) {
       Variant result;
       // A failed ASSERT leaves only this lambda. The calling test goes on and then also fails on
       // its press count.
       ASSERT_TRUE(callMethod(b, "activate", {}, result));
     }},
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ButtonPress, PressesAnEnabledButtonOnce) {
  Buttons t;
  GetParam().press(t, *t.button);
  EXPECT_EQ(t.presses, 1);
}

TEST_P(ButtonPress, FlipsACheckBox) {
  Buttons t;
  // Two presses take the box from off to on and back, hence true and then false in the record.
  GetParam().press(t, *t.box);
  GetParam().press(t, *t.box);
  EXPECT_EQ(t.toggles, (std::vector<bool>{true, false}));
}

TEST_P(ButtonPress, ADisabledButtonRefusesButCanHoldTheFocus) {
  Buttons t;
  t.button->setDisabled(true);
  t.box->setDisabled(true);
  // The ways that use the focus call grabFocus() on the disabled control too, so the refusal is
  // tested with the focus held.
  GetParam().press(t, *t.button);
  GetParam().press(t, *t.box);
  EXPECT_EQ(t.presses, 0);
  EXPECT_TRUE(t.toggles.empty());
  EXPECT_FALSE(t.box->buttonPressed());
  t.button->grabFocus();
  EXPECT_TRUE(t.button->hasFocus());
}

// The case names become part of the test names, where GoogleTest allows no spaces or punctuation
// and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(Ways, ButtonPress, ::testing::ValuesIn(kPresses),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ButtonClick, ReleasingOutsideTheButtonCancelsThePress) {
  Buttons t;
  t.tree.dispatchInput(InputEvent::mouseButton("left", true, test::centreOf(*t.button)));
  EXPECT_TRUE(t.button->isDown());
  // The button covers x 100 to 300 and y 100 to 144, so (700, 600) is well outside. The press
  // began on the button, but the release there must not count.
  t.tree.dispatchInput(InputEvent::mouseMotion({700, 600}, {}));
  t.tree.dispatchInput(InputEvent::mouseButton("left", false, {700, 600}));
  EXPECT_EQ(t.presses, 0);
  EXPECT_FALSE(t.button->isDown());
}

TEST(ButtonClick, AClickTakesTheFocusAndAClickBesideItIsNotConsumed) {
  Buttons t;
  t.click(test::centreOf(*t.button));
  EXPECT_TRUE(t.button->hasFocus());
  // This point lies on neither control. The event goes straight to guiInput because its return
  // value tells whether the UI consumed it.
  InputEvent beside = InputEvent::mouseButton("left", true, {900, 600});
  EXPECT_FALSE(t.ui->guiInput(beside));
  EXPECT_TRUE(t.button->hasFocus());
}

TEST(ButtonClick, ACapturedMouseClicksNoControlButTouchesDo) {
  Buttons t;
  t.input.setMouseMode(MouseMode::Captured);
  t.click(test::centreOf(*t.button));
  EXPECT_EQ(t.presses, 0);
  // The same point that ignored the mouse click takes a touch, so the final count of 1 comes from
  // the touch alone.
  t.tree.dispatchInput(InputEvent::touch(0, test::centreOf(*t.button), true));
  t.tree.dispatchInput(InputEvent::touch(0, test::centreOf(*t.button), false));
  EXPECT_EQ(t.presses, 1);
}

// A control laid over the button and the presses one click should then give. Both "pass" and
// "ignore" let the click through to the button, while "stop" keeps it, even when the cover is the
// button's own child.
struct CoverCase {
  const char* name;
  const char* filter;  // the mouse filter of a control drawn over the button
  bool insideButton;   // the cover is the button's child (an icon) or on a layer above it
  int presses;
};

class CoveredButton : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoveredButton, AClickReachesItUnlessTheCoverStopsIt) {
  Buttons t;
  const auto& c = GetParam();
  // The cast gives both branches the common type Node*, without which the conditional would not
  // compile.
  Node* parent = c.insideButton ? static_cast<Node*>(t.button) : t.add<CanvasLayer>("Above");
  auto* cover = t.add<ColorRect>("Cover", parent);
  // The cover fills its parent: the button itself, or everything under the layer. Either way it
  // lies over the centre of the button, where the click lands.
  cover->setAnchorsPreset("fullRect");
  // The filter is set by property name from text. The assertion stops the test if the text is not
  // accepted, since the cover would then keep its default filter.
  ASSERT_TRUE(setProperty(*cover, "mouseFilter", c.filter));
  t.ui->updateLayout();
  t.click(test::centreOf(*t.button));
  EXPECT_EQ(t.presses, c.presses);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoveredButton,
                         ::testing::Values(CoverCase{"iconPasses", "pass", true, 1},
                                           CoverCase{"iconIgnored", "ignore", true, 1},
                                           CoverCase{"iconStops", "stop", true, 0},
                                           CoverCase{"layerStops", "stop", false, 0},
                                           CoverCase{"layerIgnored", "ignore", false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ButtonClick, AHiddenLayerTakesNoClicks) {
  Buttons t;
  auto* layer = t.add<CanvasLayer>("Above");
  auto* cover = t.add<ColorRect>("Cover", layer);
  cover->setAnchorsPreset("fullRect");
  // Only the layer is hidden and the cover's own visibility is untouched, so the hit test has to
  // respect a hidden ancestor.
  layer->setVisible(false);
  t.click(test::centreOf(*t.button));
  EXPECT_EQ(t.presses, 1);
}

TEST(ButtonClick, HeldAcceptPressesOnce) {
  Buttons t;
  t.button->grabFocus();
  InputEvent repeat = InputEvent::key("Return", true);
  t.tree.dispatchInput(repeat);
  // The echo flag marks the repeats a held key sends. One real key down and two echoes must add up
  // to a single press.
  repeat.echo = true;
  t.tree.dispatchInput(repeat);
  t.tree.dispatchInput(repeat);
  EXPECT_EQ(t.presses, 1);
}

TEST(ButtonClick, AnInputHandlerThatTakesTheEventKeepsItFromTheButton) {
  struct Eater : Node {
    Eater() { setInputProcessing(true); }
    // Node input handlers run before the UI gets the event. Marking it handled here ends its
    // journey, so the focused button never sees Return.
    void input(InputEvent&) override { tree()->setInputHandled(); }
  };
  Buttons t;
  t.button->grabFocus();
  t.tree.root().addChild(std::make_unique<Eater>());
  t.key("Return");
  EXPECT_EQ(t.presses, 0);
}

TEST(CheckBoxState, SettingTheStateEmitsToggledOnlyOnAChange) {
  Buttons t;
  t.box->setButtonPressed(true);
  // The box is already on, so this second call emits nothing. Setting the property by name
  // afterwards is a real change and emits false.
  t.box->setButtonPressed(true);
  ASSERT_TRUE(setProperty(*t.box, "buttonPressed", false));
  EXPECT_EQ(t.toggles, (std::vector<bool>{true, false}));
}

TEST(CheckBoxState, APlainButtonHasNoToggledState) {
  Buttons t;
  // On a plain button neither setting the state nor activating it leaves a pressed state behind;
  // only a check box keeps one.
  t.button->setButtonPressed(true);
  t.button->activate();
  EXPECT_FALSE(t.button->buttonPressed());
}

}  // namespace
}  // namespace gloam
