// The plain sound player: pitch, playback position, ends, loops, pause, the decode cache and
// faulty sound files.
#include "gloam/audio/audio_stream_player.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio_fixture.h"
#include "mixer.h"

namespace gloam::testing {
namespace {

// Drives a single player, or a few, through play, stop, pause, loop and removal, and checks the
// captured audio against playing(), getPlaybackPosition() and the finished signal. Tones of known
// length and frequency make the expected results simple arithmetic. run() returns just the audio
// of its own call, while step() leaves it in the capture, which the click test uses to examine a
// signal across a pause. Later tests cover the shared decode cache, the release of mixer voices
// and the refusal of files or names that cannot be played.
struct PitchCase {
  const char* name;
  int fileRate;
  float pitch;
  double expectedSeconds;  // how long a one-second tone sounds
  double expectedHz;       // what a 440 Hz tone sounds like
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTest, PitchScalesDurationAndFrequency) {
  const PitchCase& c = GetParam();
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 1.0, .sampleRate = c.fileRate})));
  player->setPitchScale(c.pitch);
  int finished = 0;
  player->finished.connect(nullptr, [&] { ++finished; });
  player->play();
  // The extra quarter second lets the sound end inside the run, so both its length and the
  // finished signal can be checked.
  const Channels out = f.run(c.expectedSeconds + 0.25);
  const double sounded = static_cast<double>(soundingEnd(out.left)) / AudioServer::kMixRate;
  EXPECT_NEAR(sounded, c.expectedSeconds, 0.002);
  // sounded * 24000 is half of the sounding frames at 48000 a second. Keeping to the first half
  // leaves the end of the tone and the silence after it out of the frequency measurement.
  const std::vector<float> body(out.left.begin(), out.left.begin() + static_cast<long>(sounded * 24000));
  EXPECT_NEAR(toneFrequency(body, AudioServer::kMixRate), c.expectedHz, 1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player->playing());
  // A play that has ended reports position 0, not the length of the stream.
  EXPECT_EQ(player->getPlaybackPosition(), 0.0);
}

// The file's rate must change neither duration nor frequency; only pitch does. In the last row
// each output frame advances 22050 / 48000 * 1.5, about 0.69 file frames, so one second lasts 2/3
// s and 440 Hz sounds as 660.
INSTANTIATE_TEST_SUITE_P(Pitch, PitchTest,
                         ::testing::Values(PitchCase{"Normal", 48000, 1.0f, 1.0, 440.0},
                                           PitchCase{"DoubleHalvesTheDuration", 48000, 2.0f, 0.5, 880.0},
                                           PitchCase{"HalfDoublesTheDuration", 48000, 0.5f, 2.0, 220.0},
                                           PitchCase{"FileRateIsResampled", 44100, 1.0f, 1.0, 440.0},
                                           PitchCase{"FileRateAndPitchTogether", 22050, 1.5f, 2.0 / 3.0, 660.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioStreamPlayerTest, ResampledToneFollowsTheIdealWave) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 1.0, .sampleRate = 44100})));
  // Together with the 44100 Hz file this advances about 1.0106 file frames per output frame, so
  // the read point drifts through all positions between two samples and the interpolation is
  // really put to work.
  player->setPitchScale(1.1f);
  player->play();
  const Channels out = f.run(0.5);
  // Played from its start, the output is the same sine at 1.1 times the pitch. Interpolating
  // between the right neighbours keeps within a thousandth of it; taking the nearest sample or
  // the wrong neighbours misses by a hundredth or more.
  double error = 0.0;
  for (std::size_t i = 0; i < out.left.size(); ++i) {
    const double ideal =
        0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * 1.1 * static_cast<double>(i) / AudioServer::kMixRate);
    // Output is compared with the ideal wave sample by sample, so a start delayed by even one
    // frame would also count as error.
    error += (out.left[i] - ideal) * (out.left[i] - ideal);
  }
  EXPECT_LT(std::sqrt(error / static_cast<double>(out.left.size())), 1e-3);
}

