// Focus moves by explicit neighbours and, where none is set, to the nearest focusable control in
// the pressed direction; the interface actions arrive through the tree's GUI sink.
#include <gtest/gtest.h>

#include "gloam/ui/button.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/h_slider.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// A 2x2 grid of buttons and a slider to the right of the lower row:
//   A  B
//   C  D  S
struct Grid : test::UiTree {
  // Has to stay above the buttons: members are initialised in the order of their declaration, and
  // button() adds to root.
  Control* root = add<Control>("Grid");
  Button* a = button("A", {100, 100});
  Button* b = button("B", {300, 100});
  Button* c = button("C", {100, 200});
  Button* d = button("D", {300, 200});
  HSlider* s = add<HSlider>("S", root);

  Grid() {
    root->setAnchorsPreset("fullRect");
    // The slider's middle is at y 220 and that of D at 222, so the two are practically level and S
    // is the natural target to the right of D.
    s->setPosition({500, 205});
    s->setSize({200, 30});
    ui->updateLayout();
  }

  // Called from the member initialisers, so it may use only the base class and root, which exist
  // by then.
  Button* button(const char* name, Vec2 at) {
    auto* made = add<Button>(name, root);
    made->setPosition(at);
    made->setSize({120, 44});
    return made;
  }
};

// One key press from a named control and the name of the control that should have the focus
// afterwards.
struct MoveCase {
  const char* from;
  const char* key;
  const char* expected;  // "" when the focus stays
};

class NearestFocus : public ::testing::TestWithParam<MoveCase> {};

TEST_P(NearestFocus, MovesToTheNearestControlThatWay) {
  Grid grid;
  const MoveCase& c = GetParam();
  grid.root->getNodeAs<Control>(c.from)->grabFocus();
  grid.key(c.key);
  // An empty expectation turns into the starting control, so a case without a target checks that
  // the focus was not lost.
  const std::string expected = *c.expected ? c.expected : c.from;
  ASSERT_NE(grid.ui->focusOwner(), nullptr);
  EXPECT_EQ(grid.ui->focusOwner()->name(), expected);
}

// From B, Right reaches S although it is a row lower, since nothing else lies to the right. C has
// nothing to its left and A nothing above, so they keep the focus.
INSTANTIATE_TEST_SUITE_P(Grid, NearestFocus,
                         ::testing::Values(MoveCase{"A", "Right", "B"}, MoveCase{"A", "Down", "C"},
                                           MoveCase{"D", "Up", "B"}, MoveCase{"D", "Right", "S"},
                                           MoveCase{"B", "Down", "D"}, MoveCase{"C", "Left", ""},
                                           MoveCase{"A", "Up", ""}, MoveCase{"B", "Right", "S"}));

TEST(FocusNeighbours, AnExplicitNeighbourWinsOverTheNearest) {
  Grid grid;
  // The path starts at the control itself, so ".." is the grid. Without it Down from A would go to
  // C, straight below.
  grid.a->focusNeighbourBottom = "../D";
  grid.a->grabFocus();
  grid.key("Down");
  EXPECT_EQ(grid.ui->focusOwner(), grid.d);
}

TEST(FocusNeighbours, AHiddenNeighbourPassesOnToItsOwnNeighbour) {
  Grid grid;
  grid.a->focusNeighbourBottom = "../C";
  grid.c->focusNeighbourBottom = "../D";
  // The chain goes from A to the hidden C and on to C's own lower neighbour D.
  grid.c->hide();
  grid.a->grabFocus();
  grid.key("Down");
  EXPECT_EQ(grid.ui->focusOwner(), grid.d);
}

TEST(FocusNeighbours, APathToNothingFallsBackToTheNearest) {
  Grid grid;
  grid.a->focusNeighbourRight = "../Missing";
  grid.a->grabFocus();
  grid.key("Right");
  EXPECT_EQ(grid.ui->focusOwner(), grid.b);
}

