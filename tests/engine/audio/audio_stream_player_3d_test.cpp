// The positional player heard from the current camera: distance, largest volume, largest audible
// distance and panning.
#include "gloam/audio/audio_stream_player_3d.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "gloam/scene/camera3d.h"

namespace gloam::testing {
namespace {

// Places a positional player and a camera in a scene, plays a tone and compares the level in each
// ear with the tone's own RMS. Panning tests compare the ears with each other, while distance
// tests check both against a computed ratio. PositionalFixture supplies the current camera and a
// loaded player, so a test only has to set properties, call play() and then ears(). The remaining
// tests build the player from scene text and check which properties are accepted or refused.
constexpr double kToneRms = 0.5 / std::numbers::sqrt2;

struct PositionalFixture : AudioFixture {
  PositionalFixture() {
    camera = add<Camera3D>();
    camera->setCurrent(true);
    player = add<AudioStreamPlayer3D>();
    // EXPECT rather than ASSERT, because a failing ASSERT returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(player->setStream(tone("Audio/tone.wav", {.seconds = 3.0})));
  }
  /// RMS of each ear over the tone's RMS, after `seconds` of playing.
  std::pair<double, double> ears(double seconds = 0.25) {
    // Each call advances the game and measures only the newly produced audio, so it can be called
    // again after moving something. The first 2400 frames (0.05 s) are skipped to let gains
    // settle; at the default 0.25 s, 9600 remain.
    const Channels out = run(seconds);
    return {rms(out.left, 2400) / kToneRms, rms(out.right, 2400) / kToneRms};
  }
  Camera3D* camera = nullptr;
  AudioStreamPlayer3D* player = nullptr;
};

enum class Heard { Silent, Left, Right, Centre };

struct PanCase {
  const char* name;
  Vec3 source;
  float cameraYaw;  // degrees about +Y; 0 looks down -Z
  // 0 means no limit: the rows with 0 place the source 5 units away and still expect to hear it.
  float maxDistance;
  Heard expected;
};

class PanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanTest, SourceIsHeardFromTheCamerasSide) {
  const PanCase& c = GetParam();
  PositionalFixture f;
  f.camera->setRotation({0.0f, c.cameraYaw, 0.0f});
  f.player->setPosition(c.source);
  f.player->maxDistance = c.maxDistance;
  f.player->play();
  const auto [left, right] = f.ears();
  switch (c.expected) {
    // Exact zeros: beyond the largest distance the source is cut off completely, not just made
    // faint.
    case Heard::Silent:
      EXPECT_EQ(left, 0.0);
      EXPECT_EQ(right, 0.0);
      break;
    // Twice the level is about 6 dB between the ears, enough to prove the side without fixing the
    // exact panning curve.
    case Heard::Left:
      EXPECT_GT(left, 2.0 * right);
      break;
    case Heard::Right:
      EXPECT_GT(right, 2.0 * left);
      break;
    case Heard::Centre:
      // Without this check two silent ears would also pass as centred.
      EXPECT_GT(left, 0.0);
      EXPECT_NEAR(left, right, 1e-3);
      break;
  }
}

// A positive yaw turns the camera to its left. After 90 degrees it looks down -X and its right
// points down -Z, so a source at (0, 0, -5) moves from straight ahead to the right ear.
INSTANTIATE_TEST_SUITE_P(
    Panning, PanTest,
    ::testing::Values(PanCase{"RightOfTheCamera", {5, 0, 0}, 0.0f, 0.0f, Heard::Right},
                      PanCase{"LeftOfTheCamera", {-5, 0, 0}, 0.0f, 0.0f, Heard::Left},
                      PanCase{"TurningAroundSwapsTheEars", {5, 0, 0}, 180.0f, 0.0f, Heard::Left},
                      PanCase{"AheadAfterAQuarterTurnIsRight", {0, 0, -5}, 90.0f, 0.0f, Heard::Right},
                      PanCase{"StraightAheadIsCentred", {0, 0, -5}, 0.0f, 0.0f, Heard::Centre},
                      PanCase{"BeyondLargestDistanceIsSilent", {0, 0, -30}, 0.0f, 20.0f, Heard::Silent},
                      PanCase{"InsideLargestDistanceIsHeard", {0, 0, -15}, 0.0f, 20.0f, Heard::Centre}),
    [](const auto& p) { return std::string(p.param.name); });

// The ratio follows unitSize / distance times 10^(volumeDb / 20), held at or below 10^(maxDb /
// 20).
struct DistanceCase {
  const char* name;
  float unitSize;
  float distance;
  float volumeDb;
  float maxDb;
  double expectedRatio;  // each ear, over the tone's own level
};

class DistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTest, InverseDistanceCappedAtTheLargestVolume) {
  const DistanceCase& c = GetParam();
  PositionalFixture f;
  f.player->unitSize = c.unitSize;
  f.player->maxDb = c.maxDb;
  f.player->setVolumeDb(c.volumeDb);
  // Straight ahead of the unturned camera, so panning favours neither ear and each one carries the
  // full expected ratio.
  f.player->setPosition({0.0f, 0.0f, -c.distance});
  f.player->play();
  const auto [left, right] = f.ears();
  EXPECT_NEAR(left, c.expectedRatio, 0.005 + 0.01 * c.expectedRatio);
  EXPECT_NEAR(right, c.expectedRatio, 0.005 + 0.01 * c.expectedRatio);
}

