/*
 * Plays small YAML animations on a fixture tree and checks which method keys fire, where the head
 * stands and what property tracks write. Method calls land in a recorder whose history is one
 * string, so a single comparison covers order, repeats and omissions. Most tests load, start
 * playback and then step frames by hand, which makes time exact and repeatable. The property table
 * seeks instead and reads the value straight back. Later tests compare two ways of sampling bit by
 * bit and check how track paths find their nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "animation_fixture.h"

namespace gloam::testing {
namespace {

// Keys at the first moment, the middle and the last moment, each recording its own word.
constexpr std::string_view kSwing = R"(
- name: swing
  length: 1.0
  tracks:
    - method: Recorder
      keys:
        - {time: 0.0, method: recordText, args: [first]}
        - {time: 0.5, method: recordText, args: [middle]}
        - {time: 1.0, method: recordText, args: [last]}
)";

struct MethodKeyCase {
  const char* name;
  bool backwards;
  double speedScale;
  double delta;    // seconds per frame
  double seconds;  // how long to run
  // The recorder's words in firing order; a space follows each word, the last one too.
  const char* expected;
};

void PrintTo(const MethodKeyCase& c, std::ostream* os) { *os << c.name; }

class MethodKeys : public ::testing::TestWithParam<MethodKeyCase> {};

// Runs one row from start to finish. Comparing the whole history catches a key that fires twice as
// well as one that is skipped.
TEST_P(MethodKeys, FireOnceEachWhenCrossed) {
  const MethodKeyCase& c = GetParam();
  AnimationFixture f;
  f.animations(kSwing);
  f.player->speedScale = c.speedScale;
  if (c.backwards)
    f.player->playBackwards("swing");
  else
    f.player->play("swing");
  // The frame count is rounded: 2.0 s at 0.3 s gives 7 frames, and 5.0 s at 5.0 s gives a single
  // one. Each row must run long enough to pass the end, since the player is expected to have
  // stopped.
  f.run(c.seconds, c.delta);
  EXPECT_EQ(f.recorder->history, c.expected);
  EXPECT_FALSE(f.player->isPlaying());
}

// The frame lengths are picked for how they meet the keys at 0, 0.5 and 1. Steps of 0.25 s land
// exactly on 0.5 and 1, where a key could be counted in two neighbouring ticks or in neither.
// Steps of 0.3 s jump over them, from 0.3 to 0.6 and from 0.9 to 1.2. One 5 s step covers all
// three keys, which must still fire in the direction of travel.
INSTANTIATE_TEST_SUITE_P(
    Playback, MethodKeys,
    ::testing::Values(MethodKeyCase{"forward", false, 1.0, 1.0 / 60, 2.0, "first middle last "},
                      MethodKeyCase{"backward", true, 1.0, 1.0 / 60, 2.0, "last middle first "},
                      MethodKeyCase{"tripleSpeed", false, 3.0, 1.0 / 60, 1.0, "first middle last "},
                      MethodKeyCase{"tripleSpeedBackward", true, 3.0, 1.0 / 60, 1.0, "last middle first "},
                      MethodKeyCase{"oneLongTick", false, 1.0, 5.0, 5.0, "first middle last "},
                      MethodKeyCase{"oneLongTickBackward", true, 1.0, 5.0, 5.0, "last middle first "},
                      MethodKeyCase{"ticksLandingOnKeys", false, 1.0, 0.25, 2.0, "first middle last "},
                      MethodKeyCase{"slowFrames", false, 1.0, 0.3, 2.0, "first middle last "}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MethodKeysTurning, FireAgainWhenTheHeadComesBack) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->play("swing");
  f.run(0.75);                       // first, middle
  // Turning must not restart from the end: that would fire 'last' first, though the head has only
  // reached 0.75.
  f.player->playBackwards("swing");  // turns round where it is
  f.run(1.0);                        // middle, first
  EXPECT_EQ(f.recorder->history, "first middle middle first ");
}

TEST(MethodKeysLooping, FireEveryLap) {
  AnimationFixture f;
  f.animations(R"(
- name: lap
  length: 1.0
  loop: linear
  tracks:
    - method: Recorder
      keys: [{time: 0.0, method: recordText, args: [a]}, {time: 0.5, method: recordText, args: [b]}]
)");
  f.player->play("lap");
  // In 2.25 s the head passes a at 0, 1 and 2 s and b at 0.5 and 1.5 s; the next b would come at
  // 2.5 s.
  f.run(2.25);
  EXPECT_EQ(f.recorder->history, "a b a b a ");
  EXPECT_TRUE(f.player->isPlaying());
}

TEST(MethodKeysSeek, AJumpCrossesNoKeys) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->play("swing");
  // No frame has run yet, so the key at 0 is still unfired, and the jump must drop it along with
  // the one at 0.5. The run then reaches the end and fires 'last' alone.
  f.player->seek(0.75);
  f.run(0.5);
  EXPECT_EQ(f.recorder->history, "last ");
}

constexpr std::string_view kTwoParts = R"(
- name: a
  length: 0.5
  tracks: [{method: Recorder, keys: [{time: 0.5, method: recordText, args: [endA]}]}]
- name: b
  length: 0.5
  tracks:
    - method: Recorder
      keys: [{time: 0.0, method: recordText, args: [startB]}, {time: 0.5, method: recordText, args: [endB]}]
)";

TEST(Queue, TheQueuedAnimationFollowsWithTheLeftoverTime) {
  AnimationFixture f;
  f.animations(kTwoParts);
  std::vector<std::string> finished;
  f.player->animationFinished.connect(f.recorder, [&](const std::string& n) { finished.push_back(n); });
  f.player->play("a");
  f.player->queue("b");
  // One 0.6 s step uses up the 0.5 s of a and carries the remaining 0.1 s into b. That crosses the
  // end key of a and the start key of b within the same frame.
  f.step(1, 0.6);
  EXPECT_EQ(f.player->currentAnimation(), "b");
  EXPECT_NEAR(f.player->currentAnimationPosition(), 0.1, 1e-9);
  EXPECT_EQ(f.recorder->history, "endA startB ");
  // From 0.1 another 0.6 s passes the end of b at 0.5, and with the queue empty the player stops.
  f.step(1, 0.6);
  EXPECT_EQ(f.recorder->history, "endA startB endB ");
  EXPECT_EQ(finished, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(f.player->isPlaying());
}

TEST(Queue, ANewPlayClearsIt) {
  AnimationFixture f;
  f.animations(kTwoParts);
  f.player->play("a");
  f.player->queue("b");
  // Replaces a before any frame has run, so endA stays silent. Had the queue survived, b would
  // play a second time and its two words would appear twice.
  f.player->play("b");
  f.run(2.0);
  EXPECT_EQ(f.recorder->history, "startB endB ");
}

struct SpeedCase {
  const char* name;
  double speedScale;
  bool backwards;
  bool playing;
  double expected;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class PlayingSpeed : public ::testing::TestWithParam<SpeedCase> {};

// The sign carries the direction: a scale of 3 played backwards reads -3. Once the animation has
// ended the speed reads 0, whatever the scale.
TEST_P(PlayingSpeed, IsTheScaleTimesThePlaySpeed) {
  const SpeedCase& c = GetParam();
  AnimationFixture f;
  f.animations(kSwing);
  f.player->speedScale = c.speedScale;
  if (c.backwards)
    f.player->playBackwards("swing");
  else
    f.player->play("swing");
  // Two seconds take the 1 s animation past its end.
  if (!c.playing) f.run(2.0);
  EXPECT_DOUBLE_EQ(f.player->getPlayingSpeed(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Playback, PlayingSpeed,
                         ::testing::Values(SpeedCase{"forward", 1.0, false, true, 1.0},
                                           SpeedCase{"backward", 1.0, true, true, -1.0},
                                           SpeedCase{"burstForward", 3.0, false, true, 3.0},
                                           SpeedCase{"burstBackward", 3.0, true, true, -3.0},
                                           SpeedCase{"ended", 1.0, false, false, 0.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Playback, BackwardsStartsAtTheEndAndEndsAtZero) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->playBackwards("swing");
  // The head stands at the end as soon as playback starts, before any frame has run.
  EXPECT_DOUBLE_EQ(f.player->currentAnimationPosition(), 1.0);
  f.run(2.0);
  EXPECT_DOUBLE_EQ(f.player->currentAnimationPosition(), 0.0);
  // The name stays readable after the animation has ended.
  EXPECT_EQ(f.player->currentAnimation(), "swing");
}

TEST(Playback, PauseHoldsTheHeadAndPlayResumes) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->play("swing");
  f.run(0.25);
  f.player->pause();
  f.run(1.0);
  EXPECT_NEAR(f.player->currentAnimationPosition(), 0.25, 1e-9);
  // Playing the paused animation again goes on from 0.25. A restart would record 'first' a second
  // time.
  f.player->play("swing");
  f.run(1.0);
  EXPECT_EQ(f.recorder->history, "first middle last ");
}

TEST(Playback, StandsStillWhileTheTreeIsPaused) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->play("swing");
  f.tree.setPaused(true);
  f.run(1.0);
  // Even the key at time 0 waits, since it fires when the head advances and not inside play().
  EXPECT_EQ(f.recorder->history, "");
  // The tree stays paused; the player's own mode is what lets it advance now.
  f.player->setProcessMode(ProcessMode::Always);
  f.run(1.0);
  EXPECT_EQ(f.recorder->history, "first middle last ");
}

TEST(Playback, PhysicsPlayersAdvancePerTick) {
  AnimationFixture f;
  f.animations(kSwing);
  f.player->processInPhysics = true;
  f.player->play("swing");
  f.run(0.5);  // 30 frames, one tick each: half way
  EXPECT_NEAR(f.player->currentAnimationPosition(), 0.5, 1e-6);
}

// A key's call may start another animation on the same player (a door that shuts as soon as it
// has opened): the new animation plays from its start and the old one's later keys stay silent.
class Chainer : public Node {
  GLOAM_CLASS(Chainer, Node)

 public:
  // Set by the test and not owned here.
  AnimationPlayer* player = nullptr;
  void shut() { player->playBackwards("shut"); }
};

// A key finds its method by the registered name, so the string "shut" has to match the 'method:
// shut' entry in the YAML below.
const ClassInfo& Chainer::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<Chainer>("Chainer", &Node::staticClassInfo()).method("shut", &Chainer::shut).build();
  return info;
}

// Both tracks of 'open' have a key at 1.0, and the Chainer track comes first. Its call switches to
// 'shut' in the middle of that tick, so 'opened' must not be recorded. 'shut' runs backwards,
// which is why its key at 1.0 fires before the one at 0.
TEST(Playback, AKeyMayStartAnotherAnimation) {
  AnimationFixture f;
  auto* chainer = f.scene->add<Chainer>();
  chainer->setName("Chainer");
  chainer->player = f.player;
  f.animations(R"(
- name: open
  length: 1.0
  tracks:
    - method: Chainer
      keys: [{time: 1.0, method: shut}]
    - method: Recorder
      keys: [{time: 1.0, method: recordText, args: [opened]}]
- name: shut
  length: 1.0
  tracks:
    - method: Recorder
      keys: [{time: 0.0, method: recordText, args: [shutEnd]}, {time: 1.0, method: recordText, args: [shutStart]}]
)");
  f.player->play("open");
  f.run(3.0);
  EXPECT_EQ(f.recorder->history, "shutStart shutEnd ");
  EXPECT_EQ(f.player->currentAnimation(), "shut");
}

struct TrackCase {
  const char* name;
  // Spliced into an animation of 2 s, so the key times and 'at' must lie between 0 and 2.
  const char* track;  // YAML of one property track
  double at;          // seconds
  const char* property;
  Variant expected;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class PropertyTracks : public ::testing::TestWithParam<TrackCase> {};

TEST_P(PropertyTracks, WriteTheValueOfTheMoment) {
  const TrackCase& c = GetParam();
  AnimationFixture f;
  f.animations(std::string("[{name: t, length: 2.0, tracks: [") + c.track + "]}]");
  f.player->play("t");
  // No frame is stepped after this, so seek itself has to write the track's value.
  f.player->seek(c.at);
  Variant value;
  ASSERT_TRUE(getProperty(*f.gadget, c.property, value));
  EXPECT_EQ(value, c.expected) << "at " << c.at << " s";
}

// In realLinear 0.5 s is a quarter of the way from 0 to 8, hence 2. A stepped value changes
// exactly at its key: the text is already b at 1.0, while the whole number is still 1 at 0.9.
// 'nearest' holds the earlier key, even at 1.5 s where the key at 2 s is closer. A key's own
// interp governs the stretch leading up to it, so energy stays 0 at 0.5 instead of blending to 2.
// Three numbers given to a colour leave alpha at 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PropertyTracks,
    ::testing::Values(
        TrackCase{"realLinear", "{path: 'Gadget:energy', keys: [{time: 0, value: 0}, {time: 2, value: 8}]}", 0.5,
                  "energy", 2.0},
        TrackCase{"wholeNumbersStep", "{path: 'Gadget:count', keys: [{time: 0, value: 1}, {time: 1, value: 5}]}", 0.9,
                  "count", 1},
        TrackCase{"textsStep", "{path: 'Gadget:text', keys: [{time: 0, value: a}, {time: 1, value: b}]}", 1.0, "text",
                  "b"},
        TrackCase{"boolsStep", "{path: 'Gadget:visible', keys: [{time: 0, value: true}, {time: 1, value: false}]}",
                  0.99, "visible", true},
        TrackCase{"positionLinear",
                  "{path: 'Gadget:position', keys: [{time: 0, value: [0, 0, 0]}, {time: 2, value: [2, 4, -6]}]}", 1.0,
                  "position", Vec3(1, 2, -3)},
        TrackCase{"rotationNearest",
                  "{path: 'Gadget:rotation', interp: nearest, keys: [{time: 0, value: [0, 0, 0]}, {time: 2, value: [0, "
                  "90, 0]}]}",
                  1.5, "rotation", Vec3(0, 0, 0)},
        TrackCase{"colourFromThreeNumbers",
                  "{path: 'Gadget:modulate', keys: [{time: 0, value: [0, 0, 0]}, {time: 2, value: [1, 1, 1]}]}", 1.0,
                  "modulate", Color{0.5f, 0.5f, 0.5f, 1.0f}},
        TrackCase{"colourWithAlpha",
                  "{path: 'Gadget:modulate', keys: [{time: 0, value: [1, 1, 1, 0]}, {time: 2, value: [1, 1, 1, 1]}]}",
                  0.5, "modulate", Color{1, 1, 1, 0.25f}},
        TrackCase{"vector2", "{path: 'Gadget:offset', keys: [{time: 0, value: [0, 0]}, {time: 2, value: [4, 2]}]}", 1.0,
                  "offset", Vec2(2, 1)},
        TrackCase{"beforeTheFirstKey", "{path: 'Gadget:energy', keys: [{time: 1, value: 3}, {time: 2, value: 5}]}", 0.5,
                  "energy", 3.0},
        TrackCase{"afterTheLastKey", "{path: 'Gadget:energy', keys: [{time: 0, value: 3}, {time: 1, value: 5}]}", 1.5,
                  "energy", 5.0},
        TrackCase{"keyInterpSaysHowToArrive",
                  "{path: 'Gadget:energy', keys: [{time: 0, value: 0}, {time: 1, value: 4, interp: nearest}, {time: 2, "
                  "value: 8}]}",
                  0.5, "energy", 0.0},
        TrackCase{"cubicThroughKeys",
                  "{path: 'Gadget:energy', interp: cubic, keys: [{time: 0, value: 0}, {time: 0.5, value: 1}, {time: 1, "
                  "value: 2}, {time: 1.5, value: 3}]}",
                  0.75, "energy", 1.5}),
    [](const auto& param) { return std::string(param.param.name); });

// A vector's or colour's lanes, to compare to the bit.
Color lanesOf(const Variant& v) {
  // Lanes the type lacks are set to zero, so comparing whole Colors cannot trip over leftover
  // values.
  switch (v.type()) {
    case Variant::Type::Vector2:
      return {v.asVec2().x, v.asVec2().y, 0.0f, 0.0f};
    case Variant::Type::Vector3:
      return {v.asVec3().x, v.asVec3().y, v.asVec3().z, 0.0f};
    default:
      return v.asColor();
  }
}

TEST(PropertyTracks, KeysHoldingOneValueGiveItAsTheBlendsWould) {
  // 'Gadget' has only keys of one value; 'Twin' has the same keys and a different last one far
  // on, so it is sampled the general way. Until the second key both must write the same bits,
  // a -0 lane included.
  struct Case {
    const char* name;
    const char* property;
    const char* interp;
    const char* value;
  };
  // Values such as 0.3 have no exact binary form, so a blend of two equal keys can round to a
  // neighbouring float. The -0.0 rows catch a blend that turns the sign positive.
  const Case cases[] = {
      {"turnLinear", "rotation", "linear", "[10, -20.5, 0.3]"},
      {"turnCubic", "rotation", "cubic", "[10, -20.5, 0.3]"},
      {"negativeZeroCubic", "rotation", "cubic", "[-0.0, 1, 0]"},
      {"negativeZeroLinear", "position", "linear", "[0, -0.0, 2]"},
      {"colourCubic", "modulate", "cubic", "[0.2, 0.4, 0.6, 0.8]"},
      {"offsetCubic", "offset", "cubic", "[1.25, -3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationFixture f;
    auto* twin = f.scene->add<Gadget>();
    twin->setName("Twin");
    const std::string v = c.value;
    const std::string keys = "{time: 0, value: " + v + "}, {time: 1, value: " + v + "}, {time: 2, value: " + v + "}";
    // The last key needs as many numbers as the others, or the track would mix kinds and be
    // refused at load.
    const std::string far = std::string(c.property) == "modulate" ? "[1, 1, 1, 1]"
                            : std::string(c.property) == "offset" ? "[5, 5]"
                                                                  : "[5, 5, 5]";
    f.animations("[{name: hold, length: 3, tracks: [{path: 'Gadget:" + std::string(c.property) +
                 "', interp: " + c.interp + ", keys: [" + keys + "]}, {path: 'Twin:" + c.property +
                 "', interp: " + c.interp + ", keys: [" + keys + ", {time: 3, value: " + far + "}]}]}]");
    f.player->play("hold");
    // The frames must end before the second key at 1 s, because the twin's differing last key may
    // shape a cubic blend beyond it.
    for (int frame = 0; frame < 50; ++frame) {
      f.step();
      Variant still, general;
      ASSERT_TRUE(getProperty(*f.gadget, c.property, still));
      ASSERT_TRUE(getProperty(*twin, c.property, general));
      const Color a = lanesOf(still), b = lanesOf(general);
      // Compares bytes because == treats -0.0 and 0.0 as equal.
      ASSERT_EQ(std::memcmp(&a, &b, sizeof(Color)), 0)
          << "frame " << frame << ": " << a.r << " " << a.g << " " << a.b << " " << a.a << " vs " << b.r << " " << b.g
          << " " << b.b << " " << b.a;
    }
  }
}

TEST(PropertyTracksPaths, StartFromThePlayersParentByDefault) {
  AnimationFixture f;
  // The player's parent is Scene, so the path is written from there: Gadget, then the Hinge below
  // it.
  auto* nested = f.gadget->add<Node3D>("Hinge");
  f.animations(
      "[{name: t, length: 1, tracks: [{path: 'Gadget/Hinge:rotation', keys: [{time: 0, value: [0, 0, 0]}, {time: 1, "
      "value: [0, 90, 0]}]}]}]");
  f.player->play("t");
  f.run(2.0);
  EXPECT_EQ(nested->rotation(), Vec3(0, 90, 0));
}

TEST(PropertyTracksPaths, AMissingNodeIsReportedAndTheRestPlays) {
  AnimationFixture f;
  // Silences the report this test provokes; it is still collected in lines(), which is searched
  // below.
  f.tree.console().setEcho(false);
  f.animations(R"([{name: t, length: 1, tracks: [
      {path: 'Nowhere:position', keys: [{time: 0, value: [1, 1, 1]}]},
      {path: 'Gadget:energy', keys: [{time: 0, value: 7}]}]}])");
  // The load has already succeeded, so a path to a missing node is no fault in the data; it is
  // reported later, once the animation is used. The broken track comes first in the list, which
  // shows that the tracks after it still get written.
  f.player->play("t");
  f.run(0.1);
  EXPECT_EQ(f.gadget->energy, 7.0);
  bool reported = false;
  for (const auto& line : f.tree.console().lines()) reported |= line.find("Nowhere") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace gloam::testing