// expectedPosition is in seconds of the sound, not time since play(); the two differ once a loop
// wraps or a play starts at an offset.
struct PositionCase {
  const char* name;
  double from;
  bool loop;
  double runSeconds;
  double expectedPosition;
  bool expectPlaying;
};

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTest, PlaybackPositionFollowsTheMix) {
  const PositionCase& c = GetParam();
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 1.0})));
  player->setLoop(c.loop);
  int finished = 0;
  player->finished.connect(nullptr, [&] { ++finished; });
  player->play(c.from);
  // The position is right straight after play(), before any frame is mixed. A looping start beyond
  // the end is wrapped first: 2.25 in a one-second tone becomes 0.25.
  EXPECT_NEAR(player->getPlaybackPosition(), c.loop ? std::fmod(c.from, 1.0) : c.from, 1e-9);
  f.run(c.runSeconds);
  EXPECT_EQ(player->playing(), c.expectPlaying);
  EXPECT_NEAR(player->getPlaybackPosition(), c.expectedPosition, 1e-3);
  // A play that reaches its end emits finished once; a loop passes its end without emitting it.
  EXPECT_EQ(finished, c.expectPlaying ? 0 : 1);
}

// PastTheEndFinishes would reach 0.75 + 0.5 = 1.25 s of a one-second tone, so it ends and its
// position returns to 0. LoopWraps reaches 1.5 s and so stands at 0.5.
INSTANTIATE_TEST_SUITE_P(Positions, PositionTest,
                         ::testing::Values(PositionCase{"FromStart", 0.0, false, 0.5, 0.5, true},
                                           PositionCase{"FromOffset", 0.25, false, 0.5, 0.75, true},
                                           PositionCase{"PastTheEndFinishes", 0.75, false, 0.5, 0.0, false},
                                           PositionCase{"LoopWraps", 0.0, true, 1.5, 0.5, true},
                                           PositionCase{"LoopStartsInsideFromALivePosition", 2.25, true, 0.5, 0.75,
                                                        true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioStreamPlayerTest, StopSilencesAtOnceWithoutFinished) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav")));
  int finished = 0;
  player->finished.connect(nullptr, [&] { ++finished; });
  player->play();
  f.run(0.25);
  // stop() ends the play for the caller straight away, though the mixer still spends one block
  // fading it out. finished is kept for sounds that reach their own end.
  player->stop();
  const Channels out = f.run(0.25);
  EXPECT_EQ(rms(out.left, 256), 0.0);  // one block to fade out, then nothing
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(finished, 0);
}

TEST(AudioStreamPlayerTest, ChangingTheStreamStopsThePlay) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/a.wav")));
  player->play();
  f.run(0.1);
  // The old sound is still playing here. The new stream replaces it without starting, and its
  // length can be read at once.
  ASSERT_TRUE(player->setStream(f.tone("Audio/b.wav", {.seconds = 3.0})));
  EXPECT_FALSE(player->playing());
  EXPECT_DOUBLE_EQ(player->streamLength(), 3.0);
  EXPECT_EQ(player->stream(), "Audio/b.wav");
}

TEST(AudioStreamPlayerTest, PausedTreePausesPausablePlayersOnly) {
  AudioFixture f;
  auto* pausable = f.add<AudioStreamPlayer>();
  auto* always = f.add<AudioStreamPlayer>();
  // The one difference between the two players; both otherwise play the same tone from the same
  // moment.
  always->setProcessMode(ProcessMode::Always);
  const std::string tone = f.tone("Audio/tone.wav", {.seconds = 3.0});
  for (auto* p : {pausable, always}) {
    ASSERT_TRUE(p->setStream(tone));
    p->play();
  }
  f.run(0.5);
  f.tree.setPaused(true);
  const Channels paused = f.run(0.5);
  const double fade = static_cast<double>(Mixer::kBlockFrames) / AudioServer::kMixRate;  // played while fading out
  // Being paused is not being stopped: playing() stays true and the position is kept for the
  // resume.
  EXPECT_TRUE(pausable->playing());
  EXPECT_NEAR(pausable->getPlaybackPosition(), 0.5 + fade, 1e-3);
  EXPECT_NEAR(always->getPlaybackPosition(), 1.0, 1e-3);
  // Only one of the two identical tones is heard: the level of one, not of two.
  EXPECT_NEAR(rms(paused.left, 2400), 0.5 / std::numbers::sqrt2, 0.01);
  f.tree.setPaused(false);
  f.run(0.25);
  // The fade block is counted once. It was really played while fading out, and the resume carries
  // on from just after it instead of going back to the moment of the pause.
  EXPECT_NEAR(pausable->getPlaybackPosition(), 0.75 + fade, 1e-3);
  EXPECT_NEAR(always->getPlaybackPosition(), 1.25, 1e-3);
}

