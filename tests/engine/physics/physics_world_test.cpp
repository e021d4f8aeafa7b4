#include <gtest/gtest.h>

#include "gloam/physics/ray_cast_3d.h"
#include "physics_fixture.h"

namespace gloam::testing {
namespace {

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
  ASSERT_TRUE(f.world().castRay(down));
  std::unique_ptr<Node> kept;
  if (GetParam().free) {
    crate->queueFree();
  } else {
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

}  // namespace
}  // namespace gloam::testing
