// The buses come from the game's data: a faulty layout stops the start with the file and the bus
// named, and scene files are checked against the buses of the engine that loads them.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"

namespace gloam::testing {
namespace {

// RMS of a sine with a peak of 0.5, about 0.354: the level a test tone has when it reaches the
// output unchanged. The tests build an AudioFixture from layout text, then look at the buses
// through its audio server, at the messages on its console and at the loudness of what it plays.
// Loudness shows the routing: a muted or lowered bus changes the output just when the player
// really feeds it.
constexpr double kToneRms = 0.5 / std::numbers::sqrt2;

struct BrokenLayout {
  const char* name;
  const char* text;
  const char* messagePart;
};

class BrokenLayoutTest : public ::testing::TestWithParam<BrokenLayout> {};

// Constructing the fixture already loads the layout, so the quit request and the message are there
// before any frame runs.
TEST_P(BrokenLayoutTest, IsReportedAndStopsTheStart) {
  const BrokenLayout& c = GetParam();
  AudioFixture f(c.text);
  EXPECT_TRUE(f.tree.quitRequested());
  const auto& lines = f.tree.console().lines();
  // Stops here unless there is exactly one message, as the checks below index lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("audio_buses.yaml: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.messagePart), std::string::npos) << lines[0];
  // Holds even when good entries come before the bad one: NameTwice has a valid Master and SFX,
  // yet neither SFX entry is kept.
  EXPECT_EQ(f.audio->busCount(), 1) << "a faulty layout leaves one master";
}

// Messages count buses from 1, while busIndex counts from 0, so the second entry is 'bus 2' here
// but index 1 there. A parent has to be named earlier in the list, which also rules out cycles.
// NotYaml expects just the file prefix, leaving the parser's own wording open.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayoutTest,
    ::testing::Values(BrokenLayout{"NoList", "buses: Master\n", "'buses' lists the buses"},
                      BrokenLayout{"EmptyList", "buses: []\n", "'buses' lists the buses"},
                      BrokenLayout{"NotYaml", "buses: [{name: Master\n", "audio_buses.yaml: "},
                      BrokenLayout{"BusWithoutName", "buses:\n  - {name: Master}\n  - {parent: Master}\n",
                                   "bus 2: 'name' must name a bus"},
                      BrokenLayout{"NameTwice", "buses:\n  - {name: Master}\n  - {name: SFX}\n  - {name: SFX}\n",
                                   "bus 3 'SFX': is named twice"},
                      BrokenLayout{"UnknownParent", "buses:\n  - {name: Master}\n  - {name: SFX, parent: Music}\n",
                                   "bus 2 'SFX': its parent 'Music' is not a bus named before it"},
                      BrokenLayout{"ParentNamedAfter",
                                   "buses:\n  - {name: Master}\n  - {name: Radio, parent: Music}\n  - {name: Music}\n",
                                   "its parent 'Music' is not a bus named before it"},
                      BrokenLayout{"MasterWithAParent", "buses:\n  - {name: Master, parent: Master}\n",
                                   "the first bus is the master"},
                      BrokenLayout{"LowPassOffTheMaster", "buses:\n  - {name: Master}\n  - {name: SFX, lowPass: 500}\n",
                                   "only the master bus takes a low-pass filter"},
                      BrokenLayout{"LowPassNotAFrequency", "buses:\n  - {name: Master, lowPass: -3}\n",
                                   "a cutoff in Hz above 0"},
                      BrokenLayout{"UnknownKey", "buses:\n  - {name: Master, volume: 3}\n", "unknown key 'volume'"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BusLayoutTest, TheGamesLayoutGivesNamesParentsAndTheMastersFilter) {
  AudioFixture f;
  EXPECT_FALSE(f.tree.quitRequested());
  ASSERT_EQ(f.audio->busCount(), 3);
  EXPECT_EQ(f.audio->busName(0), "Master");
  EXPECT_EQ(f.audio->busIndex("SFX"), 1);
  EXPECT_EQ(f.audio->busIndex("BGM"), 2);
  EXPECT_EQ(f.audio->busIndex("Music"), -1);
  EXPECT_EQ(f.audio->busEffectCount(0), 1);
  // The filter is in place but switched off at the start; its cutoff can be read all the same.
  EXPECT_FALSE(f.audio->busEffectEnabled(0, 0));
  EXPECT_FLOAT_EQ(f.audio->lowPassCutoff(), 3000.0f);
}

TEST(BusLayoutTest, WithoutTheFileOneUnnamedMasterPlaysEverything) {
  AudioFixture f("");
  EXPECT_FALSE(f.tree.quitRequested());
  EXPECT_EQ(f.audio->busCount(), 1);
  EXPECT_EQ(f.audio->busEffectCount(0), 0);
  auto* player = f.add<AudioStreamPlayer>();
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav")));
  // Inside the tree an unknown bus is refused at once, yet the player stays usable and is heard at
  // full level on the master.
  EXPECT_FALSE(player->setBus("SFX"));
  player->play();
  EXPECT_NEAR(rms(f.run(0.25).left, 4800), kToneRms, 0.01);
}

TEST(BusLayoutTest, BusesFeedTheirParentsThroughEveryLevel) {
  AudioFixture f("buses:\n  - {name: Master}\n  - {name: Music}\n  - {name: Radio, parent: Music}\n");
  auto* player = f.add<AudioStreamPlayer>();
  // Two seconds outlast the 0.75 s of both runs, so the silence at the end comes from the mute and
  // not from the tone running out.
  ASSERT_TRUE(player->setStream(f.tone("Audio/tone.wav", {.seconds = 2.0})));
  ASSERT_TRUE(player->setBus("Radio"));
  f.audio->setBusVolumeDb(f.audio->busIndex("Music"), -20.0f);
  player->play();
  // The player is on Radio, but the volume was set on its parent Music: -20 dB is a factor of
  // 10^(-20/20) = 0.1, so the ratio to the full tone shows that Radio passes through Music.
  EXPECT_NEAR(rms(f.run(0.5).left, 4800) / kToneRms, 0.1, 0.01);
  f.audio->setBusMute(f.audio->busIndex("Music"), true);
  EXPECT_EQ(rms(f.run(0.25).left, 4800), 0.0);
}

TEST(BusLayoutTest, ABusNamedBeforeEnteringIsLookedUpOnEntry) {
  AudioFixture f;
  auto known = std::make_unique<AudioStreamPlayer>();
  auto unknown = std::make_unique<AudioStreamPlayer>();
  // Named before it enters the tree, because the message written on entry gives the node's path.
  unknown->setName("Radio");
  EXPECT_TRUE(known->setBus("BGM"));
  EXPECT_TRUE(unknown->setBus("Music"));  // outside the tree there is no server to ask yet
  ASSERT_TRUE(known->setStream(f.tone("Audio/tone.wav", {.seconds = 2.0})));
  ASSERT_TRUE(unknown->setStream("Audio/tone.wav"));
  // Muting BGM makes the lookup audible: a player that had fallen back to the master would still
  // be heard.
  f.audio->setBusMute(f.audio->busIndex("BGM"), true);
  // The tree takes ownership here and known becomes null, so the test goes on with the returned
  // pointer.
  auto* quiet = f.tree.root().addChild(std::move(known));
  auto* loud = f.tree.root().addChild(std::move(unknown));
  const auto& lines = f.tree.console().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/root/Radio: no audio bus 'Music' (buses: Master, SFX, BGM)"), std::string::npos)
      << lines[0];
  dynamic_cast<AudioStreamPlayer*>(quiet)->play();
  EXPECT_EQ(rms(f.run(0.25).left, 4800), 0.0) << "the muted bus holds its player";
  // Leaves the other player as the one sound in the next measurement.
  dynamic_cast<AudioStreamPlayer*>(quiet)->stop();
  dynamic_cast<AudioStreamPlayer*>(loud)->play();
  EXPECT_NEAR(rms(f.run(0.25).left, 4800), kToneRms, 0.01) << "an unknown bus plays on the master";
}

// Two engines with different layouts: each checks scene files against its own buses.
TEST(BusLayoutTest, SceneFilesAreCheckedAgainstTheBusesOfTheirEngine) {
  // Both engines live at the same time, so a bus list shared between them would make one of the
  // two parses below come out wrong.
  AudioFixture withRadio("buses:\n  - {name: Master}\n  - {name: Radio}\n");
  AudioFixture game;
  const char* scene = R"(
root:
  name: Kitchen
  type: Node
  children:
    - {name: HouseRadio, type: AudioStreamPlayer3D, props: {bus: Radio}}
)";
  EXPECT_TRUE(withRadio.scenes.parse(scene, "kitchen.yaml").ok());
  const SceneLoad refused = game.scenes.parse(scene, "kitchen.yaml");
  // The error must name the file, the node and the buses that do exist, so that a scene's author
  // can find and correct the entry.
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("kitchen.yaml"), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find("HouseRadio"), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find("no audio bus 'Radio' (buses: Master, SFX, BGM)"), std::string::npos) << refused.error;
  // The same loader accepts a bus of its own right after refusing one, here on the player type
  // that is not positional.
  EXPECT_TRUE(game.scenes.parse("root: {name: R, type: AudioStreamPlayer, props: {bus: SFX}}\n", "r.yaml").ok());
}

}  // namespace
}  // namespace gloam::testing
