#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace gloam::testing {
namespace {

struct PassCase {
  const char* name;
  float speed;         // m/s along +X through a 2 m wide zone
  CollisionBits mask;  // the zone's mask
  int notices;         // expected enter and leave notices, each
};

class AreaPassThrough : public ::testing::TestWithParam<PassCase> {};

TEST_P(AreaPassThrough, TellsOfEnterAndLeaveOnceEach) {
  const PassCase& c = GetParam();
  PhysicsFixture f;
  f.ground();
  auto* zone = f.area("Zone", Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f, 2.0f, 2.0f));
  zone->setCollisionMask(c.mask);
  NoticeCounter notices(*zone);
  auto* walker = f.walker(Vec3(-4.0f, 0.0f, 0.0f));
  walker->walkVelocity = Vec3(c.speed, 0.0f, 0.0f);
  bool wasInside = false;
  for (int tick = 0; tick < static_cast<int>(60.0f * 9.0f / c.speed); ++tick) {
    f.step();
    wasInside = wasInside || zone->overlapsBody(walker);
  }
  EXPECT_GT(walker->globalPosition().x, 4.0f);
  EXPECT_EQ(notices.bodyEntered, c.notices);
  EXPECT_EQ(notices.bodyExited, c.notices);
  EXPECT_EQ(wasInside, c.notices == 1);
  EXPECT_TRUE(zone->overlappingBodies().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaPassThrough,
                         ::testing::Values(PassCase{"walking", 2.0f, collision_layers::kDefault, 1},
                                           PassCase{"running", 8.0f, collision_layers::kDefault, 1},
                                           PassCase{"not_on_mask", 2.0f, collision_layers::kGround << 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AreaNotices, ArriveInTheTickAfterTheOverlapBegins) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* body = f.box("Crate", Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f));
  body->animatable = true;
  f.step();
  body->setPosition(Vec3(0.0f));
  EXPECT_EQ(notices.bodyEntered, 0);
  f.step();
  EXPECT_EQ(notices.bodyEntered, 1);
  f.step(5);
  EXPECT_EQ(notices.bodyEntered, 1);
}

// A body stands inside; the zone's shape goes off and on again, or the body's does.
struct SwitchCase {
  const char* name;
  bool switchZone;  // else the body's shape
};

class ShapeSwitchWithBodyInside : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ShapeSwitchWithBodyInside, GivesOneLeaveThenOneEnter) {
  PhysicsFixture f;
  f.ground();
  auto* zone = f.area("Zone", Vec3(0.0f, 1.0f, 0.0f), Vec3(3.0f, 2.0f, 3.0f));
  NoticeCounter notices(*zone);
  auto* walker = f.walker(Vec3(0.0f));
  f.step(2);
  ASSERT_EQ(notices.bodyEntered, 1);
  auto* shape = GetParam().switchZone ? zone->getNodeAs<CollisionShape3D>("Shape")
                                      : walker->getNodeAs<CollisionShape3D>("Collision");
  shape->setDisabledDeferred(true);
  EXPECT_FALSE(shape->disabled()) << "the switch waits for the end of the frame";
  f.step(3);
  EXPECT_TRUE(shape->disabled());
  EXPECT_EQ(notices.bodyExited, 1);
  EXPECT_FALSE(zone->overlapsBody(walker));
  shape->setDisabledDeferred(false);
  f.step(3);
  EXPECT_EQ(notices.bodyEntered, 2);
  EXPECT_EQ(notices.bodyExited, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeSwitchWithBodyInside,
                         ::testing::Values(SwitchCase{"zone_shape", true}, SwitchCase{"body_shape", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeSwitch, TwoTogglesInOneFrameBothReadTheStateBeforeTheWrite) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  auto* shape = zone->getNodeAs<CollisionShape3D>("Shape");
  f.step();
  // Two listeners of one event each flip the flag they read.
  shape->setDisabledDeferred(!shape->disabled());
  shape->setDisabledDeferred(!shape->disabled());
  f.step();
  EXPECT_TRUE(shape->disabled());
}

TEST(ShapeSwitch, TheLastDeferredRequestOfAFrameWins) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  auto* shape = zone->getNodeAs<CollisionShape3D>("Shape");
  shape->setDisabledDeferred(true);
  shape->setDisabledDeferred(false);
  f.step();
  EXPECT_FALSE(shape->disabled());
  shape->setDisabledDeferred(false);
  shape->setDisabledDeferred(true);
  f.step();
  EXPECT_TRUE(shape->disabled());
}

TEST(ShapeSwitch, SwitchedOffBodyNeitherCollidesNorTriggers) {
  PhysicsFixture f;
  f.ground();
  auto* wall = f.box("Wall", Vec3(0.0f, 1.5f, -2.5f), Vec3(20.0f, 3.0f, 1.0f));
  wall->getNodeAs<CollisionShape3D>("Shape")->setDisabledNow(true);
  auto* zone = f.area("Zone", Vec3(0.0f, 1.0f, -2.5f), Vec3(20.0f, 2.0f, 1.0f));
  zone->getNodeAs<CollisionShape3D>("Shape")->setDisabledNow(true);
  NoticeCounter notices(*zone);
  auto* walker = f.walker(Vec3(0.0f));
  walker->walkVelocity = Vec3(0.0f, 0.0f, -3.0f);
  f.seconds(2.0);
  EXPECT_LT(walker->globalPosition().z, -4.0f);
  EXPECT_EQ(notices.bodyEntered, 0);
}

TEST(AreaNotices, AreasDetectMonitorableAreasOnTheirMask) {
  PhysicsFixture f;
  auto* watcher = f.area("Watcher", Vec3(0.0f), Vec3(2.0f));
  auto* shy = f.area("Shy", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f));
  shy->monitorable = false;
  auto* seen = f.area("Seen", Vec3(-0.5f, 0.0f, 0.0f), Vec3(1.0f));
  auto* elsewhere = f.area("OtherLayer", Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f));
  elsewhere->setCollisionLayer(collision_layers::kGround);
  NoticeCounter notices(*watcher);
  f.step(2);
  EXPECT_EQ(notices.areaEntered, 1);
  ASSERT_EQ(watcher->overlappingAreas().size(), 1u);
  EXPECT_EQ(watcher->overlappingAreas()[0], seen);
  EXPECT_EQ(notices.bodyEntered, 0);
}

TEST(AreaNotices, ABodyFreedInsideDropsOutWithoutANotice) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* crate = f.box("Crate", Vec3(0.0f), Vec3(0.5f));
  f.step();
  ASSERT_EQ(notices.bodyEntered, 1);
  crate->queueFree();
  f.step(2);
  EXPECT_EQ(notices.bodyExited, 0);
  EXPECT_TRUE(zone->overlappingBodies().empty());
}

}  // namespace
}  // namespace gloam::testing
