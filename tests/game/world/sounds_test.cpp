// Footsteps by floor area, the dogs of the town, and the radios' broadcast clock.
#include <filesystem>

#include "game/core/text_table.h"
#include "game/dialogue/dialogue_text.h"
#include "game/dialogue/object_text.h"
#include "game/world/radio_actions.h"
#include "game/world/step_sfx.h"
#include "game/world/step_sfx_npc.h"
#include "game/world/world_texts.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

// Cases that need the running room use this fixture; the table and clock cases use plain TEST and
// start no engine.
class SoundsTest : public testing::WorldFixture {};

TEST(StepSounds, HouseAndTakeawayStepsSoundSolid) {
  struct Case {
    const char* id;
    const char* sound;
  };
  // House and Takeaway share one recording, while the last two rows prove that other ids come back
  // unchanged.
  const Case cases[] = {{"playerStep_House", "playerStep_Solid"},
                        {"playerStep_Takeaway", "playerStep_Solid"},
                        {"playerStep_Grass", "playerStep_Grass"},
                        {"playerStep_Default", "playerStep_Default"}};
  for (const auto& c : cases) EXPECT_EQ(stepSoundId(c.id), c.sound) << c.id;
}

// One signal reaches both nodes, and each decides from its own count whether the step is its turn.
// Step 1 plays on the left and step 2 on the right, so the two counts have to advance together or
// the feet would fall out of turn.
TEST_F(SoundsTest, ThePlayersTwoFeetTakeTurnsLeftFirst) {
  ASSERT_NE(addScene(R"(
root:
  name: Feet
  type: Node
  children:
    - {name: StepL, type: AudioStreamPlayer, component: StepSFX}
    - {name: StepR, type: AudioStreamPlayer, component: StepSFX}
)"),
            nullptr);
  step();
  auto* left = &get<StepSfx>("Feet/StepL");
  auto* right = &get<StepSfx>("Feet/StepR");
  bus().emitStepsSFX("playerStep_House");
  // The House id is first mapped to Solid, then the foot letter is appended to make the file name.
  EXPECT_EQ(left->stream(), "Audio/Steps/playerStep_SolidL.ogg");
  EXPECT_TRUE(left->playing());
  EXPECT_FALSE(right->playing());
  EXPECT_EQ(right->count, 1) << "both count every step";
  bus().emitStepsSFX("playerStep_Gravel");
  EXPECT_EQ(right->stream(), "Audio/Steps/playerStep_GravelR.ogg");
  EXPECT_EQ(left->stream(), "Audio/Steps/playerStep_SolidL.ogg");
  // After two steps the left node holds "R": the field follows the foot of the latest step, not
  // the side the node stands for.
  EXPECT_EQ(left->foot, "R");
  // Only a range is checked here, so the test accepts whatever pitch from 0.8 to 1.2 the step ends
  // up with.
  EXPECT_GE(right->pitchScale(), 0.8f);
  EXPECT_LE(right->pitchScale(), 1.2f);
}

// The silent first step still uses up a left turn. That is why the second step, on Takeaway, loads
// SolidR and the third, on Road, loads RoadL.
TEST_F(SoundsTest, ACharactersStepsFollowItsFloorAndTheFirstWithoutOneIsSilent) {
  ASSERT_NE(addScene(R"(
root:
  name: Walker
  type: CharacterBody3D
  component: NPC
  props: {}
  children:
    - name: A
      type: Node3D
      children:
        - name: B
          type: Node3D
          children:
            - name: C
              type: Node3D
              children:
                - name: D
                  type: Node3D
                  children: [{name: Steps, type: AudioStreamPlayer3D, component: StepSFX_NPC}]
)"),
            nullptr);
  step();
  // The player hangs five levels below the character; the test changes the location on Walker
  // alone, and the sound has to follow it.
  auto* steps = &get<StepSfxNpc>("Walker/A/B/C/D/Steps");
  auto* walker = at("Walker");
  gloam::setProperty(*walker, "location", std::string());
  steps->NPCStepSFX();
  EXPECT_FALSE(steps->playing());
  EXPECT_EQ(steps->stream(), "");
  EXPECT_EQ(steps->count, 1);
  gloam::setProperty(*walker, "location", std::string("Takeaway"));
  steps->NPCStepSFX();
  EXPECT_EQ(steps->stream(), "Audio/Steps/playerStep_SolidR.ogg");
  gloam::setProperty(*walker, "location", std::string("Road"));
  steps->NPCStepSFX();
  EXPECT_EQ(steps->stream(), "Audio/Steps/playerStep_RoadL.ogg");
  EXPECT_TRUE(steps->playing());
}

/// The car's fields that its radio reaches, on a node standing for the car.
class RadioCar : public gloam::Node3D {
  GLOAM_CLASS(RadioCar, gloam::Node3D)

 public:
  // Zero means off; stations run from 1 to 3.
  int radioStation = 0;
};

}  // namespace

