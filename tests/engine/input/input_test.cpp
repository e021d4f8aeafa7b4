/*
 * Checks how events become action state: bindings from an InputMap, just-pressed and just-released
 * edges, analog strength and synthetic presses. Events enter through dispatchInput or actionPress,
 * the fixture's step then runs frames and physics ticks, and PressCounter reads the edges from
 * both callbacks. Frame and tick readers must each see an edge exactly once, although frames and
 * ticks run at different rates.
 */
#include "gloam/input/input.h"

#include <gtest/gtest.h>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

/// Counts how often a per-frame reader and a per-tick reader see "just pressed".
class PressCounter : public Node {
 public:
  PressCounter() : Node("Counter") {
    setProcessing(true);
    setPhysicsProcessing(true);
  }
  // The bool adds 0 or 1, so a press seen in two frames would count twice and fail the test.
  void process(double) override { frameSeen += tree()->input().isActionJustPressed("interact"); }
  void physicsProcess(double) override {
    tickSeen += tree()->input().isActionJustPressed("interact");
    releaseSeen += tree()->input().isActionJustReleased("interact");
  }
  int frameSeen = 0;
  int tickSeen = 0;
  int releaseSeen = 0;
};

TEST(Input, EveryPressIsSeenOnceByFrameAndTickReadersWhateverTheFrameRate) {
  struct Case {
    const char* name;
    double frame;  // seconds: 1/240 gives frames without ticks, 1/20 gives three ticks a frame
  };
  const Case cases[] = {
      {"one tick a frame", 1.0 / 60}, {"ticks in some frames only", 1.0 / 240}, {"three ticks a frame", 1.0 / 20}};
  for (const auto& c : cases) {
    testing::TreeFixture f;
    f.inputMap.addAction("interact").bindings.push_back({InputBinding::Kind::Key, "E", 1.0f});
    auto* counter = f.add<PressCounter>();
    for (int press = 0; press < 3; ++press) {
      f.tree.dispatchInput(InputEvent::key("E", true));
      // Six frames of 1/240 s last 0.025 s, longer than one tick of 1/60 s, so even the fastest
      // frame rate reaches a tick before the next event arrives.
      f.step(6, c.frame);
      f.tree.dispatchInput(InputEvent::key("E", false));
      f.step(6, c.frame);
    }
    EXPECT_EQ(counter->frameSeen, 3) << c.name;
    // At 1/20 s a frame, six frames run about 18 ticks while the key is held, yet just one of them
    // may report the press.
    EXPECT_EQ(counter->tickSeen, 3) << c.name;
    EXPECT_EQ(counter->releaseSeen, 3) << c.name;
  }
}

TEST(Input, ASyntheticPressOfAHeldActionCountsAsFresh) {
  testing::TreeFixture f;
  // The action has no bindings; actionPress drives it directly.
  f.inputMap.addAction("interact");
  auto* counter = f.add<PressCounter>();
  f.input.actionPress("interact");
  f.step(3);
  f.input.actionPress("interact");  // tapped again, never released
  f.step(3);
  EXPECT_EQ(counter->frameSeen, 2);
  EXPECT_EQ(counter->tickSeen, 2);
  EXPECT_TRUE(f.input.isActionPressed("interact"));
}

TEST(Input, PadAxesGiveStrengthBeyondTheDeadZone) {
  testing::TreeFixture f;
  InputAction& fwd = f.inputMap.addAction("moveanalog_forward", 0.2f);
  fwd.bindings.push_back({InputBinding::Kind::PadAxis, "lefty", -1.0f});
  struct Case {
    float axis;
    bool pressed;
    float strength;
  };
  // Strength is rescaled from the edge of the dead zone: at -0.6 it is (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. Exactly -0.2 still counts as inside the zone, and 0.8 points away from the negative
  // direction bound above.
  const Case cases[] = {
      {-0.1f, false, 0.0f}, {-0.2f, false, 0.0f}, {-0.6f, true, 0.5f}, {-1.0f, true, 1.0f}, {0.8f, false, 0.0f}};
  for (const auto& c : cases) {
    f.tree.dispatchInput(InputEvent::padAxis(0, "Pad", "lefty", c.axis));
    EXPECT_EQ(f.input.isActionPressed("moveanalog_forward"), c.pressed) << c.axis;
    EXPECT_NEAR(f.input.getActionStrength("moveanalog_forward"), c.strength, 1e-5) << c.axis;
  }
}

TEST(InputMap, LoadsBindingsAndRefusesMalformedOnes) {
  InputMap map;
  std::string error;
  ASSERT_TRUE(map.loadYaml(R"(
actions:
  - {name: move_forward, keys: [W, Up], pad_axes: [lefty-]}
  - {name: interact, deadzone: 0.3, keys: [E], mouse: [left], pad_buttons: [a]}
)",
                           "input_map.yaml", error))
      << error;
  EXPECT_TRUE(map.isActionEvent(InputEvent::key("Up", true), "move_forward"));
  EXPECT_TRUE(map.isActionEvent(InputEvent::padButton(1, "Pad", "a", true), "interact"));
  // With false as the last argument, the release of a bound button matches too.
  EXPECT_TRUE(map.isActionEvent(InputEvent::mouseButton("left", false, {}), "interact", false));
  EXPECT_FALSE(map.isActionEvent(InputEvent::key("E", true), "move_forward"));
  EXPECT_FLOAT_EQ(map.action("interact")->deadZone, 0.3f);

  // Each text breaks one rule: actions is no list, the name is missing, a pad axis has no
  // direction sign, keys is no list, and the last is not valid YAML. The error has to name the
  // file in each case.
  const char* bad[] = {"actions: 3", "actions: [{keys: [W]}]", "actions: [{name: x, pad_axes: [lefty]}]",
                       "actions: [{name: x, keys: W}]", "actions: [{name: x, keys: [W}"};
  for (const char* text : bad) {
    InputMap m;
    EXPECT_FALSE(m.loadYaml(text, "input_map.yaml", error)) << text;
    EXPECT_NE(error.find("input_map.yaml"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gloam
