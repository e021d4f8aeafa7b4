#include "gloam/physics/vehicle_body_3d.h"

#include <gtest/gtest.h>

#include "gloam/physics/vehicle_wheel_3d.h"
#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// A small hatchback: 1000 kg, a 1.7 × 0.8 × 3.8 m body, rear-wheel drive, origin low in the body.
VehicleBody3D* hatchback(PhysicsFixture& f, Vec3 at) {
  auto* car = f.add<VehicleBody3D>();
  car->setName("Car");
  car->setPosition(at);
  car->setCollisionMask(collision_layers::kDefault | collision_layers::kGround);
  auto* body = car->add<CollisionShape3D>("outCarCollision");
  body->setBox(Vec3(1.7f, 0.8f, 3.8f));
  body->setPosition(Vec3(0.0f, 0.45f, 0.0f));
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
  VehicleBody3D* car;
  Road() {
    f.box("Road", Vec3(0.0f, -0.5f, 0.0f), Vec3(400.0f, 1.0f, 2000.0f), collision_layers::kGround);
    car = hatchback(f, Vec3(0.0f, 0.6f, -900.0f));
    f.seconds(1.0);  // settle on the springs
  }
  /// Drives with `force` until `speed` (m/s) or `limit` seconds; returns the seconds taken.
  double accelerateTo(float speed, float force, double limit) {
    car->engineForce = force;
    car->brake = 0.0f;
    int ticks = 0;
    while (car->speed() < speed && ticks < limit * 60) {
      f.step();
      ++ticks;
    }
    car->engineForce = 0.0f;
    return ticks / 60.0;
  }
};

TEST(VehicleBody, SettlesOnItsWheels) {
  Road road;
  ASSERT_EQ(road.car->wheels().size(), 4u);
  for (const auto& ref : road.car->wheels()) {
    VehicleWheel3D* wheel = ref.get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isInContact()) << wheel->name();
  }
  EXPECT_LT(road.car->speed(), 0.05f);
  EXPECT_NEAR(road.car->globalRotation().x, 0.0f, 0.5f);
  EXPECT_NEAR(road.car->globalRotation().z, 0.0f, 0.5f);
}

TEST(VehicleBody, FullEngineForceReachesEightMetresPerSecondForwards) {
  Road road;
  const float startZ = road.car->globalPosition().z;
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
  EXPECT_GT(road.car->globalRotation().y, 10.0f);
}

TEST(VehicleBody, TellsWhenABodyStartsTouchingIt) {
  Road road;
  road.f.box("Wall", Vec3(0.0f, 1.0f, -890.0f), Vec3(10.0f, 2.0f, 1.0f));
  std::vector<std::string> touched;
  road.car->bodyEntered.connect(nullptr, [&](Node* other) { touched.push_back(other->name()); });
  road.car->engineForce = 1000.0f;
  road.f.seconds(4.0);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], "Wall");
  EXPECT_LT(road.car->globalPosition().z, -890.0f);
}

TEST(VehicleBody, TeleportKeepsTheNewPlace) {
  Road road;
  road.car->setGlobalPosition(Vec3(20.0f, 0.6f, 20.0f));
  road.f.seconds(0.5);
  EXPECT_NEAR(road.car->globalPosition().x, 20.0f, 0.05f);
  EXPECT_NEAR(road.car->globalPosition().z, 20.0f, 0.05f);
}

}  // namespace
}  // namespace gloam::testing
