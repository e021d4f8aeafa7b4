/*
 * Steps an AnimationTree by hand through known spans of time and checks three things: how it
 * cross-fades states, how it lays one-shots over them, and how it shares the pose with its player.
 * In idle, walk and run the gadget's energy is 10, 30 and 50, so one number shows how the weights
 * mixed. Method keys write to the recorder's history, which shows which animations were allowed to
 * call. Each test builds its own fixture, makes its requests, lets time pass and then reads
 * weights, pose or history.
 */
#include "gloam/animation/animation_tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animation_fixture.h"

namespace gloam::testing {
namespace {

// The gadget's energy tells the states apart; its count is moved by the one-shot alone.
constexpr std::string_view kCharacter = R"(
- name: idle
  length: 1
  loop: linear
  tracks: [{path: 'Gadget:energy', keys: [{time: 0, value: 10}, {time: 1, value: 10}]}]
- name: walk
  length: 1
  loop: linear
  tracks:
    - path: 'Gadget:energy'
      keys: [{time: 0, value: 30}, {time: 1, value: 30}]
    - method: Recorder
      keys: [{time: 0.5, method: recordText, args: [step]}]
- name: run
  length: 1
  loop: linear
  tracks: [{path: 'Gadget:energy', keys: [{time: 0, value: 50}]}]
- name: stab
  length: 0.5
  tracks:
    - path: 'Gadget:modulate'
      keys: [{time: 0, value: [1, 0, 0, 1]}, {time: 0.5, value: [1, 0, 0, 1]}]
    - method: Recorder
      keys: [{time: 0.4, method: recordText, args: [stab]}]
)";

// Activation comes last, once the states and one-shots are in place. The checks are EXPECT because
// gtest's ASSERT macros do not compile in a constructor.
struct CharacterFixture : AnimationFixture {
  CharacterFixture() {
    animations(kCharacter);
    machine = player->add<AnimationTree>();
    machine->setName("AnimationTree");
    StateMachineSetup setup;
    setup.name = "CurrentState";
    setup.start = "Idle";
    // The weights expected below rest on these 0.2 s: a fade 0.05 s old gives the new state 0.05 /
    // 0.2 = 0.25.
    setup.crossFade = 0.2;
    setup.states = {{"Idle", "idle"}, {"Walk", "walk"}, {"Run", "run"}};
    std::string error;
    EXPECT_TRUE(machine->setStateMachine(setup, error)) << error;
    // The two numbers are the fade in and the fade out in seconds; at zero the one-shot has full
    // weight from start to end.
    EXPECT_TRUE(machine->setOneShots({{"StartStab", "stab", 0.0, 0.0}}, error)) << error;
    machine->setActive(true);
  }
  AnimationTree* machine;
};

// One moment of a fade from Idle to Walk. The energy is 10 * (1 - w) + 30 * w, so a walk weight of
// 0.25 gives 7.5 + 7.5 = 15.
struct FadeCase {
  double after;  // seconds since the request
  double walkWeight;
  double energy;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case is printed as raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.after << " s"; }

class CrossFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(CrossFade, BlendsTheStatesByWeight) {
  const FadeCase& c = GetParam();
  CharacterFixture f;
  f.step(1, 0.5);
  f.machine->requestTransition("CurrentState", "Walk");
  // The state's name changes with the request itself, while its weight is still 0.
  EXPECT_EQ(f.machine->currentState("CurrentState"), "Walk");
  if (c.after > 0) f.step(1, c.after);
  EXPECT_NEAR(f.machine->stateWeight("Walk"), c.walkWeight, 1e-9);
  EXPECT_NEAR(f.machine->stateWeight("Idle"), 1.0 - c.walkWeight, 1e-9);
  // In the row with no time after the request no frame has written a blended pose, so its energy
  // is not compared.
  if (c.after > 0) {
    EXPECT_NEAR(f.gadget->energy, c.energy, 1e-6);
  }
}

// The rows at 0.2 and 1.0 s check that the weight reaches 1 at the end of the fade and stays
// there.
INSTANTIATE_TEST_SUITE_P(Transitions, CrossFade,
                         ::testing::Values(FadeCase{0.0, 0.0, 10.0}, FadeCase{0.05, 0.25, 15.0},
                                           FadeCase{0.1, 0.5, 20.0}, FadeCase{0.15, 0.75, 25.0},
                                           FadeCase{0.2, 1.0, 30.0}, FadeCase{1.0, 1.0, 30.0}));

TEST(States, AStateAtFullWeightWritesExactlyWhatItsAnimationGives) {
  // The same animation straight from a second player on a twin: the tree's blend of one state
  // must not move a bit, for vectors, colours and reals, cubic and linear.
  constexpr std::string_view kSway = R"(
- name: sway
  length: 2
  loop: linear
  tracks:
    - {path: 'Gadget:rotation', interp: cubic, keys: [{time: 0, value: [0, 0, 0]}, {time: 0.3, value: [12.5, -3, 0.1]},
       {time: 0.9, value: [-7, 40, 2]}, {time: 1.4, value: [3, 3, 3]}, {time: 2, value: [0, 0, 0]}]}
    - {path: 'Gadget:position', keys: [{time: 0, value: [0, 1, 0]}, {time: 1.1, value: [0.3, 1.7, -2]}, {time: 2, value: [0, 1, 0]}]}
    - {path: 'Gadget:modulate', interp: cubic, keys: [{time: 0, value: [1, 0.5, 0.25, 1]}, {time: 1, value: [0.1, 0.9, 0.3, 0.5]}, {time: 2, value: [1, 0.5, 0.25, 1]}]}
    - {path: 'Gadget:energy', interp: cubic, keys: [{time: 0, value: 1}, {time: 0.7, value: 4.25}, {time: 2, value: 1}]}
)";
  AnimationFixture f;
  f.animations(kSway);
  auto* machine = f.player->add<AnimationTree>();
  StateMachineSetup setup;
  setup.name = "CurrentState";
  setup.start = "Sway";
  // With a single state and no request there is never a fade, so Sway keeps its full weight
  // throughout.
  setup.states = {{"Sway", "sway"}};
  std::string error;
  ASSERT_TRUE(machine->setStateMachine(setup, error)) << error;
  machine->setActive(true);
  auto* other = f.add<Node3D>("Other");
  auto* twin = other->add<Gadget>();
  // The tracks find their target by the name Gadget, so the twin needs the same name under a
  // parent of its own.
  twin->setName("Gadget");
  auto* direct = other->add<AnimationPlayer>();
  ASSERT_TRUE(direct->setAnimationData(yaml(kSway), error)) << error;
  direct->play("sway");
  // Energy is narrowed to fit the float vector, which could hide a small difference; the loop
  // therefore compares it once more in its own type.
  const auto bits = [](const Gadget& g) {
    const Vec3 r = g.rotation(), p = g.position();
    const Color c = g.modulate;
    return std::vector<float>{r.x, r.y, r.z, p.x, p.y, p.z, c.r, c.g, c.b, c.a, static_cast<float>(g.energy)};
  };
  for (int frame = 0; frame < 150; ++frame) {
    f.step();
    const std::vector<float> blended = bits(*f.gadget), straight = bits(*twin);
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but
    // differ here. ASSERT stops at the first frame that deviates.
    ASSERT_EQ(std::memcmp(blended.data(), straight.data(), blended.size() * sizeof(float)), 0) << "frame " << frame;
    ASSERT_EQ(f.gadget->energy, twin->energy) << "frame " << frame;
  }
}

