/*
 * Drives a car on a flat road in steps of a sixtieth of a second and checks how it settles,
 * accelerates, brakes, steers and collides, then when it falls asleep and what wakes it. Road
 * builds the scene and lets the car settle, and its helpers step until a speed or a sleep state is
 * reached or the time runs out. The tests set controls or disturb the scene, step, and only then
 * read the car back. Those about waking first make sure that the car is asleep, since otherwise
 * they would prove nothing.
 */
#include "gloam/physics/vehicle_body_3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "gloam/physics/vehicle_wheel_3d.h"
#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// A small hatchback: 1000 kg, a 1.7 × 0.8 × 3.8 m body, rear-wheel drive, origin low in the body.
VehicleBody3D* hatchback(PhysicsFixture& f, Vec3 at) {
  auto* car = f.add<VehicleBody3D>();
  car->setName("Car");
  car->setPosition(at);
  // The mask must include the ground layer, because the road and the plate in the last touch case
  // are built on it.
  car->setCollisionMask(collision_layers::kDefault | collision_layers::kGround);
  auto* body = car->add<CollisionShape3D>("outCarCollision");
  body->setBox(Vec3(1.7f, 0.8f, 3.8f));
  // The box reaches from y 0.05 to 0.85 above the car's origin (0.45 ± 0.4), which keeps its
  // underside off the road while the wheels carry the car.
  body->setPosition(Vec3(0.0f, 0.45f, 0.0f));
  // Mount points are relative to the car, with +Z forwards and +X to the driver's left, so
  // FL_Wheel has both positive.
  const struct {
    const char* name;
    Vec3 mount;
    bool front;
  } wheels[] = {{"FL_Wheel", {0.75f, 0.2f, 1.25f}, true},
                {"FR_Wheel", {-0.75f, 0.2f, 1.25f}, true},
                {"RL_Wheel", {0.75f, 0.2f, -1.25f}, false},
                {"RR_Wheel", {-0.75f, 0.2f, -1.25f}, false}};
  for (const auto& w : wheels) {
    auto* wheel = car->add<VehicleWheel3D>(w.name);
    wheel->setPosition(w.mount);
    wheel->useAsSteering = w.front;
    wheel->useAsTraction = !w.front;
  }
  return car;
}

struct Road {
  PhysicsFixture f;
  // Borrowed: the scene inside the fixture owns the car, so the pointer holds only while that
  // scene and the car live.
  VehicleBody3D* car;
  Road() {
    // The top of the road is at y 0 (-0.5 + 0.5), the height that later checks on wheels and falls
    // count from.
    f.box("Road", Vec3(0.0f, -0.5f, 0.0f), Vec3(400.0f, 1.0f, 2000.0f), collision_layers::kGround);
    // Starting at z -900 on a road that ends at z 1000 leaves 1900 m ahead. The longest run, 40 s
    // at under 18 m/s, needs less than 720 m of it.
    car = hatchback(f, Vec3(0.0f, 0.6f, -900.0f));
    f.seconds(1.0);  // settle on the springs
  }
  /// Drives with `force` until `speed` (m/s) or `limit` seconds; returns the seconds taken.
  double accelerateTo(float speed, float force, double limit) {
    // Steering is left as it was; only the engine and the brake are set here.
    car->engineForce = force;
    car->brake = 0.0f;
    int ticks = 0;
    // Running out of time also ends the loop, so callers that depend on the speed must check it
    // themselves. A limit of 12 s allows 720 ticks.
    while (car->speed() < speed && ticks < limit * 60) {
      f.step();
      ++ticks;
    }
    // The engine is cut before returning, so a braking test that follows measures the brake and
    // not a car still being driven.
    car->engineForce = 0.0f;
    return ticks / 60.0;
  }
  /// Steps until the car sleeps, for at most `limit` seconds; whether it did.
  bool sleepsWithin(double limit) {
    // The state is looked at before each step, so a car already asleep costs no step at all.
    for (int tick = 0; tick < limit * 60 && !car->sleeping(); ++tick) f.step();
    return car->sleeping();
  }
  /// Steps until the car wakes, for at most `limit` seconds; whether it did.
  bool wakesWithin(double limit) {
    // Also true, without a step, for a car that was awake to begin with. A caller must therefore
    // check that it sleeps before disturbing it.
    for (int tick = 0; tick < limit * 60 && car->sleeping(); ++tick) f.step();
    return !car->sleeping();
  }
};

