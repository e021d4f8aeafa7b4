// The HUD's touch and development widgets: the touch buttons appear on the first touch and each
// tap is a fresh press, Unlock frees the player, and the frame-rate label keeps its lowest rate.
#include <string>

#include "game/core/global.h"
#include "game/platform/fps.h"
#include "gloam/input/input_event.h"
#include "gloam/render/light_3d.h"
#include "gloam/ui/button.h"
#include "gloam/ui/label.h"
#include "tests/game/story/story_fixture.h"

namespace pzq {
namespace {

constexpr const char* kController = "Story/Player/HeadX/HeadY/Camera/onScreen/Controller";

class WidgetsTest : public testing::StoryFixture {
 protected:
  gloam::Button& button(const std::string& name) { return get<gloam::Button>(std::string(kController) + "/" + name); }
  bool torchOn() { return get<gloam::Light3D>("Story/Player/HeadX/HeadY/Torch").visible(); }
};

TEST_F(WidgetsTest, TouchButtonsShowOnTheFirstTouch) {
  auto& group = get<gloam::Control>(kController);
  EXPECT_FALSE(group.visible());
  tree().dispatchInput(gloam::InputEvent::key("W", true));
  EXPECT_FALSE(group.visible());
  tree().dispatchInput(gloam::InputEvent::touch(0, gloam::Vec2(10.0f, 10.0f), true));
  EXPECT_TRUE(group.visible());
}

TEST_F(WidgetsTest, EveryTapOfTheTorchButtonTogglesTheTorchOnce) {
  player().addItem("torch");
  const bool before = torchOn();
  for (int tap = 1; tap <= 3; ++tap) {
    ASSERT_TRUE(button("torchButton").activate());
    step(3);
    EXPECT_EQ(torchOn(), tap % 2 == 1 ? !before : before) << "tap " << tap;
    EXPECT_TRUE(tree().input().isActionPressed("torch"));
    EXPECT_FLOAT_EQ(tree().input().getActionStrength("torch"), 0.5f);
  }
}

TEST_F(WidgetsTest, UnlockFreesThePlayer) {
  state().PlayerLock = true;
  ASSERT_TRUE(button("Unlock").activate());
  EXPECT_FALSE(state().PlayerLock);
}

TEST_F(WidgetsTest, TheFrameRateLabelKeepsItsLowestUntilHidden) {
  ASSERT_NE(addScene(R"(
root:
  name: Rate
  type: Label
  component: FPS
  props: {visible: true}
  children:
    - {name: lowFPS, type: Label, props: {visible: false, text: "低帧率"}}
)"),
            nullptr);
  auto& label = get<FPS>("Rate");
  auto& lowest = get<gloam::Label>("Rate/lowFPS");
  lowest.text.clear();
  step();
  const std::string current = std::to_string(static_cast<int>(tree().framesPerSecond()));
  // The second line is one tick behind the first: empty on the first tick after showing.
  EXPECT_EQ(label.text, current + "\n");
  EXPECT_EQ(lowest.text, current);
  // A lower rate than the one held replaces it; a lower one held stays; a non-number is replaced.
  struct Case {
    std::string before;
    std::string after;
  };
  const int rate = std::stoi(current);
  const Case cases[] = {{std::to_string(rate + 1), current}, {"-1", "-1"}, {"?", current}};
  for (const Case& c : cases) {
    lowest.text = c.before;
    step();
    EXPECT_EQ(lowest.text, c.after) << c.before;
  }
  label.hide();
  step();
  EXPECT_EQ(lowest.text, "");
}

}  // namespace
}  // namespace pzq