TEST(AudioStreamPlayerTest, PausingAndResumingDoNotClick) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 3.0})));
  player->play();
  // 30 steps make 24000 frames, the pause takes the next 12000, and the sound returns at frame
  // 36000. step() is used so that both edges of the pause end up in one capture.
  f.step(30);
  f.tree.setPaused(true);
  f.step(15);
  f.tree.setPaused(false);
  f.step(15);
  const Channels out = split(f.audio->capture().drain());
  // The steepest move of the tone itself, about 0.0288 per sample. Cutting the sound off or
  // bringing it back at full level in mid-wave could jump by up to 0.5.
  const double toneStep = 0.5 * 2.0 * std::numbers::pi * 440.0 / AudioServer::kMixRate;
  double largestStep = 0.0;
  for (std::size_t i = 1; i < out.left.size(); ++i)
    largestStep = std::max(largestStep, double{std::fabs(out.left[i] - out.left[i - 1])});
  EXPECT_LT(largestStep, 1.2 * toneStep);
  // Shows that the pause is truly silent and not merely smooth: from one block after it begins
  // until the resume, each sample must be zero.
  EXPECT_EQ(rms(std::vector<float>(out.left.begin() + 24000 + Mixer::kBlockFrames, out.left.begin() + 36000)), 0.0);
}

TEST(AudioStreamPlayerTest, DecodeCacheSharesOneBufferPerFile) {
  AudioFixture f;
  const std::string name = f.tone("Audio/tone.wav");
  std::string error;
  auto first = f.audio->streams().load(name, error);
  auto second = f.audio->streams().load(name, error);
  ASSERT_NE(first, nullptr) << error;
  // Comparing the pointers proves that the second load returned the same buffer and not an equal
  // copy.
  EXPECT_EQ(first.get(), second.get());
  auto* a = f.add<AudioStreamPlayer>();
  auto* b = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(a->setStream(name));
  ASSERT_TRUE(b->setStream(name));
  // Two direct loads and two players have asked for the file by now, and the cache still holds one
  // entry.
  EXPECT_EQ(f.audio->streams().size(), 1u);
  // Both are started before the next step, so the tones run in phase and their amplitudes add in
  // full.
  a->play();
  b->play();
  // Both play the shared buffer: twice the amplitude of one.
  EXPECT_NEAR(rms(f.run(0.5).left, 2400), 2.0 * 0.5 / std::numbers::sqrt2, 0.01);
}

TEST(AudioStreamPlayerTest, AutoplayAndPlayBeforeEnteringStartOnEntry) {
  AudioFixture f;
  const std::string tone = f.tone("Audio/tone.wav", {.seconds = 2.0});
  auto early = std::make_unique<AudioStreamPlayer>();
  early->setStream(tone);
  // Called while the player is outside the tree. The request and its 0.5 s offset have to be
  // remembered until it enters.
  early->play(0.5);
  auto automatic = std::make_unique<AudioStreamPlayer>();
  automatic->setStream(tone);
  automatic->setAutoplay(true);
  // addChild takes ownership and returns a pointer to the node, which is needed because the
  // unique_ptr is empty after the move.
  auto* e = static_cast<AudioStreamPlayer*>(f.tree.root().addChild(std::move(early)));
  auto* a = static_cast<AudioStreamPlayer*>(f.tree.root().addChild(std::move(automatic)));
  f.run(0.25);
  // 0.5 s of offset plus 0.25 s of running: time counts from entry into the tree.
  EXPECT_NEAR(e->getPlaybackPosition(), 0.75, 1e-3);
  EXPECT_NEAR(a->getPlaybackPosition(), 0.25, 1e-3);
}

TEST(AudioStreamPlayerTest, LeavingTheTreeStopsAndFreesTheVoice) {
  AudioFixture f;
  const std::string tone = f.tone("Audio/tone.wav", {.seconds = 2.0});
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(tone));
  player->play();
  f.run(0.1);
  // Keeping the returned pointer holds the player alive, so the silence that follows comes from
  // leaving the tree and not from its destruction.
  std::unique_ptr<Node> removed = f.tree.root().removeChild(player);
  EXPECT_EQ(rms(f.run(0.25).left, 256), 0.0);
  removed.reset();  // freeing a player that left the tree touches nothing
  // Mixes on after the player is gone, which would bring out a voice still tied to it.
  f.run(0.1);
}

