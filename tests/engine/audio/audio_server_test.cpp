// Buses and the master's low-pass filter, heard through a plain player on the game's clock.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "gloam/audio/audio_stream_player.h"

namespace gloam::testing {
namespace {

// Plays a generated tone through an AudioFixture, advances the game in fixed steps and measures
// the captured output. The level tests divide RMS by the tone's own, so a ratio of 1.0 means
// unchanged and 0.1 means 20 dB down. The switching test looks at sample-to-sample jumps instead,
// and the clock tests count frames or compare positions and end signals. Settings that must hold
// from the first frame are made before play(), and measurements skip the opening frames where
// gains or the filter are still moving.
constexpr double kToneRms = 0.5 / std::numbers::sqrt2;  // the default test tone at 0 dB

struct BusCase {
  const char* name;
  const char* playerBus;
  const char* changedBus;
  float busDb;
  bool mute;
  float playerDb;
  double expectedRatio;  // output RMS over the tone's own RMS
};

class BusTest : public ::testing::TestWithParam<BusCase> {};

TEST_P(BusTest, VolumeAndMuteScaleOnlyTheirOwnPath) {
  const BusCase& c = GetParam();
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 2.0})));
  ASSERT_TRUE(player->setBus(c.playerBus));
  player->setVolumeDb(c.playerDb);
  const int bus = f.audio->busIndex(c.changedBus);
  f.audio->setBusVolumeDb(bus, c.busDb);
  f.audio->setBusMute(bus, c.mute);
  player->play();
  const Channels out = f.run(0.5);
  // At 48000 frames a second this skips 0.1 s of the 0.5 s run and leaves 19200 frames to measure.
  const std::size_t settled = 4800;  // past the one-block glide of a volume change
  EXPECT_NEAR(rms(out.left, settled) / kToneRms, c.expectedRatio, 0.01 + 0.01 * c.expectedRatio);
  EXPECT_NEAR(rms(out.right, settled) / kToneRms, c.expectedRatio, 0.01 + 0.01 * c.expectedRatio);
}

// Each row puts the change at a different place on the path. BusesAddTheirDecibels has -6 on the
// bus and -14 on the player, which makes -20 dB and so 0.1. OtherBusLeavesItAlone both lowers and
// mutes SFX while the player uses BGM, so a leak of either setting would show. Row names become
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buses, BusTest,
                         ::testing::Values(BusCase{"MasterMinus20IsATenth", "SFX", "Master", -20.0f, false, 0.0f, 0.1},
                                           BusCase{"OwnBusMinus20IsATenth", "SFX", "SFX", -20.0f, false, 0.0f, 0.1},
                                           BusCase{"PlayerMinus20IsATenth", "BGM", "BGM", 0.0f, false, -20.0f, 0.1},
                                           BusCase{"BusesAddTheirDecibels", "BGM", "BGM", -6.0f, false, -14.0f, 0.1},
                                           BusCase{"OtherBusLeavesItAlone", "BGM", "SFX", -20.0f, true, 0.0f, 1.0},
                                           BusCase{"OwnBusMuteSilences", "BGM", "BGM", 0.0f, true, 0.0f, 0.0},
                                           BusCase{"MasterMuteSilencesAll", "SFX", "Master", 0.0f, true, 0.0f, 0.0},
                                           BusCase{"MutedBusIgnoresItsVolume", "SFX", "SFX", 6.0f, true, 0.0f, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioServerTest, UnmutingRestoresTheVolumeSetWhileMuted) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 2.0})));
  ASSERT_TRUE(player->setBus("SFX"));
  const int sfx = f.audio->busIndex("SFX");
  // Muting comes before the volume change on purpose: the new volume has to be stored without
  // becoming audible, then take effect at the unmute with no second call.
  f.audio->setBusMute(sfx, true);
  f.audio->setBusVolumeDb(sfx, -20.0f);
  player->play();
  EXPECT_EQ(rms(f.run(0.25).left, 256), 0.0);  // past the first block, which fades the bus out
  f.audio->setBusMute(sfx, false);
  // The same play is still running, so this run hears the bus fade in again; skipping 4800 of its
  // 12000 frames leaves only the settled level.
  EXPECT_NEAR(rms(f.run(0.25).left, 4800) / kToneRms, 0.1, 0.002);
  EXPECT_FLOAT_EQ(f.audio->busVolumeDb(sfx), -20.0f);
}

