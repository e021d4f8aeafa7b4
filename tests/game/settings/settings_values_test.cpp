/*
 * Checks the arithmetic that turns settings into shown numbers, sound levels and light values. No
 * scene is needed: the slider's functions are static, and the brightness is applied to a lone
 * object whose fields are then read.
 */
#include <gtest/gtest.h>

#include "game/settings/environment_brightness.h"
#include "game/settings/set_slider.h"

namespace pzq {
namespace {

// Brightness and sensitivity are shown times 100, volumes shifted by 101: -1 shows as 100 and -101
// as 0.
TEST(SetSlider, ShownNumbersAndBusLevels) {
  EXPECT_EQ(SetSlider::shownNumber("brightness", 0.25), 25);
  EXPECT_EQ(SetSlider::shownNumber("sensitivity", 0.45), 45);
  EXPECT_EQ(SetSlider::shownNumber("SFXvolume", -1), 100);
  EXPECT_EQ(SetSlider::shownNumber("BGMvolume", -101), 0);

  struct Case {
    double value;
    bool mute;
    float db;
  };
  // The level is a quarter of the setting, so -51 gives -12.75 dB. At the lowest value, -101, the
  // bus is muted and the value is passed on undivided.
  const Case cases[] = {{-1, false, -0.25f}, {-100, false, -25.0f}, {-101, true, -101.0f}, {-51, false, -12.75f}};
  for (const auto& c : cases) {
    const SetSlider::BusLevel level = SetSlider::busLevel(c.value);
    EXPECT_EQ(level.mute, c.mute) << c.value;
    EXPECT_FLOAT_EQ(level.volumeDb, c.db) << c.value;
  }
}

TEST(EnvironmentBrightness, LightValuesFollowTheSetting) {
  struct Case {
    double b;
    float sky, background, adjustment, ambient;
  };
  // All four values are linear in b: sky and adjustment are 0.8 + b, background is 0.15 + 0.3b and
  // ambient is b / 4. For 0.25 that gives 1.05, 0.225 and 0.0625.
  const Case cases[] = {
      {0.25, 1.05f, 0.225f, 1.05f, 0.0625f}, {0.0, 0.8f, 0.15f, 0.8f, 0.0f}, {1.0, 1.8f, 0.45f, 1.8f, 0.25f}};
  EnvironmentBrightness environment;
  for (const auto& c : cases) {
    environment.applyBrightness(c.b);
    EXPECT_FLOAT_EQ(environment.ambientSkyContribution, c.sky) << c.b;
    EXPECT_FLOAT_EQ(environment.backgroundEnergy, c.background) << c.b;
    EXPECT_FLOAT_EQ(environment.adjustmentBrightness, c.adjustment) << c.b;
    EXPECT_FLOAT_EQ(environment.ambientEnergy, c.ambient) << c.b;
  }
}

}  // namespace
}  // namespace pzq
