// Footsteps by floor area, the dogs of the town, and the radios' broadcast clock.
#include "game/world/radio_actions.h"
#include "game/world/step_sfx.h"
#include "game/world/step_sfx_npc.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

class SoundsTest : public testing::WorldFixture {};

TEST(StepSounds, HouseAndTakeawayStepsSoundSolid) {
  struct Case {
    const char* id;
    const char* sound;
  };
  const Case cases[] = {{"playerStep_House", "playerStep_Solid"},
                        {"playerStep_Takeaway", "playerStep_Solid"},
                        {"playerStep_Grass", "playerStep_Grass"},
                        {"playerStep_Default", "playerStep_Default"}};
  for (const auto& c : cases) EXPECT_EQ(stepSoundId(c.id), c.sound) << c.id;
}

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
  EXPECT_EQ(left->stream(), "Audio/Steps/playerStep_SolidL.ogg");
  EXPECT_TRUE(left->playing());
  EXPECT_FALSE(right->playing());
  EXPECT_EQ(right->count, 1) << "both count every step";
  bus().emitStepsSFX("playerStep_Gravel");
  EXPECT_EQ(right->stream(), "Audio/Steps/playerStep_GravelR.ogg");
  EXPECT_EQ(left->stream(), "Audio/Steps/playerStep_SolidL.ogg");
  EXPECT_EQ(left->foot, "R");
  EXPECT_GE(right->pitchScale(), 0.8f);
  EXPECT_LE(right->pitchScale(), 1.2f);
}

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

TEST(RadioClock, AStationStandsWhereItWouldHaveBeenOnTheAir) {
  gloam::testing::TreeFixture fixture;
  fixture.step(100 * 60);  // 100 s of game time
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 33.0, 1e-6);
  // A different frame length, and frames that are not drawn at a steady rate, change nothing:
  // the clock is game time.
  fixture.step(30, 1.0 / 30.0);
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 34.0, 1e-6);
  fixture.tree.setPaused(true);
  fixture.step(60);
  EXPECT_NEAR(liveStationPosition(fixture.tree, 67.0), 35.0, 1e-6) << "the air does not pause";
  EXPECT_EQ(liveStationPosition(fixture.tree, 0.0), 0.0) << "a sound without length starts at 0";
}

TEST(RadioClock, StationsAndActionWords) {
  EXPECT_EQ(stationSound(2), "Audio/radio_2.mp3");
  const char* words[] = {"打开", "调频", "调频", "关闭"};
  for (int station = 0; station < 4; ++station) EXPECT_STREQ(radioContext(station), words[station]) << station;
}

}  // namespace
}  // namespace pzq