// The bounds are ratios to the tone's own RMS. A range is used because a filter only approaches 1
// below its cutoff and 0 above it.
struct LowPassCase {
  const char* name;
  bool enabled;
  float cutoff;
  double toneHz;
  double minRatio;
  double maxRatio;
};

class LowPassTest : public ::testing::TestWithParam<LowPassCase> {};

TEST_P(LowPassTest, MasterFilterShapesTheTone) {
  const LowPassCase& c = GetParam();
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.hz = c.toneHz, .seconds = 2.0})));
  ASSERT_TRUE(player->setBus("SFX"));  // the filter sits on the master, after the other buses
  // Bus 0, effect 0 is the master's low-pass. The cutoff is set even when the effect is disabled,
  // so the "Off" row shows that a low cutoff alone changes nothing.
  f.audio->setBusEffectEnabled(0, 0, c.enabled);
  f.audio->setLowPassCutoff(c.cutoff);
  player->play();
  const Channels out = f.run(1.0);
  const double ratio = rms(out.left, 24000) / kToneRms;  // the second half, past the filter's onset
  EXPECT_GE(ratio, c.minRatio);
  EXPECT_LE(ratio, c.maxRatio);
}

// These rows pin the slope as well as the cutoff. Half the amplitude at the cutoff is -6 dB; a
// Butterworth's 0.707 would fall outside 0.45 to 0.55. With the cutoff at 100 Hz, 440 Hz is just
// over two octaves up and must drop below 0.01, where a 12 dB per octave slope would leave about
// 0.05. A cutoff of 0 must give exact silence, so both bounds are 0.
INSTANTIATE_TEST_SUITE_P(LowPass, LowPassTest,
                         ::testing::Values(LowPassCase{"OffPassesEverything", false, 100.0f, 440.0, 0.99, 1.01},
                                           LowPassCase{"ToneWellBelowCutoffPasses", true, 3000.0f, 440.0, 0.97, 1.01},
                                           LowPassCase{"ToneFarAboveCutoffIsCut", true, 100.0f, 440.0, 0.0, 0.01},
                                           LowPassCase{"AtTheCutoffHalfTheAmplitude", true, 1000.0f, 1000.0, 0.45,
                                                       0.55},
                                           LowPassCase{"ClosedFilterIsSilent", true, 0.0f, 440.0, 0.0, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Only the cutoff after the switch is given; before it the filter stands at its default of 3000
// Hz.
struct SwitchCase {
  const char* name;
  bool enabledBefore;
  bool enabledAfter;
  float cutoffAfter;
};

class FilterSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// The muffling at an ending switches the filter on and lowers it to nothing; the way back switches
// it off at 3000 Hz. None of these steps may click: no sample may jump further than the tone moves.
TEST_P(FilterSwitchTest, SwitchingDoesNotClick) {
  const SwitchCase& c = GetParam();
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 2.0})));
  f.audio->setBusEffectEnabled(0, 0, c.enabledBefore);
  player->play();
  // step() leaves the audio in the capture, so the half second before the switch and the half
  // second after it are drained below as one continuous signal.
  f.step(30);
  f.audio->setBusEffectEnabled(0, 0, c.enabledAfter);
  f.audio->setLowPassCutoff(c.cutoffAfter);
  f.step(30);
  const Channels out = split(f.audio->capture().drain());  // across the switch
  // A sine of amplitude 0.5 at 440 Hz moves at most 0.5 * 2 * pi * 440 / 48000, about 0.0288,
  // between neighbouring samples. The limit of 1.2 times that is about 0.0346, so a gain or filter
  // that jumps in one sample is caught.
  const double toneStep = 0.5 * 2.0 * std::numbers::pi * 440.0 / AudioServer::kMixRate;
  double largestStep = 0.0;
  for (std::size_t i = 1; i < out.left.size(); ++i)
    largestStep = std::max(largestStep, double{std::fabs(out.left[i] - out.left[i - 1])});
  EXPECT_LT(largestStep, 1.2 * toneStep);
}

