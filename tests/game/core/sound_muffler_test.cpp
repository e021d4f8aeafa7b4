/*
 * Checks how the master bus's low-pass filter closes while sound is distorted and opens again
 * afterwards. The test advances time by calling the muffler with a fixed step of a sixtieth of a
 * second, then reads cutoff and switch back from the audio server, which holds the state between
 * calls.
 */
#include "game/core/sound_muffler.h"

#include <gtest/gtest.h>

#include "gloam/audio/audio_server.h"
#include "gloam/core/console.h"
#include "gloam/core/files.h"

namespace pzq {
namespace {

class SoundMufflerTest : public ::testing::Test {
 protected:
  void ticks(bool distort, int count) {
    for (int i = 0; i < count; ++i) muffleSound(audio, distort, 1.0 / 60.0);
  }
  bool filterOn() const { return audio.busEffectEnabled(0, 0); }

  gloam::Console console;
  // The game's own buses: the master's filter opens at the cutoff of assets/audio_buses.yaml.
  gloam::AudioServer audio{gloam::files::findResourceRoot(), console, false};
};

TEST_F(SoundMufflerTest, ClosesAt220HzPerSecondAndNeverBelowZero) {
  // Five seconds at 220 Hz each take 1100 off the open 3000, which leaves 1900.
  ticks(true, 5 * 60);
  EXPECT_NEAR(audio.lowPassCutoff(), 1900.0f, 1.0f);
  EXPECT_TRUE(filterOn());
  // Twenty-five seconds in all would take off 5500, far more than there is, so the cutoff must
  // stop at zero.
  ticks(true, 20 * 60);
  EXPECT_GE(audio.lowPassCutoff(), 0.0f);
  EXPECT_LE(audio.lowPassCutoff(), 1.0f);
}

TEST_F(SoundMufflerTest, ClearingRestoresTheOpenFilterOnTheNextTick) {
  const float openCutoff = audio.lowPassOpenCutoff();
  // The expected 1900 in the test above depends on this value from the asset file.
  ASSERT_EQ(openCutoff, 3000.0f);
  ticks(false, 1);
  EXPECT_EQ(audio.lowPassCutoff(), openCutoff);
  EXPECT_FALSE(filterOn());
  // After a second and a half the cutoff is about 330 lower, so the single tick below has
  // something to restore.
  ticks(true, 90);
  ASSERT_LT(audio.lowPassCutoff(), openCutoff);
  ticks(false, 1);
  EXPECT_EQ(audio.lowPassCutoff(), openCutoff);
  EXPECT_FALSE(filterOn());
}

}  // namespace
}  // namespace pzq
