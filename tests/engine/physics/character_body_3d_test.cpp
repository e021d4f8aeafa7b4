/*
 * Walks a scripted capsule character against walls, ramps, steps and ledges, and checks where it
 * ends up and whether it counts as standing on a floor. A test sets walkVelocity once and lets the
 * ticks do the rest, then compares the position with one worked out from the geometry. The
 * tolerances matter as much as the targets: they allow for the capsule's round foot and small
 * contact gaps, but not for sinking in, drifting or climbing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace gloam::testing {
namespace {

struct WallCase {
  const char* name;
  Vec3 walk;        // m/s
  float minAlongX;  // metres travelled along the wall after one second
  float maxAlongX;
};

class SlideAlongWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(SlideAlongWall, StopsAtTheWallAndKeepsTheSidewaysPart) {
  const WallCase& c = GetParam();
  PhysicsFixture f;
  f.ground();
  f.box("Wall", Vec3(0.0f, 1.5f, -2.5f), Vec3(20.0f, 3.0f, 1.0f));  // its face at z = -2
  auto* walker = f.walker(Vec3(0.0f));
  walker->walkVelocity = c.walk;
  f.seconds(1.0);
  const Vec3 p = walker->globalPosition();
  EXPECT_GE(p.z, -2.0f + 0.35f - 0.02f) << "went into the wall";
  EXPECT_LE(p.z, -2.0f + 0.35f + 0.05f) << "did not reach the wall";
  EXPECT_GE(p.x, c.minAlongX);
  EXPECT_LE(p.x, c.maxAlongX);
  EXPECT_TRUE(walker->isOnFloor());
  EXPECT_NEAR(p.y, 0.0f, 0.03f) << "climbed the wall";
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideAlongWall,
                         ::testing::Values(WallCase{"head_on", Vec3(0, 0, -4), -0.01f, 0.01f},
                                           WallCase{"diagonal", Vec3(3, 0, -3), 2.5f, 3.01f},
                                           WallCase{"glancing", Vec3(4, 0, -2), 3.5f, 4.01f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A 30-degree ramp rising towards -Z from z = 0, on flat ground.
void addRamp(PhysicsFixture& f, float degrees) {
  const float length = 10.0f;
  const float a = glm::radians(degrees);
  // Chosen so that the top edge of the ramp's near end lies at y = 0, z = 0 for any angle, flush
  // with the ground. At 30° the centre is at about y = 2.28, z = -4.46, and the surface climbs to
  // y = 5 at z = -8.66.
  const Vec3 center(0.0f, std::sin(a) * length * 0.5f - std::cos(a) * 0.25f,
                    -std::cos(a) * length * 0.5f - std::sin(a) * 0.25f);
  f.box("floor_Ramp", center, Vec3(6.0f, 0.5f, length), collision_layers::kGround, Vec3(degrees, 0.0f, 0.0f));
}

TEST(CharacterOnSlope, WalksUpThirtyDegreesAndStandsStillOnIt) {
  PhysicsFixture f;
  f.ground();
  addRamp(f, 30.0f);
  auto* walker = f.walker(Vec3(0.0f, 0.0f, 1.0f));
  walker->walkVelocity = Vec3(0.0f, 0.0f, -2.0f);
  f.seconds(2.0);
  const Vec3 up = walker->globalPosition();
  EXPECT_TRUE(walker->isOnFloor());
  // About three metres along the ramp's horizontal: the height follows tan(30°).
  EXPECT_NEAR(up.y, std::tan(glm::radians(30.0f)) * -up.z, 0.08f);
  EXPECT_GT(up.y, 1.0f);
  ASSERT_NE(walker->floorCollider(), nullptr);
  EXPECT_EQ(walker->floorCollider()->name(), "floor_Ramp");

  walker->walkVelocity = Vec3(0.0f);
  f.seconds(1.0);
  EXPECT_NEAR(glm::distance(walker->globalPosition(), up), 0.0f, 0.01f) << "slid down the slope";
  EXPECT_TRUE(walker->isOnFloor());
}

TEST(CharacterOnSlope, StaysOnTheFloorWalkingDown) {
  PhysicsFixture f;
  f.ground();
  addRamp(f, 30.0f);
  auto* walker = f.walker(Vec3(0.0f, std::tan(glm::radians(30.0f)) * 6.0f, -6.0f));
  f.step(5);
  walker->walkVelocity = Vec3(0.0f, 0.0f, 3.0f);
  // At 3 m/s a tick covers 0.05 m while the slope drops about 0.029 m, so gravity from rest can't
  // keep the feet down. Checking in each tick catches short hops that a check at the end would
  // miss.
  for (int tick = 0; tick < 100; ++tick) {
    f.step();
    if (walker->globalPosition().z > 0.5f) break;
    EXPECT_TRUE(walker->isOnFloor()) << "left the floor at tick " << tick;
  }
}

// Two seconds at 2 m/s would take the walker well up the ramp if it could climb, and at 60° each
// metre forward adds 1.73 m of height. Staying below 0.5 m means it was held near the foot.
TEST(CharacterOnSlope, CannotWalkUpASlopeSteeperThanTheFloorAngle) {
  PhysicsFixture f;
  f.ground();
  addRamp(f, 60.0f);
  auto* walker = f.walker(Vec3(0.0f, 0.0f, 1.0f));
  walker->walkVelocity = Vec3(0.0f, 0.0f, -2.0f);
  f.seconds(2.0);
  EXPECT_LT(walker->globalPosition().y, 0.5f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbed;
};

class StepUp : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepUp, ClimbsOnlySmallSteps) {
  const StepCase& c = GetParam();
  PhysicsFixture f;
  f.ground();
  f.box("floor_Step", Vec3(0.0f, c.height * 0.5f, -3.0f), Vec3(6.0f, c.height, 2.0f), collision_layers::kGround);
  auto* walker = f.walker(Vec3(0.0f));
  walker->walkVelocity = Vec3(0.0f, 0.0f, -2.0f);
  f.seconds(1.5);
  const Vec3 p = walker->globalPosition();
  if (c.climbed) {
    EXPECT_NEAR(p.y, c.height, 0.03f);
    EXPECT_LT(p.z, -2.2f);
  } else {
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
    EXPECT_GT(p.z, -2.0f + 0.3f);
  }
  EXPECT_TRUE(walker->isOnFloor());
}

INSTANTIATE_TEST_SUITE_P(Cases, StepUp,
                         ::testing::Values(StepCase{"kerb", 0.12f, true}, StepCase{"stair", 0.2f, true},
                                           StepCase{"tall_stair", 0.33f, true}, StepCase{"ledge", 0.6f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CharacterLedge, DropsOffAndLands) {
  PhysicsFixture f;
  f.ground();
  f.box("floor_Platform", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f, 2.0f, 4.0f), collision_layers::kGround);
  auto* walker = f.walker(Vec3(0.0f, 2.0f, 0.0f));
  f.step(3);
  ASSERT_TRUE(walker->isOnFloor());
  walker->walkVelocity = Vec3(3.0f, 0.0f, 0.0f);
  // Records that the walker was in the air at some point, so being on a floor at the end means it
  // landed and was not still on the platform.
  bool leftFloor = false;
  for (int tick = 0; tick < 90; ++tick) {
    f.step();
    leftFloor = leftFloor || !walker->isOnFloor();
  }
  EXPECT_TRUE(leftFloor);
  EXPECT_TRUE(walker->isOnFloor());
  EXPECT_NEAR(walker->globalPosition().y, 0.0f, 0.03f);
  EXPECT_GT(walker->globalPosition().x, 2.5f);
  ASSERT_NE(walker->floorCollider(), nullptr);
  EXPECT_EQ(walker->floorCollider()->name(), "Ground");
}

// The area tests have a different struct of this name; the unnamed namespaces keep the two apart.
struct MaskCase {
  const char* name;
  CollisionBits mask;
  bool passesWall;
};

class CollisionMaskOfCharacter : public ::testing::TestWithParam<MaskCase> {};

TEST_P(CollisionMaskOfCharacter, GroundMaskPassesWallsButNotTheGround) {
  const MaskCase& c = GetParam();
  PhysicsFixture f;
  f.ground();
  f.box("Wall", Vec3(0.0f, 1.5f, -2.5f), Vec3(20.0f, 3.0f, 1.0f));
  auto* walker = f.walker(Vec3(0.0f));
  f.step(2);
  walker->setCollisionMask(c.mask);  // switched at run time, as the debug phase mode does
  walker->walkVelocity = Vec3(0.0f, 0.0f, -3.0f);
  f.seconds(2.0);
  // The wall's far face is at z = -3. Unhindered, the walker gets to about z = -6; blocked, it
  // stops near z = -1.65.
  EXPECT_EQ(walker->globalPosition().z < -3.0f, c.passesWall);
  EXPECT_NEAR(walker->globalPosition().y, 0.0f, 0.03f) << "fell through the ground";
  EXPECT_TRUE(walker->isOnFloor());
}

INSTANTIATE_TEST_SUITE_P(Cases, CollisionMaskOfCharacter,
                         ::testing::Values(MaskCase{"everything", collision_layers::kAll, false},
                                           MaskCase{"default_and_ground", 3, false}, MaskCase{"ground_only", 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// No walk velocity is set, so the move from z = -1.8 back to about -1.65 can only come from the
// push out of the wall.
TEST(CharacterRecovery, IsPushedOutOfAWallItWasPlacedIn) {
  PhysicsFixture f;
  f.ground();
  f.box("Wall", Vec3(0.0f, 1.5f, -2.5f), Vec3(20.0f, 3.0f, 1.0f));
  auto* walker = f.walker(Vec3(0.0f, 0.0f, -1.8f));  // the capsule reaches 0.15 m into the wall
  f.step(3);
  EXPECT_GE(walker->globalPosition().z, -2.0f + 0.35f - 0.01f);
}

}  // namespace
}  // namespace gloam::testing
