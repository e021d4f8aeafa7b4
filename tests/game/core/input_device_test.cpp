/*
 * Checks the decisions about input devices as plain functions: which mouse mode a menu state asks
 * for, which device text an event gives, and which stick movements are ignored. Events and states
 * are built by hand, so neither a window nor a pad is needed. An empty optional means that the
 * function has nothing to say, which is a different answer from a default mode or text.
 */
#include "game/core/input_device.h"

#include <gtest/gtest.h>

namespace pzq {
namespace {

using gloam::InputEvent;
using gloam::MouseMode;

TEST(InputDevice, MouseModeFollowsSceneMenuScreenAndLock) {
  struct Case {
    MenuMouseState state;
    std::optional<MouseMode> want;
  };
  const Case cases[] = {
      {{false, false, true, false}, std::nullopt},      {{false, false, false, true}, std::nullopt},
      {{false, true, false, true}, MouseMode::Visible}, {{false, true, true, false}, MouseMode::Confined},
      {{false, true, true, true}, std::nullopt},        {{true, false, false, false}, MouseMode::Visible},
      {{true, true, true, false}, MouseMode::Confined}, {{true, true, false, true}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto& s = c.state;
    EXPECT_EQ(menuMouseMode(s), c.want) << "title " << s.titleOnShow << " menu " << s.menuOpen << " full "
                                        << s.fullscreen << " lock " << s.playerLock;
  }
}

TEST(InputDevice, DeviceTextNamesPadOrKeyboardAndLeavesOtherEvents) {
  EXPECT_EQ(deviceTextOf(InputEvent::padButton(2, "Joy-Con (L)", "a", true)), "Joy-Con (L) : Device 2");
  EXPECT_EQ(deviceTextOf(InputEvent::padAxis(1, "Pad", "leftx", 0.5f)), "Pad : Device 1");
  EXPECT_EQ(deviceTextOf(InputEvent::key("W", true)), "Keyboard : Device 0");
  EXPECT_EQ(deviceTextOf(InputEvent::mouseMotion({5, 5}, {1, 0})), "Keyboard : Device 0");
  // Touches and named actions give no text at all, not an empty one.
  EXPECT_EQ(deviceTextOf(InputEvent::touch(0, {5, 5}, true)), std::nullopt);
  EXPECT_EQ(deviceTextOf(InputEvent::action("interact", true)), std::nullopt);
}

TEST(InputDevice, DeadZoneDropsOnlySmallStickMovements) {
  // The limit itself counts as movement: 0.099 is dropped and 0.1 is kept, and the sign makes no
  // difference.
  const std::pair<float, bool> cases[] = {{0.0f, true},  {0.099f, true}, {-0.099f, true},
                                          {0.1f, false}, {-0.1f, false}, {0.8f, false}};
  for (auto [value, dropped] : cases)
    EXPECT_EQ(insidePadDeadZone(InputEvent::padAxis(0, "Pad", "leftx", value)), dropped) << value;
  // A button release is no stick movement, so it must get through.
  EXPECT_FALSE(insidePadDeadZone(InputEvent::padButton(0, "Pad", "a", false)));
}

}  // namespace
}  // namespace pzq