// The info is built on the first call and shared afterwards. The text name is how code that does
// not know this type finds the field, so it has to stay "radioStation".
const gloam::ClassInfo& RadioCar::staticClassInfo() {
  static const gloam::ClassInfo info = gloam::ClassBuilder<RadioCar>("RadioCar", &gloam::Node3D::staticClassInfo())
                                           .field("radioStation", &RadioCar::radioStation)
                                           .build();
  return info;
}

namespace {

TEST_F(SoundsTest, FourPressesOnTheCarRadioStepThroughItsStationsAndEndSilent) {
  // The scene text names RadioCar as a type, so the class has to be registered before the text is
  // parsed.
  engine->classes().add<RadioCar>();
  std::string error;
  ASSERT_NE(addScene(R"(
root:
  name: Car
  type: RadioCar
  children:
    - {name: LightSFX, type: AudioStreamPlayer3D, props: {stream: Audio/Car/car_LightClick.ogg}}
    - name: carInterior
      type: Node3D
      children:
        - name: Car_Radio|Text
          type: StaticBody3D
          component: ObjectText
          children:
            - {name: Shape, type: CollisionShape3D}
            - {name: Radio, type: AudioStreamPlayer3D}
            - name: Tune
              type: AudioStreamPlayer3D
              children: [{name: Timer, type: Timer, props: {oneShot: true, waitTime: 0.5}}]
            - {name: context, type: Node, component: DialogueText, props: {text: "打开"}}
            - {name: Text1, type: Node, component: MessageText, props: {text: '["$|EVAL", ".", "1", "$|BREAK"]'}}
)",
                     &error),
            nullptr)
      << error;
  step();
  auto& car = get<RadioCar>("Car");
  const std::string radio = "Car/carInterior/Car_Radio|Text";
  // Each word is what the radio offers after that press, that is, what the next press would do:
  // tune, tune, switch off, switch on.
  const char* words[] = {"调频", "调频", "关闭", "打开"};
  for (int press = 1; press <= 4; ++press) {
    carRadioAction(get<ObjectText>(radio));
    // Presses 1, 2, 3 and 4 give stations 1, 2, 3 and 0, so the fourth press switches the radio
    // off.
    const int station = press % 4;
    EXPECT_TRUE(get<gloam::AudioStreamPlayer3D>("Car/LightSFX").playing()) << press;
    EXPECT_EQ(car.radioStation, station) << "the car keeps the radio's station";
    // While a station tunes in, the radio's node name carries a trailing "~", so paths built from
    // the plain name miss it until tuning ends.
    const std::string now = station == 0 ? radio : radio + "~";
    ASSERT_NE(at(now), nullptr) << "busy only while a station tunes in, press " << press;
    EXPECT_EQ(get<DialogueText>(now + "/context").text, words[press - 1]);
    EXPECT_FALSE(get<gloam::AudioStreamPlayer3D>(now + "/Radio").playing()) << "the station waits for the tuning";
    // Switching off has no tuning phase, so there is no timer to wait for and no station to hear.
    if (station == 0) break;
    EXPECT_EQ(get<gloam::AudioStreamPlayer3D>(now + "/Tune").stream(), "Audio/radio_tune.ogg");
    // 0.6 s is 36 frames, enough to outlast the 0.5 s timer; after it the node is found under its
    // plain name again.
    wait(0.6);
    auto& player = get<gloam::AudioStreamPlayer3D>(radio + "/Radio");
    EXPECT_EQ(player.stream(), stationSound(station));
    EXPECT_TRUE(player.playing()) << press;
  }
  EXPECT_FALSE(get<gloam::AudioStreamPlayer3D>(radio + "/Tune").playing());
}

TEST(RadioClock, AStationStandsWhereItWouldHaveBeenOnTheAir) {
  gloam::testing::TreeFixture fixture;
  fixture.step(100 * 60);  // 100 s of game time
  // 100 s into a 67 s recording is one full pass and 33 s of the second.
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 33.0, 1e-6);
  // A different frame length, and frames that are not drawn at a steady rate, change nothing:
  // the clock is game time.
  fixture.step(30, 1.0 / 30.0);
  // 30 frames of 1/30 s add one second: 101 - 67 = 34.
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 34.0, 1e-6);
  fixture.tree.setPaused(true);
  fixture.step(60);
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 35.0, 1e-6) << "the air does not pause";
  // A length of zero allows no remainder, so it is a case of its own with an exact answer.
  EXPECT_EQ(liveStationPosition(fixture.tree, 0.0), 0.0) << "a sound without length starts at 0";
}

TEST(RadioClock, StationsAndActionWords) {
  EXPECT_EQ(stationSound(2), "Audio/radio_2.mp3");
  TextTable texts;
  std::string error;
  ASSERT_TRUE(texts.load(std::filesystem::path(PZQ_TEST_ASSETS) / kWorldTextsFile, kWorldTextKeys, error)) << error;
  // The list is indexed by station from 0, so it starts with the word for a silent radio; the list
  // in the car test starts at station 1.
  const char* words[] = {"打开", "调频", "调频", "关闭"};
  for (int station = 0; station < 4; ++station) EXPECT_EQ(radioContext(texts, station), words[station]) << station;
}

}  // namespace
}  // namespace pzq