VehicleWheel3D& wheelOf(const VehicleBody3D& car, std::size_t index) {
  // An index out of range throws from at(), and a wheel whose node is gone comes back null. Both
  // end the test with an exception instead of reading through a bad pointer.
  VehicleWheel3D* wheel = car.wheels().at(index).get();
  if (!wheel) throw std::runtime_error("a wheel is gone");
  return *wheel;
}

std::vector<Mat4> wheelPoses(const VehicleBody3D& car) {
  // The poses are copied, so a later call can be compared with them. Each wheel must still exist,
  // since none is checked for null here.
  std::vector<Mat4> poses;
  for (const auto& wheel : car.wheels()) poses.push_back(wheel->globalTransform());
  return poses;
}

TEST(VehicleBody, SettlesOnItsWheels) {
  Road road;
  // Without this count, a car with no wheels would pass the loop below untested.
  ASSERT_EQ(road.car->wheels().size(), 4u);
  for (const auto& ref : road.car->wheels()) {
    VehicleWheel3D* wheel = ref.get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isInContact()) << wheel->name();
  }
  EXPECT_LT(road.car->speed(), 0.05f);
  // Rotations are in degrees: the car may pitch or roll by at most half a degree at rest.
  EXPECT_NEAR(road.car->globalRotation().x, 0.0f, 0.5f);
  EXPECT_NEAR(road.car->globalRotation().z, 0.0f, 0.5f);
}

TEST(VehicleBody, FullEngineForceReachesEightMetresPerSecondForwards) {
  Road road;
  const float startZ = road.car->globalPosition().z;
  // The limit of 12 s lies beyond the 8 s allowed, so a slow car can still reach the speed and
  // fail on its time. The accepted 2 to 8 s mean an average of 1 to 4 m/s².
  const double seconds = road.accelerateTo(8.0f, 1000.0f, 12.0);
  EXPECT_GE(road.car->speed(), 8.0f);
  EXPECT_LT(seconds, 8.0) << "too sluggish for a small car";
  EXPECT_GT(seconds, 2.0) << "too quick for a small car";
  EXPECT_GT(road.car->globalPosition().z, startZ + 10.0f) << "forward is +Z";
  EXPECT_GT(road.car->forwardSpeed(), 7.9f);
}

TEST(VehicleBody, TopSpeedWithCruisingForceIsNearFifteen) {
  Road road;
  road.car->engineForce = 433.0f;  // what the car's torque curve gives at speed
  road.f.seconds(40.0);
  EXPECT_GT(road.car->speed(), 12.0f);
  EXPECT_LT(road.car->speed(), 18.0f);
}

struct BrakeCase {
  const char* name;
  float brake;
  float maxDistance;  // metres from 8 m/s to a stop
  // The lower bound catches a brake that bites too hard. By v² / 2d, a full brake stopping from 8
  // m/s in 3 to 8 m slows the car by about 10.7 to 4 m/s².
  float minDistance;
};

