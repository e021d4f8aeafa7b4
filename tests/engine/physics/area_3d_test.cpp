/*
 * Checks how trigger zones report what overlaps them, both through enter and leave notices and
 * through the overlap answers a caller can poll. A test builds a small world with the fixture,
 * makes a change and then steps the tree, because it is the tick that brings notices and overlap
 * answers up to date. The parameterised suites run one test body over a table of cases that carry
 * the inputs and the expected outcome. The later suites look for stale answers: what a zone found
 * in an earlier tick must not outlast a move, a resize, a layer or mask change, or a freed body.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// The zone spans x = -1 to 1 and the walker's radius is 0.35, so they overlap for 2.7 m of the
// walk: about 81 ticks at 2 m/s, but only about 20 at 8 m/s.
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
  // The zone's underside is level with the ground's top at y = 0. The ground's layer is in neither
  // mask used by the cases, so only the walker can be counted.
  zone->setCollisionMask(c.mask);
  NoticeCounter notices(*zone);
  auto* walker = f.walker(Vec3(-4.0f, 0.0f, 0.0f));
  walker->walkVelocity = Vec3(c.speed, 0.0f, 0.0f);
  bool wasInside = false;
  // Enough ticks to walk 9 m at 60 ticks a second: 270 at 2 m/s, 67 (67.5 cut down) at 8 m/s. From
  // x = -4 that ends near x = 5, past the zone, so the leave has had time to arrive.
  for (int tick = 0; tick < static_cast<int>(60.0f * 9.0f / c.speed); ++tick) {
    f.step();
    // Sampled in each tick, because the overlap is over again when the loop ends. Polling must
    // agree with the notices, also in the case where neither sees the walker.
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

// Setting a position sends nothing by itself: the count is still 0 right after the move and
// becomes 1 with the next step. The five further steps show that staying inside does not repeat
// the notice.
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
  // The fixture names the shape child differently: "Shape" under areas and boxes, "Collision"
  // under walkers.
  auto* shape = GetParam().switchZone ? zone->getNodeAs<CollisionShape3D>("Shape")
                                      : walker->getNodeAs<CollisionShape3D>("Collision");
  shape->setDisabledDeferred(true);
  EXPECT_FALSE(shape->disabled()) << "the switch waits for the end of the frame";
  f.step(3);
  EXPECT_TRUE(shape->disabled());
  EXPECT_EQ(notices.bodyExited, 1);
  EXPECT_FALSE(zone->overlapsBody(walker));
  // The walker has not moved, yet switching the shape on again counts as a new arrival: enters go
  // from 1 to 2 while leaves stay at 1.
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
  // Both calls read false and so both ask for true, which leaves the shape off. Had the first
  // write taken effect at once, the second call would have read true and switched the shape on
  // again.
  EXPECT_TRUE(shape->disabled());
}

// Both orders are needed. Ending on false alone would also pass if the requests were ignored,
// since the shape starts enabled; ending on true alone would also pass if a request to disable
// beat one to enable.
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

// Wall and zone fill the same slab, z = -3 to -2. At 3 m/s for two seconds the walker gets to
// about z = -6 if nothing holds it, while a solid wall would stop it near z = -1.65. The shapes
// are switched off before the first step, so the zone has no earlier overlap to report.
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

// All three areas lie within the watcher's box, so position rules none of them out. "Shy" drops
// out by its flag and "OtherLayer" by its layer, which leaves "Seen". An area found this way does
// not count as a body.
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

// Unlike a body whose shape is switched off, a freed one is dropped silently. Code that pairs
// enters with leaves can't rely on the leave notice here; the overlap list is what shows that the
// body has gone.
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

// A crate turned 45° at the zone's corner: their bounding boxes meet, their shapes do not. Each
// change then makes them touch, and undoing it parts them again; only an answer tested afresh
// after the change can tell.
struct CornerCase {
  const char* name;
  // Called twice by the test: with undo false to bring the shapes together, then with undo true to
  // restore the starting placement. A plain function pointer is enough because the lambdas capture
  // nothing.
  void (*change)(Area3D& zone, StaticBody3D& crate, bool undo);
  int notices;  // enter notices after the change, and leave notices after the undo
};

class CrateAtTheZonesCorner : public ::testing::TestWithParam<CornerCase> {};

// The zone's corner is at (1, 1) in x and z, and the crate's centre at (1.5, 1.5) is 0.707 m from
// it. Turned by 45°, the crate's flat side faces the corner at 0.6 m, which leaves a gap of about
// 0.107 m. Its bounding box still reaches in to 1.5 - 0.849 = 0.651, so a test of boxes alone
// would report an overlap. Turned square, the crate reaches 0.9 and the shapes do meet.
TEST_P(CrateAtTheZonesCorner, IsToldOfOnlyOnceTheShapesMeet) {
  const CornerCase& c = GetParam();
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* crate = f.box("Crate", Vec3(1.5f, 0.0f, 1.5f), Vec3(1.2f), collision_layers::kDefault, Vec3(0.0f, 45.0f, 0.0f));
  crate->animatable = true;
  f.step(3);
  ASSERT_EQ(notices.bodyEntered, 0);
  c.change(*zone, *crate, false);
  f.step(3);
  EXPECT_EQ(notices.bodyEntered, c.notices);
  EXPECT_EQ(zone->overlapsBody(crate), c.notices == 1);
  c.change(*zone, *crate, true);
  f.step(3);
  EXPECT_EQ(notices.bodyExited, c.notices);
  EXPECT_FALSE(zone->overlapsBody(crate));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrateAtTheZonesCorner,
    ::testing::Values(
        CornerCase{"nothing_changes", [](Area3D&, StaticBody3D&, bool) {}, 0},
        CornerCase{
            "crate_turned_square",
            [](Area3D&, StaticBody3D& crate, bool undo) { crate.setRotation(Vec3(0.0f, undo ? 45.0f : 0.0f, 0.0f)); },
            1},
        CornerCase{"crate_grown",
                   [](Area3D&, StaticBody3D& crate, bool undo) {
                     // Half of 2.5 is 1.25, more than the 0.707 m to the zone's corner, so the
                     // grown crate covers that corner even while turned.
                     crate.getNodeAs<CollisionShape3D>("Shape")->setBox(Vec3(undo ? 1.2f : 2.5f));
                   },
                   1},
        CornerCase{"zone_moved_onto_crate",
                   [](Area3D& zone, StaticBody3D&, bool undo) { zone.setPosition(Vec3(undo ? 0.0f : 1.0f)); }, 1},
        CornerCase{"zone_grown",
                   [](Area3D& zone, StaticBody3D&, bool undo) {
                     // Half of 3 is 1.5, which puts the zone's corner at the crate's centre.
                     zone.getNodeAs<CollisionShape3D>("Shape")->setBox(Vec3(undo ? 2.0f : 3.0f));
                   },
                   1},
        CornerCase{"crate_turned_square_off_the_mask",
                   [](Area3D&, StaticBody3D& crate, bool undo) {
                     // The layer changes together with the turn and is not put back by the undo.
                     // The shapes meet as in the plain turn, but the zone must stay silent
                     // throughout.
                     crate.setCollisionLayer(collision_layers::kGround);
                     crate.setRotation(Vec3(0.0f, undo ? 45.0f : 0.0f, 0.0f));
                   },
                   0}),
    [](const auto& p) { return std::string(p.param.name); });

// Layer and mask are tested one way: the zone's mask against the body's layer.
struct MaskCase {
  const char* name;
  CollisionBits zoneMask;
  CollisionBits bodyLayer;
  CollisionBits bodyMask;
  bool seen;
};

class ZoneMask : public ::testing::TestWithParam<MaskCase> {};

// The crate lies within the zone in each case, so only the bits decide. The body's own mask must
// have no say: a body whose mask is 0 is still seen, and one on a layer outside the zone's mask is
// not seen whatever its own mask holds.
TEST_P(ZoneMask, SeesOnlyBodiesOnItsMask) {
  const MaskCase& c = GetParam();
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  zone->setCollisionMask(c.zoneMask);
  NoticeCounter notices(*zone);
  auto* crate = f.box("Crate", Vec3(0.5f, 0.0f, 0.0f), Vec3(0.5f), c.bodyLayer);
  crate->setCollisionMask(c.bodyMask);
  f.step(3);
  EXPECT_EQ(notices.bodyEntered, c.seen ? 1 : 0);
  EXPECT_EQ(zone->overlapsBody(crate), c.seen);
  // A mask changed with the body inside takes effect in the next tick.
  zone->setCollisionMask(c.seen ? CollisionBits{0} : c.bodyLayer);
  f.step();
  EXPECT_EQ(zone->overlapsBody(crate), !c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneMask,
                         ::testing::Values(MaskCase{"same_layer", collision_layers::kDefault,
                                                    collision_layers::kDefault, collision_layers::kDefault, true},
                                           MaskCase{"layer_off_the_mask", collision_layers::kGround,
                                                    collision_layers::kDefault, collision_layers::kDefault, false},
                                           MaskCase{"only_the_body_sees_the_zone", collision_layers::kDefault,
                                                    collision_layers::kGround, collision_layers::kDefault, false},
                                           MaskCase{"one_of_two_mask_bits",
                                                    collision_layers::kDefault | collision_layers::kGround,
                                                    collision_layers::kGround, 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Switching monitoring off counts as a leave for what was inside, even though it has not moved.
// The boxes then trade places unseen. When monitoring returns, the zone must look afresh: it finds
// only "Outside", and the second enter is for that box.
TEST(AreaNotices, AZoneNotMonitoringForgetsAndThenSeesWhatMovedMeanwhile) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* inside = f.box("Inside", Vec3(0.0f), Vec3(0.5f));
  auto* outside = f.box("Outside", Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f));
  inside->animatable = outside->animatable = true;
  f.step(2);
  ASSERT_EQ(notices.bodyEntered, 1);
  zone->monitoring = false;
  f.step();
  EXPECT_EQ(notices.bodyExited, 1);
  inside->setPosition(Vec3(-5.0f, 0.0f, 0.0f));
  outside->setPosition(Vec3(0.0f));
  f.step(2);
  zone->monitoring = true;
  f.step();
  ASSERT_EQ(zone->overlappingBodies().size(), 1u);
  EXPECT_EQ(zone->overlappingBodies()[0], outside);
  EXPECT_EQ(notices.bodyEntered, 2);
}

TEST(AreaNotices, ABodyBuiltWhereAFreedOneStoodIsToldOf) {
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  NoticeCounter notices(*zone);
  auto* crate = f.box("Crate", Vec3(1.5f, 0.0f, 1.5f), Vec3(1.2f), collision_layers::kDefault, Vec3(0.0f, 45.0f, 0.0f));
  f.step(2);
  crate->queueFree();
  // The queued free has to be carried out before the new box is built in the same place.
  f.step();
  // Same place and size as the freed crate, but not turned, so it reaches x = z = 0.9 and does
  // touch the zone. The "no overlap" found for the old crate must not be carried over to it.
  auto* square = f.box("Square", Vec3(1.5f, 0.0f, 1.5f), Vec3(1.2f));
  f.step(2);
  EXPECT_EQ(notices.bodyEntered, 1);
  EXPECT_TRUE(zone->overlapsBody(square));
}

// A zone that has settled (nothing moved near it for a while) keeps its answer without looking;
// each kind of change near it must still reach it in the next tick.
struct SettledCase {
  const char* name;
  bool startsInside;                                              // the crate, when the zone settles
  // The fixture is passed too, so that a change can run ticks of its own.
  std::function<void(PhysicsFixture&, Area3D&, Node3D&)> change;  // made once the zone has settled
  bool insideAfter;
};

class SettledZone : public ::testing::TestWithParam<SettledCase> {};

// The five ticks let the zone settle with the crate at x = 0.5, inside, or x = 6, outside. The
// check before the change makes sure that the answer really has to flip afterwards.
TEST_P(SettledZone, HearsEachChangeNearIt) {
  const SettledCase& c = GetParam();
  PhysicsFixture f;
  auto* zone = f.area("Zone", Vec3(0.0f), Vec3(2.0f));
  // Something else moving every tick, far from the zone, must not wake it.
  auto* faraway = f.box("Faraway", Vec3(40.0f, 0.0f, 0.0f), Vec3(0.5f));
  faraway->animatable = true;
  auto* crate = f.box("Crate", c.startsInside ? Vec3(0.5f, 0.0f, 0.0f) : Vec3(6.0f, 0.0f, 0.0f), Vec3(0.5f));
  crate->animatable = true;
  for (int tick = 0; tick < 5; ++tick) {
    faraway->setPosition(Vec3(40.0f + 0.1f * static_cast<float>(tick), 0.0f, 0.0f));
    f.step();
  }
  ASSERT_EQ(zone->overlapsBody(crate), c.startsInside);
  c.change(f, *zone, *crate);
  f.step(2);
  EXPECT_EQ(zone->overlapsBody(crate), c.insideAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettledZone,
    ::testing::Values(SettledCase{"teleported_in", false,
                                  [](PhysicsFixture&, Area3D&, Node3D& crate) {
                                    // The cast holds because the test always passes a box built by
                                    // the fixture, which is a collision object.
                                    static_cast<CollisionObject3D&>(crate).teleport(Vec3(0.0f));
                                  },
                                  true},
                      SettledCase{"moved_out", true,
                                  [](PhysicsFixture&, Area3D&, Node3D& crate) { crate.setPosition(Vec3(6.0f, 0, 0)); },
                                  false},
                      SettledCase{"its_shape_switched_off", true,
                                  [](PhysicsFixture&, Area3D&, Node3D& crate) {
                                    crate.getNodeAs<CollisionShape3D>("Shape")->setDisabledNow(true);
                                  },
                                  false},
                      SettledCase{"put_on_another_layer", true,
                                  [](PhysicsFixture&, Area3D&, Node3D& crate) {
                                    static_cast<CollisionObject3D&>(crate).setCollisionLayer(collision_layers::kGround
                                                                                             << 1);
                                  },
                                  false},
                      SettledCase{"moved_in_while_the_zone_was_paused", false,
                                  [](PhysicsFixture& f, Area3D& zone, Node3D& crate) {
                                    // The crate arrives while the zone is not processing, and
                                    // nothing moves after the zone resumes. The zone therefore has
                                    // to catch up with a move made during its pause.
                                    zone.setProcessMode(ProcessMode::Disabled);
                                    crate.setPosition(Vec3(0.0f));
                                    f.step(2);
                                    zone.setProcessMode(ProcessMode::Inherit);
                                  },
                                  true}),
    [](const auto& p) { return std::string(p.param.name); });

// Neither area moves, so the flag is the only thing that changes. It is tried in both directions,
// because a settled watcher must both pick up the area and let go of it again.
TEST(SettledZone, SeesAnAreaThatBecomesMonitorable) {
  PhysicsFixture f;
  auto* watcher = f.area("Watcher", Vec3(0.0f), Vec3(2.0f));
  auto* shy = f.area("Shy", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f));
  shy->monitorable = false;
  f.step(5);
  ASSERT_TRUE(watcher->overlappingAreas().empty());
  shy->monitorable = true;
  f.step(2);
  ASSERT_EQ(watcher->overlappingAreas().size(), 1u);
  shy->monitorable = false;
  f.step(2);
  EXPECT_TRUE(watcher->overlappingAreas().empty());
}

}  // namespace
}  // namespace gloam::testing
