/*
 * Checks the physics world as a whole: pausing, bodies leaving and rejoining the tree, teleports,
 * the order in which areas send notices, and the reuse of query answers. The first tests change
 * the tree and then ask the world directly, with or without a tick in between, which fixes when a
 * change must become visible. The last ones share StillYard, a settled scene in which a ray and an
 * idle walker keep asking the same questions. They check that a still world is not queried again
 * and that a change is seen at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gloam/physics/ray_cast_3d.h"
#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// After five ticks the walker is at about z = 0.83, still short of the zone, which it touches at z
// = -0.15. Two unpaused seconds would carry it 4 m, right through. The held position is compared
// exactly, so not even a small drift passes.
TEST(PhysicsWorld, APausedTreeHoldsBodiesAndNotices) {
  PhysicsFixture f;
  f.ground();
  auto* zone = f.area("Zone", Vec3(0.0f, 1.0f, -1.5f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* walker = f.walker(Vec3(0.0f, 0.0f, 1.0f));
  walker->walkVelocity = Vec3(0.0f, 0.0f, -2.0f);
  f.step(5);
  f.tree.setPaused(true);
  const Vec3 held = walker->globalPosition();
  f.seconds(2.0);
  EXPECT_EQ(walker->globalPosition(), held);
  EXPECT_EQ(notices.bodyEntered, 0);
  f.tree.setPaused(false);
  f.seconds(1.0);
  EXPECT_EQ(notices.bodyEntered, 1);
}

// Bodies that leave the tree leave the world: a ray no longer finds them, and nothing dangles.
struct LeaveCase {
  const char* name;
  bool free;  // else removed and kept by the caller
};

class BodiesLeavingTheTree : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(BodiesLeavingTheTree, AreGoneFromQueries) {
  PhysicsFixture f;
  auto* crate = f.box("Crate", Vec3(0.0f), Vec3(1.0f));
  const RayQuery down{Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, -3.0f, 0.0f)};
  // The crate can be found before any tick has run: building it in the tree is enough.
  ASSERT_TRUE(f.world().castRay(down));
  std::unique_ptr<Node> kept;
  if (GetParam().free) {
    crate->queueFree();
  } else {
    // Removing hands ownership to the caller, so the node lives on outside the tree and can be put
    // back later.
    kept = f.tree.root().removeChild(crate);
  }
  f.step();
  EXPECT_FALSE(f.world().castRay(down));
  if (kept) {
    f.tree.root().addChild(std::move(kept));
    EXPECT_TRUE(f.world().castRay(down)) << "a body put back is found again";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BodiesLeavingTheTree,
                         ::testing::Values(LeaveCase{"freed", true}, LeaveCase{"removed", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsWorld, TeleportMovesABodyAtOnceAndStopsIt) {
  PhysicsFixture f;
  f.ground();
  auto* walker = f.walker(Vec3(0.0f));
  walker->velocity = Vec3(3.0f, 0.0f, 0.0f);
  // As the automation script's `teleport` does: by the method's name.
  const Variant to(Vec3(5.0f, 0.0f, 5.0f));
  Variant result;
  ASSERT_TRUE(callMethod(*walker, "teleport", std::span<const Variant>(&to, 1), result));
  EXPECT_EQ(walker->globalPosition(), Vec3(5.0f, 0.0f, 5.0f));
  EXPECT_EQ(walker->velocity, Vec3(0.0f));
  // No step comes between the teleport and this ray, so the teleport itself must have updated the
  // world. The ray ends 0.5 m above the ground and can't hit that instead.
  auto hit = f.world().castRay({Vec3(5.0f, 3.0f, 5.0f), Vec3(5.0f, 0.5f, 5.0f), collision_layers::kAll});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, walker);
}

TEST(PhysicsWorld, AreasTellInTheOrderTheyJoinedAsTheyLeaveComeBackAndGo) {
  PhysicsFixture f;
  std::vector<std::string> log;
  std::vector<Area3D*> zones;
  for (const char* name : {"A", "B", "C"}) {
    Area3D* zone = f.area(name, Vec3(0.0f), Vec3(2.0f));
    zone->bodyEntered.connect(nullptr, [&log, zone](Node*) { log.push_back(zone->name()); });
    zones.push_back(zone);
  }
  f.box("Crate", Vec3(0.0f), Vec3(1.0f));
  // Takes the crate out, lets a tick pass so that the zones forget it, and puts it back so that
  // each zone in the tree reports a fresh enter. Clearing the log in between drops earlier
  // entries, such as the one B adds when it rejoins with the crate still inside.
  auto crateComesBack = [&] {
    std::unique_ptr<Node> crate = f.tree.root().removeChild(f.tree.root().findChild("Crate"));
    f.step();
    log.clear();
    f.tree.root().addChild(std::move(crate));
    f.step();
    return log;
  };
  f.step();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
  std::unique_ptr<Node> b = f.tree.root().removeChild(zones[1]);
  f.step();
  f.tree.root().addChild(std::move(b));
  EXPECT_EQ(crateComesBack(), (std::vector<std::string>{"A", "C", "B"})) << "B joined again last";
  zones[2]->queueFree();
  f.step();
  EXPECT_EQ(crateComesBack(), (std::vector<std::string>{"A", "B"})) << "C is gone";
}

// --- Rays and sweeps asked again in a still world ------------------------------------------

// A probe ray straight down onto a floor at x = 3, a walker standing idle at the origin on a plate
// (its sweeps look for the floor every tick), and a door parked out of the probe's way.
struct StillYard {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // builders below use it.
  PhysicsFixture f;
  StaticBody3D* floor = f.box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f), collision_layers::kGround);
  StaticBody3D* plate = f.box("Plate", Vec3(0.0f, 0.05f, 0.0f), Vec3(2.0f, 0.1f, 2.0f), collision_layers::kGround);
  StaticBody3D* door = f.box("Door", Vec3(3.0f, 1.0f, 4.0f), Vec3(1.0f, 2.0f, 0.2f));
  ScriptedCharacter3D* walker = f.walker(Vec3(0.0f, 0.1f, 0.0f));
  RayCast3D* probe = f.add<RayCast3D>("Probe");

  StillYard() {
    door->animatable = true;
    probe->setPosition(Vec3(3.0f, 3.0f, 0.0f));
    // Relative to the probe, so the ray runs from y = 3 to y = -1 and meets the floor's top at y =
    // 0.
    probe->targetPosition = Vec3(0.0f, -4.0f, 0.0f);
    probe->collisionMask = collision_layers::kAll;
    // Lets the walker come to rest and the probe get an answer before a test takes its first
    // reading.
    f.seconds(0.5);
  }
  std::string seen() const { return probe->getCollider() ? probe->getCollider()->name() : ""; }
  std::string standsOn() const { return walker->getFloorCollider() ? walker->getFloorCollider()->name() : ""; }
};

TEST(QueriesAskedAgain, AStillWorldAnswersWithoutCastingAndATieIsCastEachTime) {
  for (const bool tie : {false, true}) {
    SCOPED_TRACE(tie ? "two floors in one place" : "one floor");
    StillYard y;
    // The same box twice: every hit on one is at the very fraction of the other.
    if (tie) y.f.box("Twin", Vec3(3.0f, -0.5f, 0.0f), Vec3(2.0f, 1.0f, 2.0f), collision_layers::kGround);
    y.f.step(3);
    // Settling has already cast rays, so only the growth over the next 60 ticks is compared: none
    // for one floor, one a tick for the tie.
    const std::uint64_t rays = y.f.world().raysCast();
    y.f.seconds(1.0);
    EXPECT_EQ(y.f.world().raysCast() - rays, tie ? 60u : 0u) << "a tie is cast each tick, and once is enough";
    // With twin floors either one may be reported, so the test only asks that something was hit.
    EXPECT_NE(y.seen(), "");
    EXPECT_EQ(y.standsOn(), "Plate");
  }
}

struct StaleCase {
  const char* name;
  std::function<void(StillYard&)> change;
  const char* probeSees;
  const char* walkerStandsOn;
};

class QueriesAfterAChange : public ::testing::TestWithParam<StaleCase> {};

// The two checks before the change show that both queries hold an answer that could go stale. A
// single step follows, so an answer kept even one tick too long fails.
TEST_P(QueriesAfterAChange, SeeItInTheSameTick) {
  StillYard y;
  ASSERT_EQ(y.seen(), "Floor");
  ASSERT_EQ(y.standsOn(), "Plate");
  GetParam().change(y);
  y.f.step();
  EXPECT_EQ(y.seen(), GetParam().probeSees);
  EXPECT_EQ(y.standsOn(), GetParam().walkerStandsOn);
}

// An empty name means that nothing was hit or stood on. In the case where the ray turns, it runs
// from (3, 3) to (0, -1) in x and y and reaches the plate's top, y = 0.1, at x = 0.825. That is
// within the plate's half width of 1 and before the walker's capsule.
INSTANTIATE_TEST_SUITE_P(
    Changes, QueriesAfterAChange,
    ::testing::Values(
        StaleCase{"a_door_swings_into_the_ray", [](StillYard& y) { y.door->setPosition(Vec3(3.0f, 1.0f, 0.0f)); },
                  "Door", "Plate"},
        StaleCase{"a_body_is_added", [](StillYard& y) { y.f.box("Crate", Vec3(3.0f, 0.5f, 0.0f), Vec3(1.0f)); },
                  "Crate", "Plate"},
        StaleCase{"the_floor_goes", [](StillYard& y) { y.floor->queueFree(); }, "", "Plate"},
        StaleCase{"the_plate_goes_from_under_the_walker", [](StillYard& y) { y.plate->queueFree(); }, "Floor", ""},
        StaleCase{"a_layer_changes", [](StillYard& y) { y.floor->setCollisionLayer(0); }, "", "Plate"},
        StaleCase{"the_walker_is_moved_by_a_script", [](StillYard& y) { y.walker->teleport(Vec3(3.0f, 0.02f, 0.0f)); },
                  "Walker", "Floor"},
        StaleCase{"the_ray_turns", [](StillYard& y) { y.probe->targetPosition = Vec3(-3.0f, -4.0f, 0.0f); }, "Plate",
                  "Plate"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gloam::testing