class VehicleBraking : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(VehicleBraking, StopsFromEightMetresPerSecond) {
  const BrakeCase& c = GetParam();
  Road road;
  road.accelerateTo(8.0f, 1000.0f, 12.0);
  const Vec3 start = road.car->globalPosition();
  road.car->brake = c.brake;
  int ticks = 0;
  // The cap of 3600 ticks is one minute; a car still rolling then fails the speed check below
  // rather than hanging the test.
  while (road.car->speed() > 0.05f && ticks < 60 * 60) {
    road.f.step();
    ++ticks;
  }
  const float distance = glm::distance(road.car->globalPosition(), start);
  EXPECT_LT(road.car->speed(), 0.05f);
  EXPECT_LE(distance, c.maxDistance);
  EXPECT_GE(distance, c.minDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleBraking,
                         ::testing::Values(BrakeCase{"full_brake", 10.0f, 8.0f, 3.0f},
                                           BrakeCase{"held_brake", 15.0f, 6.0f, 2.0f},
                                           BrakeCase{"rolling_out", 1.0f, 120.0f, 30.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(VehicleBody, PositiveSteeringTurnsLeft) {
  Road road;
  road.accelerateTo(5.0f, 1000.0f, 10.0);
  road.car->steering = 0.4f;
  road.car->engineForce = 300.0f;
  road.f.seconds(1.0);
  // Facing +Z, the driver's left is +X.
  EXPECT_GT(road.car->globalPosition().x, 0.5f);
  // Positive yaw about Y turns +Z towards +X, so the heading has to agree with the sideways
  // movement checked above.
  EXPECT_GT(road.car->globalRotation().y, 10.0f);
}

TEST(VehicleBody, TellsWhenABodyStartsTouchingIt) {
  Road road;
  // The wall's near face is at z -890.5 and the car's nose starts near -898.1, which leaves about
  // 7.6 m to gather speed.
  road.f.box("Wall", Vec3(0.0f, 1.0f, -890.0f), Vec3(10.0f, 2.0f, 1.0f));
  std::vector<std::string> touched;
  road.car->bodyEntered.connect(nullptr, [&](Node* other) { touched.push_back(other->name()); });
  road.car->engineForce = 1000.0f;
  road.f.seconds(4.0);
  // The engine keeps pushing after the crash, yet one entry is expected: the signal tells of the
  // start of a touch, not of each tick of it. The road under the wheels must not be reported
  // either.
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], "Wall");
  EXPECT_LT(road.car->globalPosition().z, -890.0f);
}

TEST(VehicleBody, TeleportKeepsTheNewPlace) {
  Road road;
  // Moving the node has to move the simulated body too, or the following steps would carry the car
  // back to where it was.
  road.car->setGlobalPosition(Vec3(20.0f, 0.6f, 20.0f));
  road.f.seconds(0.5);
  EXPECT_NEAR(road.car->globalPosition().x, 20.0f, 0.05f);
  EXPECT_NEAR(road.car->globalPosition().z, 20.0f, 0.05f);
}

// --- Sleeping ---------------------------------------------------------------------------------

TEST(VehicleSleep, LeftAtRestItSleepsStillOnItsWheelsAndCastsNoRaysUnlessHeldAwake) {
  for (const bool canSleep : {true, false}) {
    SCOPED_TRACE(canSleep ? "free to sleep" : "held awake");
    Road road;
    road.car->canSleep = canSleep;
    // For the car held awake this runs the full four seconds and must still end with it awake.
    EXPECT_EQ(road.sleepsWithin(4.0), canSleep);
    const Mat4 pose = road.car->globalTransform();
    const std::vector<Mat4> wheels = wheelPoses(*road.car);
    // The world keeps a running total, so only the difference over the two seconds counts.
    const std::uint64_t rays = road.f.world().raysCast();
    road.f.seconds(2.0);
    EXPECT_EQ(road.car->sleeping(), canSleep);
    // Four wheels, one ray each per tick, and nothing else casts.
    EXPECT_EQ(road.f.world().raysCast() - rays, canSleep ? 0u : 4u * 120u);
    // A car held awake is still simulated and may shift by tiny amounts, so the exact comparisons
    // below apply only to the sleeping one.
    if (!canSleep) continue;
    // Compared for equality, not nearness: a sleeping car and its wheels must not drift at all.
    EXPECT_EQ(road.car->globalTransform(), pose);
    EXPECT_EQ(wheelPoses(*road.car), wheels);
    EXPECT_EQ(road.car->speed(), 0.0f);
    for (std::size_t i = 0; i < road.car->wheels().size(); ++i) {
      const VehicleWheel3D& wheel = wheelOf(*road.car, i);
      EXPECT_TRUE(wheel.isInContact()) << wheel.name();
      EXPECT_EQ(wheel.rpm(), 0.0f) << wheel.name();
      // Resting on the road: the wheel's bottom at the road's top.
      EXPECT_NEAR(wheel.globalPosition().y - wheel.radius, 0.0f, 0.03f) << wheel.name();
    }
  }
}

struct WakeCase {
  const char* name;
  // Runs once on each of two separate roads, so it may only depend on the road it is given.
  std::function<void(Road&)> cause;
};

class VehicleWaking : public ::testing::TestWithParam<WakeCase> {};

// Asleep, then woken: it drives off as a car that was never let sleep does.
TEST_P(VehicleWaking, WakesAtOnceAndDrivesOffAsACarThatNeverSlept) {
  Road sleeper, twin;
  // The twin is the yardstick: it goes through the same cause and drive but has never slept.
  twin.car->canSleep = false;
  ASSERT_TRUE(sleeper.sleepsWithin(4.0));
  twin.f.seconds(4.0);
  for (Road* road : {&sleeper, &twin}) {
    GetParam().cause(*road);
    // A single step is all the sleeper gets to wake up. The twin takes it too, so both have lived
    // equally long since the cause.
    road->f.step();
  }
  EXPECT_FALSE(sleeper.car->sleeping());
  for (Road* road : {&sleeper, &twin}) {
    // Both cars now get the same settings, whatever the cause changed: the twin was held awake,
    // and some causes set the engine force, the brake or canSleep themselves.
    road->car->canSleep = true;
    road->car->engineForce = 800.0f;
    road->car->brake = 0.0f;
    road->f.seconds(3.0);
  }
  EXPECT_GT(sleeper.car->speed(), 3.0f);
  EXPECT_LT(glm::distance(sleeper.car->globalPosition(), twin.car->globalPosition()), 0.05f);
  EXPECT_NEAR(sleeper.car->globalRotation().y, twin.car->globalRotation().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, VehicleWaking,
    ::testing::Values(
        WakeCase{"engine_force", [](Road& r) { r.car->engineForce = 300.0f; }},
        WakeCase{"brake", [](Road& r) { r.car->brake = 2.0f; }},
        WakeCase{"steering", [](Road& r) { r.car->steering = 0.2f; }},
        WakeCase{"a_wheel_of_its_own", [](Road& r) { wheelOf(*r.car, 2).engineForce = 100.0f; }},
        WakeCase{"suspension_tuned", [](Road& r) { wheelOf(*r.car, 0).suspensionStiffness = 45.0f; }},
        WakeCase{"driver_gets_in", [](Road& r) { r.car->canSleep = false; }},
        WakeCase{"velocity_set", [](Road& r) { r.car->setLinearVelocity(Vec3(0.0f, 0.0f, 1.0f)); }},
        WakeCase{"spin_set", [](Road& r) { r.car->setAngularVelocity(Vec3(0.0f, 0.3f, 0.0f)); }},
        WakeCase{"teleported", [](Road& r) { r.car->teleport(r.car->globalPosition() + Vec3(3.0f, 0.0f, 0.0f)); }},
        WakeCase{"node_moved",
                 [](Road& r) { r.car->setGlobalPosition(r.car->globalPosition() + Vec3(2.0f, 0.0f, 0.0f)); }},
        WakeCase{"gravity", [](Road& r) { r.f.world().setGravity(Vec3(0.0f, -9.81f, 0.0f)); }}),
    [](const auto& p) { return std::string(p.param.name); });

// One way of disturbing a sleeping car from outside. The arrangement is made first and hands back
// the action that sets it off, so the test can show in between that the arrangement alone woke
// nothing.
struct TouchCase {
  const char* name;
  /// Sets up what will touch the car or take its support away; it must not wake it yet.
  std::function<std::function<void()>(Road&)> arrange;
  /// What shows the car moved once woken: it was pushed or fell.
  float minTravel;
};

class VehicleTouched : public ::testing::TestWithParam<TouchCase> {};

TEST_P(VehicleTouched, WakesWhenSomethingReachesItOrWhatHoldsItGoes) {
  Road road;
  ASSERT_TRUE(road.sleepsWithin(4.0));
  // The car must be asleep when this returns. An arrangement that moves it, as the plate case
  // does, has to wait for it to sleep again.
  const std::function<void()> act = GetParam().arrange(road);
  road.f.seconds(0.5);
  ASSERT_TRUE(road.car->sleeping()) << "woken before anything reached it";
  const Vec3 start = road.car->globalPosition();
  act();
  EXPECT_TRUE(road.wakesWithin(3.0));
  // Waking may come before any visible movement, so the push or fall gets another half second to
  // show. A minTravel of 0 asks only for the waking.
  road.f.seconds(0.5);
  EXPECT_GE(glm::distance(road.car->globalPosition(), start), GetParam().minTravel);
}

INSTANTIATE_TEST_SUITE_P(Causes, VehicleTouched,
                         ::testing::Values(TouchCase{"a_walker_walks_into_it",
                                                     [](Road& r) -> std::function<void()> {
                                                       // The car's side is at x 0.85, so at 2 m/s the
                                                       // walker covers the gap of at most 3.15 m in about
                                                       // 1.6 s, well within the 3 s allowed.
                                                       ScriptedCharacter3D* walker =
                                                           r.f.walker(Vec3(4.0f, 0.0f, -900.0f));
                                                       return
                                                           [walker] { walker->walkVelocity = Vec3(-2.0f, 0.0f, 0.0f); };
                                                     },
                                                     0.0f},
                                           TouchCase{"a_door_swings_into_it",
                                                     [](Road& r) -> std::function<void()> {
                                                       StaticBody3D* door = r.f.box("Door", Vec3(2.0f, 1.0f, -900.0f),
                                                                                    Vec3(0.2f, 2.0f, 2.0f));
                                                       door->animatable = true;
                                                       // The door is 0.2 m thick, so its new place spans x
                                                       // 0.75 to 0.95 and cuts 0.1 m into the car's side at
                                                       // 0.85.
                                                       return [door] { door->setPosition(Vec3(0.85f, 1.0f, -900.0f)); };
                                                     },
                                                     0.02f},
                                           TouchCase{"another_car_rolls_into_it",
                                                     [](Road& r) -> std::function<void()> {
                                                       // The second car's nose is near z -906.1 and the
                                                       // first one's tail near -901.9, so about 4.2 m part
                                                       // them until the engine is switched on.
                                                       VehicleBody3D* other = hatchback(r.f, Vec3(0.0f, 0.6f, -908.0f));
                                                       other->canSleep = false;
                                                       return [other] { other->engineForce = 1000.0f; };
                                                     },
                                                     0.1f},
                                           TouchCase{"the_ground_is_taken_away",
                                                     [](Road& r) -> std::function<void()> {
                                                       // The plate's top is at y 0.5, so the car is put at
                                                       // 1.1, the same 0.6 m above its support as on the
                                                       // road. Taking the plate away drops it by about 0.5
                                                       // m, more than the 0.3 m asked for.
                                                       StaticBody3D* plate =
                                                           r.f.box("Plate", Vec3(0.0f, 0.25f, -900.0f),
                                                                   Vec3(4.0f, 0.5f, 6.0f), collision_layers::kGround);
                                                       // The car settles on the plate first.
                                                       r.car->teleport(Vec3(0.0f, 1.1f, -900.0f));
                                                       // EXPECT rather than ASSERT, because GoogleTest's
                                                       // ASSERT macros return without a value and this
                                                       // lambda has to return one.
                                                       EXPECT_TRUE(r.sleepsWithin(5.0));
                                                       return [plate] { plate->queueFree(); };
                                                     },
                                                     0.3f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gloam::testing