// Two rows depend on where the cap is applied. NearIsCapped would be 2 / 0.5 = 4 times as loud
// without it and is held at 1.0. CapAppliesToTheSum has +6 dB from distance and -3 dB of volume,
// +3 in all, capped to -6 dB, or 0.501; capping the distance part before adding the volume would
// give -9 dB, about 0.355.
INSTANTIATE_TEST_SUITE_P(Distances, DistanceTest,
                         ::testing::Values(DistanceCase{"AtUnitSizeItsOwnVolume", 2.0f, 2.0f, 0.0f, 3.0f, 1.0},
                                           DistanceCase{"TwiceAsFarHalfAsLoud", 2.0f, 4.0f, 0.0f, 3.0f, 0.5},
                                           DistanceCase{"FourTimesAsFarAQuarter", 2.0f, 8.0f, 0.0f, 3.0f, 0.25},
                                           DistanceCase{"VolumeAddsToTheAttenuation", 2.0f, 4.0f, -14.0f, 3.0f, 0.1},
                                           DistanceCase{"NearIsCappedAtLargestVolume", 2.0f, 0.5f, 0.0f, 0.0f, 1.0},
                                           DistanceCase{"CapAppliesToTheSum", 2.0f, 1.0f, -3.0f, -6.0f, 0.501}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioStreamPlayer3DTest, TurningTheCameraWhilePlayingMovesTheSound) {
  PositionalFixture f;
  f.player->setPosition({5.0f, 0.0f, 0.0f});
  f.player->play();
  // Neither const nor a reference, so that std::tie can assign the second measurement to the same
  // two names.
  auto [left, right] = f.ears();
  EXPECT_GT(right, 2.0 * left);
  f.camera->setRotation({0.0f, 180.0f, 0.0f});
  std::tie(left, right) = f.ears();
  EXPECT_GT(left, 2.0 * right);
}

TEST(AudioStreamPlayer3DTest, NoCurrentCameraNoOneHears) {
  PositionalFixture f;
  f.camera->setCurrent(false);
  f.player->setPosition({0.0f, 0.0f, -1.0f});
  f.player->play();
  const auto [left, right] = f.ears();
  // RMS values are not negative, so the sum is 0 only if both ears are silent.
  EXPECT_EQ(left + right, 0.0);
  EXPECT_TRUE(f.player->playing());  // silent, but the play goes on
  EXPECT_GT(f.player->getPlaybackPosition(), 0.2);
}

TEST(AudioStreamPlayer3DTest, SceneFileSetsAndChecksItsProperties) {
  AudioFixture f;
  // Writes the sound file that the scene text names, so the stream can be found.
  f.tone("Audio/tone.wav", {.seconds = 2.0});
  const char* good = R"(
root:
  name: Radio
  type: AudioStreamPlayer3D
  props: {stream: Audio/tone.wav, bus: SFX, volumeDb: -6, pitchScale: 1.5, unitSize: 4, maxDb: 0,
          maxDistance: 20, loop: true, autoplay: true}
)";
  const SceneLoad load = f.scenes.parse(good, "radio.yaml");
  ASSERT_TRUE(load.ok()) << load.error;
  std::string error;
  std::unique_ptr<Node> node = f.scenes.instance(*load.scene, error);
  ASSERT_NE(node, nullptr) << error;
  // The raw pointer stays valid after the node is moved into the tree: moving a unique_ptr hands
  // over ownership and leaves the object where it is.
  auto* radio = dynamic_cast<AudioStreamPlayer3D*>(node.get());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->bus(), "SFX");
  EXPECT_FLOAT_EQ(radio->pitchScale(), 1.5f);
  EXPECT_FLOAT_EQ(radio->unitSize, 4.0f);
  EXPECT_FLOAT_EQ(radio->maxDistance, 20.0f);
  EXPECT_TRUE(radio->loop());
  // Entering the tree is what sets autoplay going; nothing here calls play().
  f.tree.root().addChild(std::move(node));
  f.run(0.5);
  EXPECT_TRUE(radio->playing());
  // Half a second at pitch 1.5 covers 0.75 s of the sound, well inside its 2 s, so the loop has
  // not wrapped.
  EXPECT_NEAR(radio->getPlaybackPosition(), 0.75, 1e-3);  // autoplay at pitch 1.5
}