INSTANTIATE_TEST_SUITE_P(Switching, FilterSwitchTest,
                         ::testing::Values(SwitchCase{"On", false, true, 3000.0f},
                                           SwitchCase{"Off", true, false, 3000.0f},
                                           SwitchCase{"Closed", true, true, 0.0f},
                                           SwitchCase{"OnAndClosedAtOnce", false, true, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Other tests here lean on this layout: they address the filter as bus 0, effect 0, and the
// switching rows start from 3000 Hz. An unknown bus name gives -1.
TEST(AudioServerTest, DefaultLayoutIsMasterWithItsFilterOffAt3000) {
  AudioFixture f;
  EXPECT_EQ(f.audio->busIndex("Master"), 0);
  EXPECT_EQ(f.audio->busIndex("SFX"), 1);
  EXPECT_EQ(f.audio->busIndex("BGM"), 2);
  EXPECT_EQ(f.audio->busIndex("Music"), -1);
  EXPECT_EQ(f.audio->busEffectCount(0), 1);
  EXPECT_FALSE(f.audio->busEffectEnabled(0, 0));
  EXPECT_FLOAT_EQ(f.audio->lowPassCutoff(), 3000.0f);
}

// Bus 7 does not exist, while bus 1 exists but has no effects. The last check makes sure the call
// for bus 1 did not reach the master's filter instead.
TEST(AudioServerTest, MisusedBusIndicesAreReportedAndChangeNothing) {
  AudioFixture f;
  f.audio->setBusVolumeDb(7, -10.0f);
  f.audio->setBusEffectEnabled(1, 0, true);
  EXPECT_FALSE(f.audio->isBusMute(-1));
  const auto& lines = f.tree.console().lines();
  // An ASSERT, because the lines are indexed next and a shorter list would be read past its end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find("no bus 7"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("has no effect 0"), std::string::npos) << lines[1];
  EXPECT_FALSE(f.audio->busEffectEnabled(0, 0));
}

TEST(AudioServerTest, ClockedMixProducesExactlyTheFramesOfTheGameTime) {
  AudioFixture f;
  // The frame count below must start from zero.
  f.audio->capture().clear();
  // 1/60 s is 800 frames; an odd delta carries its fraction of a frame over to the next one.
  f.step(3, 1.0 / 70.0);
  // Each step is worth 685.71 frames. Dropping the fraction every time would give 2055 and
  // rounding every step 2058; only carrying it gives 2057.
  EXPECT_EQ(f.audio->capture().frames(), 2057u);  // floor(3 * 48000 / 70)
  EXPECT_EQ(f.audio->output(), AudioServer::Output::Clocked);
}

TEST(AudioServerTest, AnUnheardClockMovesPlaysOnAndEndsThemAsAHeardOne) {
  struct Case {
    const char* name;
    Tone tone;
    float pitch;
    bool loop;
    double from;
  };
  // Decoded sounds at fractional steps, one looping, and a streamed one (over 5 s) ending.
  const Case cases[] = {
      {"decoded", {.seconds = 0.5}, 1.0f, false, 0.0},
      {"decoded, resampled", {.seconds = 0.4, .sampleRate = 44100}, 1.37f, false, 0.1},
      {"decoded stereo looping", {.seconds = 0.3, .channels = 2}, 0.81f, true, 0.0},
      {"streamed", {.seconds = 6.0}, 1.6f, false, 5.5},
      {"decoded at its own pitch, looping", {.seconds = 0.2}, 1.0f, true, 0.0},
      {"decoded at its own pitch from within a frame", {.seconds = 0.3}, 1.0f, false, 0.10001},
      {"decoded, resampled, looping within blocks", {.seconds = 0.02, .sampleRate = 44100}, 1.37f, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioFixture heard, unheard;
    // Set before play(), so this fixture never mixes the sound at all and must work out position
    // and end from the clock alone.
    unheard.audio->setListening(false);
    int finished[2] = {0, 0};
    AudioStreamPlayer* players[2] = {};
    AudioFixture* fixtures[2] = {&heard, &unheard};
    for (int i = 0; i < 2; ++i) {
      players[i] = fixtures[i]->add<AudioStreamPlayer>();
      ASSERT_TRUE(players[i]->setStream(fixtures[i]->tone("Audio/tone.wav", c.tone)));
      players[i]->setPitchScale(c.pitch);
      players[i]->setLoop(c.loop);
      players[i]->finished.connect(nullptr, [&finished, i] { ++finished[i]; });
      players[i]->play(c.from);
    }
    // One second covers the end of each one-shot row: the streamed one has 0.5 s left at pitch 1.6
    // and ends after about 0.31 s. The shortest loop lasts 0.02 / 1.37, about 0.0146 s, less than
    // a game frame, so a single step can wrap it more than once.
    for (int frame = 0; frame < 60; ++frame) {
      heard.step();
      unheard.step();
      ASSERT_EQ(players[1]->playing(), players[0]->playing()) << "frame " << frame;
      ASSERT_EQ(finished[1], finished[0]) << "frame " << frame;
      // The allowed drift is one frame of a 44100 Hz file, about 23 microseconds, checked at every
      // step so that errors cannot build up unseen.
      ASSERT_NEAR(players[1]->getPlaybackPosition(), players[0]->getPlaybackPosition(), 1.0 / 44100)
          << "frame " << frame;
    }
    EXPECT_EQ(finished[0], c.loop ? 0 : 1) << "the case reaches its end";
    EXPECT_GT(heard.audio->capture().frames(), 0u);
    EXPECT_EQ(unheard.audio->capture().frames(), 0u) << "nothing is mixed for nobody";
  }
}

TEST(AudioServerTest, PlaysEndOnTimeWhateverVoiceSlotsTheyHold) {
  // A long play holds the first voice; two short ones above it end, then another starts in the
  // freed slot: heard or not, every play ends when its sound does.
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "heard" : "unheard");
    AudioFixture f;
    f.audio->setListening(listening);
    struct Play {
      double seconds;
      int startFrame;
      AudioStreamPlayer* player = nullptr;
      int endedFrame = -1;
    };
    // At 60 frames a second the two short plays end at frames 6 and 9, the last one runs from 15
    // to 21, and the long one ends at 30.
    Play plays[] = {{0.5, 0}, {0.1, 0}, {0.15, 0}, {0.1, 15}};
    // Declared outside the loop because the finished handlers hold a reference to it and read the
    // frame being stepped.
    int frame = 0;
    for (Play& play : plays) {
      play.player = f.add<AudioStreamPlayer>();
      ASSERT_TRUE(play.player->setStream(
          f.tone("Audio/tone_" + std::to_string(play.seconds) + ".wav", {.seconds = play.seconds})));
      play.player->finished.connect(nullptr, [&play, &frame] { play.endedFrame = frame; });
    }
    for (frame = 0; frame < 40; ++frame) {
      for (Play& play : plays)
        if (play.startFrame == frame) play.player->play();
      f.step();
    }
    for (const Play& play : plays) {
      // A play that never finishes keeps endedFrame at -1 and fails too, since the earliest
      // expected end is frame 6. One frame of slack covers an end falling on a step boundary.
      const double endsAt = play.startFrame + play.seconds * 60.0;
      EXPECT_NEAR(play.endedFrame, endsAt, 1.0) << play.seconds << " s from frame " << play.startFrame;
    }
  }
}

}  // namespace
}  // namespace gloam::testing