TEST(FocusNeighbours, AbsolutePathsAndHiddenCandidatesAreSkippedByTheFallback) {
  Grid grid;
  // Without this neighbour Up from C would reach A, directly above it. B can only come from the
  // explicit setting.
  grid.c->setFocusNeighbour(Side::Top, *grid.b);
  grid.c->grabFocus();
  grid.key("Up");
  EXPECT_EQ(grid.ui->focusOwner(), grid.b);
  grid.d->hide();
  grid.key("Down");  // D, straight below, is hidden: C below and to the side is next
  EXPECT_EQ(grid.ui->focusOwner(), grid.c);
}

TEST(FocusInput, PadStickMovesOnceWhenItCrossesTheDeadZone) {
  Grid grid;
  grid.a->grabFocus();
  // Only the step from 0.2 to 0.7 counts as a press. If 0.9 or 1.0 moved the focus as well, it
  // would run on from B to S.
  for (float v : {0.2f, 0.7f, 0.9f, 1.0f}) grid.tree.dispatchInput(InputEvent::padAxis(0, "pad", "leftx", v));
  EXPECT_EQ(grid.ui->focusOwner(), grid.b);
  // Going back to the centre arms the stick again, so the next 0.8 is a new crossing and moves
  // from B to S.
  grid.tree.dispatchInput(InputEvent::padAxis(0, "pad", "leftx", 0.0f));
  grid.tree.dispatchInput(InputEvent::padAxis(0, "pad", "leftx", 0.8f));
  EXPECT_EQ(grid.ui->focusOwner(), grid.s);
}

TEST(FocusInput, ActionEventsAndDpadNavigateToo) {
  Grid grid;
  grid.a->grabFocus();
  // The action arrives without any key behind it, so navigation must accept action events
  // directly.
  grid.tree.dispatchInput(InputEvent::action("ui_down", true));
  EXPECT_EQ(grid.ui->focusOwner(), grid.c);
  grid.tree.dispatchInput(InputEvent::padButton(0, "pad", "dpright", true));
  EXPECT_EQ(grid.ui->focusOwner(), grid.d);
}

TEST(FocusInput, HidingTheFocusedControlOrItsParentReleasesTheFocus) {
  Grid grid;
  grid.a->grabFocus();
  int exits = 0;
  grid.a->focusExited.connect(nullptr, [&] { ++exits; });
  // Only the parent is hidden, yet its focused child has to give up the focus and report that
  // exactly once.
  grid.root->hide();
  EXPECT_EQ(grid.ui->focusOwner(), nullptr);
  EXPECT_EQ(exits, 1);
}

TEST(FocusInput, ControlsOfAPausedTreeIgnoreInputUnlessTheyMayProcess) {
  Grid grid;
  int presses = 0;
  grid.a->pressed.connect(nullptr, [&] { ++presses; });
  grid.a->grabFocus();
  grid.tree.setPaused(true);
  grid.key("Return");
  grid.key("Down");
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(grid.ui->focusOwner(), grid.a);
  // Set on the root alone, the mode reaches the buttons by inheritance. The same two keys that did
  // nothing before now press A and move on to C.
  grid.root->setProcessMode(ProcessMode::Always);  // an overlay open while paused
  grid.key("Return");
  grid.key("Down");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(grid.ui->focusOwner(), grid.c);
}

TEST(FocusInput, TheFallbackStaysWithinTheTopControl) {
  Grid grid;
  auto* layer = grid.add<CanvasLayer>("Overlay");
  auto* other = grid.add<Button>("Elsewhere", layer);
  // Directly below C and the nearest control that way, but it hangs under another layer instead of
  // the grid, so the search must not offer it.
  other->setPosition({100, 400});
  other->setSize({120, 44});
  grid.ui->updateLayout();
  grid.c->grabFocus();
  grid.key("Down");
  EXPECT_EQ(grid.ui->focusOwner(), grid.c);
}

TEST(FocusInput, AControlWithoutFocusModeCannotTakeTheFocus) {
  Grid grid;
  auto* plain = grid.add<Control>("Plain", grid.root);
  // A plain Control does not accept focus by default, so the call has no effect and nobody owns
  // the focus.
  plain->grabFocus();
  EXPECT_EQ(grid.ui->focusOwner(), nullptr);
  EXPECT_FALSE(plain->hasFocus());
}

}  // namespace
}  // namespace gloam