TEST(AudioStreamPlayerTest, OnlySoundingPlayersHoldVoices) {
  AudioFixture f;
  // 0.05 s is three game frames, so only a few of these sounds overlap at any time.
  const std::string tone = f.tone("Audio/click.wav", {.seconds = 0.05});
  // More players than the mixer has voices, each played once, as the doors and steps of a town.
  std::vector<AudioStreamPlayer*> players;
  // The 44 extra players take the total beyond the number of voices, so the test holds only if a
  // player takes a voice when it plays and gives it back afterwards.
  for (int i = 0; i < Mixer::kVoiceCapacity + 44; ++i) {
    players.push_back(f.add<AudioStreamPlayer>());
    ASSERT_TRUE(players.back()->setStream(tone));
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i]->play();
    // Even players get one frame each and end on their own during later steps; odd ones are
    // stopped before a single frame is mixed. Both ways of ending have to free the voice.
    if (i % 2 == 0)
      f.step();  // some end on their own, some are stopped
    else
      players[i]->stop();
  }
  // Ten frames outlast the three-frame sound, so all earlier plays are over before the last player
  // starts.
  f.step(10);
  auto* last = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(last->setStream(tone));
  last->play();
  EXPECT_TRUE(last->playing());
  EXPECT_GT(rms(f.run(0.05).left), 0.0);
  // A failed request for a voice would be reported on the console, so this covers all the plays
  // above, not just the last.
  for (const std::string& line : f.tree.console().lines()) EXPECT_EQ(line.find("voices are taken"), std::string::npos);
}

enum class Fault { Missing, NotAudio, Empty };

struct FaultCase {
  const char* name;
  const char* resource;
  Fault fault;
  // Text the console line must contain: the file's name, or the reason when the file opens but has
  // nothing in it.
  const char* messagePart;
};

class FaultyStreamTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyStreamTest, FaultIsReportedOnceAndThePlayerStaysSilent) {
  const FaultCase& c = GetParam();
  AudioFixture f;
  // An ofstream does not create directories, so the folder must exist before the faulty files are
  // written. For Missing it stays without the named file.
  std::filesystem::create_directories(f.root / "Audio");
  if (c.fault == Fault::NotAudio) std::ofstream(f.root / c.resource) << "not a sound at all\n";
  if (c.fault == Fault::Empty) writeTone(f.root / c.resource, {.seconds = 0.0});
  auto* player = f.add<AudioStreamPlayer>();
  // The name becomes part of the node's path, which the message has to show so that the faulty
  // player can be found in the scene.
  player->setName("Radio");
  EXPECT_FALSE(player->setStream(c.resource));
  EXPECT_EQ(player->stream(), "");
  EXPECT_EQ(player->streamLength(), 0.0);
  // Playing after a refused stream must do nothing: no play begins and no further line reaches the
  // console.
  player->play();
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(rms(f.run(0.25).left), 0.0);
  EXPECT_FALSE(player->setStream(c.resource));  // a second try fails the same way, quietly
  const auto& lines = f.tree.console().lines();
  // Exactly one line after two failed setStream calls and a play(), so a sound requested again and
  // again cannot flood the console.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/root/Radio"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.messagePart), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyStreamTest,
                         ::testing::Values(FaultCase{"MissingFile", "Audio/playerStep_L.ogg", Fault::Missing,
                                                     "playerStep_L.ogg"},
                                           FaultCase{"NotASoundFile", "Audio/fake.ogg", Fault::NotAudio, "fake.ogg"},
                                           FaultCase{"NoFrames", "Audio/empty.wav", Fault::Empty, "no audio frames"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The three stream names fail for different reasons: one climbs out of the resource root, one is
// an absolute path and one has an extension that is not a sound's.
TEST(AudioStreamPlayerTest, MalformedNamesAndBusesAreRefused) {
  AudioFixture f;
  auto* player = f.add<AudioStreamPlayer>();
  EXPECT_FALSE(player->setStream("../../etc/passwd.ogg"));
  EXPECT_FALSE(player->setStream("/tmp/x.ogg"));
  EXPECT_FALSE(player->setStream("Audio/notes.txt"));
  EXPECT_FALSE(player->setBus("Music"));
  EXPECT_EQ(player->bus(), "");  // still the master, as before the refused name
  EXPECT_TRUE(player->setStream(""));
}

}  // namespace
}  // namespace gloam::testing