// A new request scales down all the weights that are there instead of dropping the older state.
// Half way into the fade to Run, Idle and Walk go from 0.5 to 0.25 each, and the energy is 25 +
// 7.5 + 2.5 = 35.
TEST(Transitions, ARequestDuringAFadeKeepsTheWeightsWhole) {
  CharacterFixture f;
  f.step(1, 0.1);
  f.machine->requestTransition("CurrentState", "Walk");
  f.step(1, 0.1);  // Idle 0.5, Walk 0.5
  f.machine->requestTransition("CurrentState", "Run");
  f.step(1, 0.1);  // Run 0.5, the rest halved
  EXPECT_NEAR(f.machine->stateWeight("Run"), 0.5, 1e-9);
  EXPECT_NEAR(f.machine->stateWeight("Walk"), 0.25, 1e-9);
  EXPECT_NEAR(f.machine->stateWeight("Idle"), 0.25, 1e-9);
  EXPECT_NEAR(f.gadget->energy, 0.5 * 50 + 0.25 * 30 + 0.25 * 10, 1e-6);
}

// No time passes between the six requests. A single fade from Idle would be a quarter done after
// 0.05 s; the test asks only that Idle still holds more than half and that the weights add up to
// 1.
TEST(Transitions, ManyRequestsInOneFrameKeepTheWeightsWholeAndEndInTheLast) {
  CharacterFixture f;
  f.step(1, 0.1);
  for (const char* s : {"Walk", "Run", "Idle", "Walk", "Run", "Walk"}) f.machine->requestTransition("CurrentState", s);
  f.step(1, 0.05);
  const double sum = f.machine->stateWeight("Idle") + f.machine->stateWeight("Walk") + f.machine->stateWeight("Run");
  EXPECT_NEAR(sum, 1.0, 1e-9);
  EXPECT_GT(f.machine->stateWeight("Idle"), 0.5) << "the pose does not jump away from Idle at once";
  f.run(0.3);
  EXPECT_DOUBLE_EQ(f.machine->stateWeight("Walk"), 1.0);
  EXPECT_EQ(f.gadget->energy, 30.0);
}

