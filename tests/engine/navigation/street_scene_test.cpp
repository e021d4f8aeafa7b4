/*
 * Loads a whole street from its scene file and steps it tick by tick, checking that a walker, a
 * car and the simulation as a whole behave. Each test builds its own Street, finds nodes by their
 * path below the scene's root, sets a target or switches on the pilot, and steps until the goal or
 * a tick limit is reached. The last test runs the same inputs in two separate worlds and compares
 * a hash of where things ended.
 */
#include <gtest/gtest.h>

#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/navigation/navigation_module.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/navigation/path_follower_3d.h"
#include "gloam/physics/area_3d.h"
#include "gloam/physics/physics_module.h"
#include "gloam/physics/scripted_character_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/physics/vehicle_pilot_3d.h"
#include "gloam/render/render_module.h"
#include "support/tree_fixture.h"

namespace gloam::testing {
namespace {

// The development street, loaded from its scene file as the game would.
struct Street {
  TreeFixture f{GLOAM_TEST_ASSETS};
  Node* street = nullptr;
  Street() {
    registerPhysicsTypes(f.classes);
    registerNavigationTypes(f.classes);
    registerRenderTypes(f.classes);  // the street's meshes and lights load but are not drawn
    installPhysics(f.tree);
    installNavigation(f.tree);
    std::string error;
    auto scene = f.scenes.instance("Scenes/dev/physics_street", error);
    // An ASSERT cannot be used in a constructor, as it returns from the function. A failed load
    // leaves street null, and the tests check for that.
    EXPECT_TRUE(scene) << error;
    if (scene) street = f.tree.root().addChild(std::move(scene));
  }
  template <class T>
  T* at(std::string_view path) {
    // Gives null when the scene did not load, so callers need only the one check.
    return street ? street->getNodeAs<T>(path) : nullptr;
  }
};

TEST(StreetScene, TheWalkerReachesFiveTargetsInTurn) {
  Street s;
  ASSERT_NE(s.street, nullptr);
  auto* region = s.at<NavigationRegion3D>("Navigation");
  ASSERT_NE(region, nullptr);
  EXPECT_GT(region->polygonCount(), 0);
  auto* walker = s.at<CharacterBody3D>("Walker");
  auto* follower = s.at<PathFollower3D>("Walker/Follower");
  ASSERT_TRUE(walker && follower);
  for (int target = 1; target <= 5; ++target) {
    // Relative to the follower: the first step up is Walker, the second the street, which holds
    // Targets.
    follower->targetPath = "../../Targets/T" + std::to_string(target);
    int ticks = 0;
    // The count runs on over all five targets, so it is compared with the target's number, while
    // the limit of 2400 ticks starts afresh for each.
    while (follower->targetsReached < target && ticks < 60 * 40) {
      s.f.step();
      ++ticks;
    }
    ASSERT_EQ(follower->targetsReached, target)
        << "stuck on the way to T" << target << " at " << walker->globalPosition().x << ", "
        << walker->globalPosition().y << ", " << walker->globalPosition().z;
  }
}

TEST(StreetScene, TheCarDrivesRoundTheBlockAndParksInTheBay) {
  Street s;
  ASSERT_NE(s.street, nullptr);
  auto* car = s.at<VehicleBody3D>("Car");
  auto* pilot = s.at<VehiclePilot3D>("Car/Pilot");
  auto* bay = s.at<Area3D>("ParkBay");
  ASSERT_TRUE(car && pilot && bay);
  s.f.step(60);
  pilot->active = true;
  float topSpeed = 0.0f;
  int ticks = 0;
  while (!pilot->finished() && ticks < 60 * 60) {
    s.f.step();
    // Kept as a maximum during the drive, because the speed after parking says nothing about how
    // fast the car went.
    topSpeed = std::max(topSpeed, car->speed());
    ++ticks;
  }
  EXPECT_TRUE(pilot->finished());
  EXPECT_TRUE(bay->overlapsBody(car));
  EXPECT_GT(topSpeed, 5.0f);
  // Only x and z are checked, since turning about the upright y axis is just the car's heading.
  EXPECT_LT(std::abs(car->globalRotation().x), 3.0f) << "the car should stand level";
  EXPECT_LT(std::abs(car->globalRotation().z), 3.0f);
}

// The same inputs give the same world: bodies, car and walker end bit for bit in the same place.
std::uint64_t runAndHash() {
  Street s;
  auto* pilot = s.at<VehiclePilot3D>("Car/Pilot");
  auto* follower = s.at<PathFollower3D>("Walker/Follower");
  auto* player = s.at<ScriptedCharacter3D>("Player");
  if (!pilot || !follower || !player) return 0;
  pilot->active = true;
  follower->targetPath = "../../Targets/T3";
  player->walkVelocity = Vec3(1.5f, 0.0f, -1.0f);
  // A set number of ticks, not a wait for a goal, so both runs stop at the same moment.
  s.f.step(600);
  std::uint64_t hash = 1469598103934665603ull;
  for (const char* name : {"Car", "Walker", "Player", "Car/FL_Wheel"}) {
    const auto* node = s.at<Node3D>(name);
    if (!node) return 0;
    const Mat4 m = node->globalTransform();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&m);
    // Folds in the raw bytes one by one, so order counts and there is no tolerance: a difference
    // in the last bit of one float changes the input.
    for (std::size_t i = 0; i < sizeof(m); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

TEST(StreetScene, StepsTheSameTwice) {
  const std::uint64_t first = runAndHash();
  // Two failed runs would both give 0 and compare equal, so this has to be ruled out first.
  EXPECT_NE(first, 0u);
  EXPECT_EQ(runAndHash(), first);
}

}  // namespace
}  // namespace gloam::testing