struct BadProperty {
  const char* props;
  const char* reason;
};

class BadPropertyTest : public ::testing::TestWithParam<BadProperty> {};

// The error must name the file, the property and the reason, so that someone editing a scene can
// find the mistake from the message alone.
TEST_P(BadPropertyTest, SceneLoadRefusesItNamingThePropertyAndWhy) {
  AudioFixture f;
  const std::string text =
      std::string("root:\n  name: Radio\n  type: AudioStreamPlayer3D\n  props: {") + GetParam().props + "}\n";
  const SceneLoad load = f.scenes.parse(text, "radio.yaml");
  ASSERT_FALSE(load.ok());
  // Takes the characters before the colon, so "unitSize: 0" gives "unitSize". Each props string
  // therefore needs a colon: without one the length would be npos and the constructor would throw.
  const std::string property(GetParam().props, std::string_view(GetParam().props).find(':'));
  EXPECT_NE(load.error.find("radio.yaml"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find(property), std::string::npos) << load.error;
  EXPECT_NE(load.error.find(GetParam().reason), std::string::npos) << load.error;
}

// No name generator is passed, so these tests are numbered from 0 in the order of the rows. The
// test writes no sound files; the stream rows are refused for their names.
INSTANTIATE_TEST_SUITE_P(Refused, BadPropertyTest,
                         ::testing::Values(BadProperty{"bus: Music", "no audio bus 'Music'"},
                                           BadProperty{"unitSize: 0", "above 0"},
                                           BadProperty{"pitchScale: -1", "above 0"},
                                           BadProperty{"maxDistance: -5", "0 or more"},
                                           BadProperty{"stream: ../secret.ogg", "inside the resource root"},
                                           BadProperty{"stream: Audio/notes.txt", "not an .ogg"},
                                           BadProperty{"streamLength: 3", "read-only"}));

}  // namespace
}  // namespace gloam::testing