// After 0.05 s a fade would be only a quarter done, yet Idle has its full weight: requests made
// while the tree is off leave no blend behind.
TEST(Transitions, RequestsInARowWhileInactiveLeaveTheLastState) {
  CharacterFixture f;
  f.machine->setActive(false);
  for (const char* s : {"Walk", "Run", "Idle"}) f.machine->requestTransition("CurrentState", s);
  f.machine->setActive(true);
  f.step(1, 0.05);
  EXPECT_EQ(f.machine->currentState("CurrentState"), "Idle");
  EXPECT_DOUBLE_EQ(f.machine->stateWeight("Idle"), 1.0);
  EXPECT_EQ(f.gadget->energy, 10.0);
}

// Covers an unknown state in a known selector and a known state in an unknown selector.
TEST(Transitions, UnknownStatesChangeNothing) {
  CharacterFixture f;
  f.machine->requestTransition("CurrentState", "Fly");
  f.machine->requestTransition("OtherSelector", "Walk");
  EXPECT_EQ(f.machine->currentState("CurrentState"), "Idle");
}

// Method, parameter path and property all act on one current state, so a value written through one
// is read back through another.
TEST(Transitions, ParametersByPathReachTheSameState) {
  CharacterFixture f;
  EXPECT_TRUE(f.machine->setParameter("parameters/CurrentState/transition_request", "Walk"));
  EXPECT_EQ(f.machine->getParameter("parameters/CurrentState/current_state"), Variant("Walk"));
  EXPECT_TRUE(setProperty(*f.machine, "currentState", "Run"));
  EXPECT_EQ(f.machine->currentState("CurrentState"), "Run");
  // The prefix "parameters/" may be left out, as the StartStab paths below show, so the refusal
  // here is due to the unknown state.
  EXPECT_FALSE(f.machine->setParameter("CurrentState/transition_request", "Fly"));
  EXPECT_TRUE(f.machine->setParameter("StartStab/request", "fire"));
  EXPECT_EQ(f.machine->getParameter("StartStab/active"), Variant(true));
}

TEST(Transitions, OnlyTheCurrentStatesKeysCall) {
  CharacterFixture f;
  // Walk's key lies at 0.5 s. Leaving after 0.1 s with a fade of 0.2 s ends its part at about 0.3
  // s, before the key.
  f.machine->requestTransition("CurrentState", "Walk");
  f.step(1, 0.1);
  f.machine->requestTransition("CurrentState", "Idle");  // walk fades out before its key
  f.run(1.0);
  EXPECT_EQ(f.recorder->history, "");
  f.machine->requestTransition("CurrentState", "Walk");
  // Counted from its start, walk passes 0.5 s once within 1.2 s; the next pass would come at 1.5
  // s.
  f.run(1.2);
  EXPECT_EQ(f.recorder->history, "step ");
}

