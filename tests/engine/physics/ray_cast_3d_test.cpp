/*
 * Steps a small physics scene and checks which collider a ray node reports, then when that stored
 * answer changes. The parameterised cases share one layout, with a walker's own body, the top of a
 * zone and the top of a floor all on the ray's path, so a single flag or the mask decides each
 * answer. Results are read after a step or a forced update, since a ray keeps its last answer in
 * between.
 */
#include "gloam/physics/ray_cast_3d.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// A ray from 2 m up pointing down, held by a walker standing on a floor body, with a zone between.
struct RayCase {
  const char* name;
  bool enabled;
  CollisionBits mask;
  bool excludeParent;
  bool bodies;
  bool areas;
  const char* hit;  // name of the collider, "" for none
};

class RayCastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayCastCases, FindsTheNearestAcceptedObject) {
  const RayCase& c = GetParam();
  PhysicsFixture f;
  f.box("floor_House", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f), collision_layers::kGround);
  f.area("Zone", Vec3(0.0f, 0.25f, 0.0f), Vec3(1.0f, 0.5f, 1.0f));
  auto* walker = f.walker(Vec3(0.0f, 0.0f, 0.0f));
  auto* ray = walker->add<RayCast3D>("StepCheck");
  ray->setPosition(Vec3(0.0f, 2.0f, 0.0f));
  // The ray ends below the floor's top at y 0, so a miss comes from the flags or the mask and not
  // from a ray that is too short.
  ray->targetPosition = Vec3(0.0f, -3.0f, 0.0f);
  ray->enabled = c.enabled;
  ray->collisionMask = c.mask;
  ray->excludeParent = c.excludeParent;
  ray->collideWithBodies = c.bodies;
  ray->collideWithAreas = c.areas;
  f.step(2);
  // No collider becomes an empty string, which lets the "" entries in the table stand for a miss.
  const std::string seen = ray->getCollider() ? ray->getCollider()->name() : "";
  EXPECT_EQ(seen, c.hit);
  EXPECT_EQ(ray->isColliding(), !seen.empty());
  if (seen == "floor_House") {
    EXPECT_NEAR(ray->getCollisionPoint().y, 0.0f, 1e-3f);
    EXPECT_NEAR(ray->getCollisionNormal().y, 1.0f, 1e-3f);
  }
}

constexpr CollisionBits kAll = collision_layers::kAll;
// The zone's top is at y 0.5 (0.25 + 0.25) and the floor's at y 0, so the ray meets the zone first
// whenever areas count. The other floor and walker cases turn areas off to get past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCastCases,
    ::testing::Values(RayCase{"disabled", false, kAll, true, true, true, ""},
                      RayCase{"floor_past_own_body", true, kAll, true, true, false, "floor_House"},
                      RayCase{"own_body_when_not_excluded", true, kAll, false, true, false, "Walker"},
                      RayCase{"zone_when_areas_count", true, kAll, true, true, true, "Zone"},
                      RayCase{"zone_only", true, kAll, true, false, true, "Zone"},
                      RayCase{"mask_without_ground", true, collision_layers::kDefault, true, true, false, ""},
                      RayCase{"nothing_to_collide_with", true, kAll, true, false, false, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RayCast, ForcedUpdateSeesAMoveWithinTheTick) {
  PhysicsFixture f;
  f.ground();
  auto* ray = f.add<RayCast3D>("Probe");
  ray->collisionMask = kAll;
  ray->targetPosition = Vec3(0.0f, -2.0f, 0.0f);
  ray->setPosition(Vec3(100.0f, 1.0f, 0.0f));  // beyond the ground
  f.step();
  EXPECT_FALSE(ray->isColliding());
  ray->setPosition(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(ray->isColliding()) << "results change only on update";
  ray->forceRaycastUpdate();
  EXPECT_TRUE(ray->isColliding());
  // A forced update on a disabled ray clears the earlier hit, collider included, instead of
  // leaving the old answer in place.
  ray->enabled = false;
  ray->forceRaycastUpdate();
  EXPECT_FALSE(ray->isColliding());
  EXPECT_EQ(ray->getCollider(), nullptr);
}

}  // namespace
}  // namespace gloam::testing