struct OneShotCase {
  const char* name;
  double firstRun;  // seconds after firing
  bool abort;
  double secondRun;
  bool activeAfter;
};

void PrintTo(const OneShotCase& c, std::ostream* os) { *os << c.name; }

class OneShots : public ::testing::TestWithParam<OneShotCase> {};

// A one-shot counts as active from the call that fires it, before any frame, and an abort ends it
// without needing one.
TEST_P(OneShots, ReportPlayingUntilTheyEnd) {
  const OneShotCase& c = GetParam();
  CharacterFixture f;
  f.machine->fireOneShot("StartStab");
  EXPECT_TRUE(f.machine->isOneShotActive("StartStab"));
  f.run(c.firstRun);
  if (c.abort) f.machine->abortOneShot("StartStab");
  f.run(c.secondRun);
  EXPECT_EQ(f.machine->isOneShotActive("StartStab"), c.activeAfter);
}

// The stab lasts 0.5 s: 0.45 s is still inside it, 0.45 + 0.1 is past it. The names become part of
// the test names, where gtest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, OneShots,
                         ::testing::Values(OneShotCase{"midway", 0.2, false, 0.0, true},
                                           OneShotCase{"justBeforeTheEnd", 0.45, false, 0.0, true},
                                           OneShotCase{"afterTheEnd", 0.45, false, 0.1, false},
                                           OneShotCase{"aborted", 0.1, true, 0.0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Stab has no energy track and run has no modulate track, so each shows through untouched. The
// first 0.25 s outlast the cross-fade, which is why the energy is exactly 50.
TEST(Layers, AOneShotLaysItsTracksOverTheStateAndCallsItsKeys) {
  CharacterFixture f;
  f.machine->requestTransition("CurrentState", "Run");
  f.machine->fireOneShot("StartStab");
  f.run(0.25);
  EXPECT_EQ(f.gadget->modulate, (Color{1, 0, 0, 1}));
  EXPECT_EQ(f.gadget->energy, 50.0);  // the state's own track goes on beneath
  f.run(0.5);
  EXPECT_EQ(f.recorder->history, "stab ");
  EXPECT_EQ(f.gadget->modulate, (Color{1, 1, 1, 1})) << "the rest value returns once the one-shot ends";
}

TEST(Layers, FadesWeighTheOneShot) {
  CharacterFixture f;
  std::string error;
  ASSERT_TRUE(f.machine->setOneShots({{"StartStab", "stab", 0.2, 0.1}}, error)) << error;
  f.machine->fireOneShot("StartStab");
  f.step(1, 0.1);
  EXPECT_NEAR(f.machine->oneShotWeight("StartStab"), 0.5, 1e-9);
  f.step(1, 0.2);
  EXPECT_NEAR(f.machine->oneShotWeight("StartStab"), 1.0, 1e-9);
  f.step(1, 0.15);  // 0.05 s before the end of a 0.1 s fade out
  EXPECT_NEAR(f.machine->oneShotWeight("StartStab"), 0.5, 1e-9);
  EXPECT_NEAR(f.gadget->modulate.g, 0.5, 1e-6);
}

TEST(Activation, WhileOffThePlayerPlaysByName) {
  CharacterFixture f;
  f.run(0.1);
  f.machine->setActive(false);
  f.player->play("run");
  f.run(0.1);
  EXPECT_EQ(f.gadget->energy, 50.0);
  EXPECT_TRUE(f.player->isPlaying());
  f.machine->setActive(true);
  f.run(0.1);
  // Only 0.1 s has passed, less than a cross-fade, so Idle takes over from run without blending.
  EXPECT_EQ(f.gadget->energy, 10.0) << "the state machine's Idle drives the pose again";
  EXPECT_TRUE(f.player->drivenByTree());
}

}  // namespace
}  // namespace gloam::testing
