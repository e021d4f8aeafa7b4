/*
 * Builds the benchmark town in code and lets it come to rest. The ground and buildings go under a
 * navigation region, which is then handed to the scene tree; the moving bodies, zones and rays are
 * added beside it, under the root, so they stay out of the region's subtree. Types are registered
 * and the physics and navigation services installed before any node enters the tree. The
 * constructor ends by running the tree for half a second, so callers get a world already in
 * motion.
 */
#include "town_world.h"

#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/navigation/navigation_module.h"
#include "gloam/navigation/path_follower_3d.h"
#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/physics_module.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/physics/scripted_character_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/physics/vehicle_pilot_3d.h"
#include "gloam/physics/vehicle_wheel_3d.h"
#include "gloam/scene/scene_types.h"

namespace gloam::bench {

namespace {

constexpr float kHalf = 100.0f;  // the town is 200 m square
constexpr int kGroundCells = 110;

// The parent owns the new body; the returned pointer is there so that the caller can chain the
// shape onto it.
StaticBody3D* body(Node& parent, const std::string& name, Vec3 at, CollisionBits layer) {
  auto* b = parent.add<StaticBody3D>();
  b->setName(name);
  b->setPosition(at);
  b->setCollisionLayer(layer);
  return b;
}

// Gently rolling ground as one triangle mesh (kGroundCells² × 2 triangles).
void addGround(Node& region) {
  // A plain triangle list, three points to a triangle with no shared indices. Neighbouring cells
  // compute their common corners through the same function, so the edges meet.
  std::vector<Vec3> points;
  const float cell = 2.0f * kHalf / kGroundCells;
  auto height = [](float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
  auto at = [&](int i, int j) {
    const float x = -kHalf + static_cast<float>(i) * cell, z = -kHalf + static_cast<float>(j) * cell;
    return Vec3(x, height(x, z), z);
  };
  // Each cell is split along the diagonal from (i, j) to (i + 1, j + 1), both halves wound so that
  // their right-handed normals point up. With 110 cells a side that makes 24,200 triangles of
  // about 1.8 m.
  for (int i = 0; i < kGroundCells; ++i)
    for (int j = 0; j < kGroundCells; ++j)
      points.insert(points.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
  body(region, "floor_Road", Vec3(0.0f), collision_layers::kGround)
      ->add<CollisionShape3D>("Shape")
      ->setTriangleMesh(std::move(points));
}

// Blocks of buildings on a 40 m grid with streets between, and furniture along the pavements.
void addBlocks(Node& region) {
  // One counter runs through houses, benches and lamps, so no number repeats. A block uses 13 of
  // them: the first has House0 to House3, Bench4 to Bench11 and Lamp12, and the next starts at
  // House13.
  int n = 0;
  for (float bx = -80.0f; bx <= 80.0f; bx += 40.0f) {
    for (float bz = -80.0f; bz <= 80.0f; bz += 40.0f) {
      for (int k = 0; k < 4; ++k) {
        // The two bits of k pick the quadrant: 0 is (-7, -7) from the block's centre, 1 is (7, -7)
        // and 3 is (7, 7).
        const Vec3 at(bx + ((k & 1) ? 7.0f : -7.0f), 4.0f, bz + ((k & 2) ? 7.0f : -7.0f));
        body(region, "House" + std::to_string(n++), at, collision_layers::kDefault)
            ->add<CollisionShape3D>("Shape")
            ->setBox(Vec3(11.0f, 8.0f + static_cast<float>(k), 11.0f));
      }
      for (int k = 0; k < 8; ++k) {
        // Bit 1 of k chooses the axis and bit 0 the side, which puts two benches on each of the
        // four sides. For k = 2 the bench is at x -15.5, z -7 from the centre; k = 6 joins it at z
        // -3.
        const float side = (k & 1) ? 15.5f : -15.5f;
        const Vec3 at = (k & 2) ? Vec3(bx + side, 0.5f, bz - 9.0f + static_cast<float>(k))
                                : Vec3(bx - 9.0f + static_cast<float>(k), 0.5f, bz + side);
        body(region, "Bench" + std::to_string(n++), at, collision_layers::kDefault)
            ->add<CollisionShape3D>("Shape")
            ->setBox(Vec3(1.8f, 0.9f, 0.6f));
      }
      body(region, "Lamp" + std::to_string(n++), Vec3(bx + 16.0f, 2.0f, bz + 16.0f), collision_layers::kDefault)
          ->add<CollisionShape3D>("Shape")
          ->setCylinder(0.15f, 4.0f);
    }
  }
}

void addWalker(SceneTree& tree, Vec3 at, const std::string& target) {
  auto* walker = tree.root().add<CharacterBody3D>();
  walker->setName("Walker");
  walker->setPosition(at);
  walker->setCollisionMask(3);
  auto* shape = walker->add<CollisionShape3D>("Collision");
  shape->setCapsule(0.35f, 1.8f);
  // Raised by half the capsule's height, so the body's origin is at the feet and not at the waist.
  shape->setPosition(Vec3(0.0f, 0.9f, 0.0f));
  walker->add<NavigationAgent3D>("NavigationAgent3D");
  walker->add<PathFollower3D>("Follower")->targetPath = target;
}

void addCar(SceneTree& tree) {
  auto* car = tree.root().add<VehicleBody3D>();
  car->setName("Car");
  car->setPosition(Vec3(-100.0f + 20.0f, 1.0f, -60.0f));
  car->setCollisionMask(3);
  car->add<CollisionShape3D>("Body")->setBox(Vec3(1.7f, 0.7f, 3.8f));
  for (int w = 0; w < 4; ++w) {
    auto* wheel = car->add<VehicleWheel3D>("Wheel" + std::to_string(w));
    // Bit 0 of w picks the side and bit 1 the axle: wheels 0 and 1 at z 1.25 steer, wheels 2 and 3
    // at z -1.25 drive.
    wheel->setPosition(Vec3((w & 1) ? -0.75f : 0.75f, 0.0f, (w & 2) ? -1.25f : 1.25f));
    wheel->useAsSteering = !(w & 2);
    wheel->useAsTraction = (w & 2);
  }
  auto* pilot = car->add<VehiclePilot3D>();
  // The car starts at z -60 on this same line, so its first leg is the full 120 m towards z 60.
  pilot->waypoints = {{-80, 0, 60}, {-80, 0, -60}, {-80, 0, 60}, {-80, 0, -60}};
  pilot->active = true;
}

}  // namespace

std::unique_ptr<NavigationRegion3D> TownWorld::makeTown() {
  auto region = std::make_unique<NavigationRegion3D>();
  region->setName("Town");
  addGround(*region);
  addBlocks(*region);
  return region;
}

TownWorld::TownWorld() {
  tree.console().setEcho(false);
  registerSceneTypes(classes);
  registerPhysicsTypes(classes);
  registerNavigationTypes(classes);
  installPhysics(tree);
  installNavigation(tree);
  // The tree takes ownership; region is only a borrowed pointer to the node inside it. The cast
  // holds because makeTown returns exactly this type.
  region = static_cast<NavigationRegion3D*>(tree.root().addChild(makeTown()));
  triangles = static_cast<int>(region->collectGeometry().size() / 3);

  auto* player = tree.root().add<ScriptedCharacter3D>();
  player->setName("Player");
  player->setPosition(Vec3(-100.0f + 20.0f, 0.5f, 0.0f));
  player->setCollisionMask(3);
  auto* capsule = player->add<CollisionShape3D>("Collision");
  capsule->setCapsule(0.35f, 1.8f);
  capsule->setPosition(Vec3(0.0f, 0.9f, 0.0f));
  player->walkVelocity = Vec3(0.0f, 0.0f, 2.0f);

  auto* targets = tree.root().add<Node3D>("Targets");
  for (int i = 0; i < 5; ++i) {
    // Targets run from x 60 down while walkers run from x -60 up, so the straight lines between
    // the pairs all cross at the centre of the town.
    targets->add<Node3D>("T" + std::to_string(i))->setPosition(Vec3(60.0f - 30.0f * i, 0.0f, 60.0f));
    addWalker(tree, Vec3(-60.0f + 30.0f * i, 0.5f, -60.0f), "/root/Targets/T" + std::to_string(i));
  }
  addCar(tree);
  for (int i = 0; i < 40; ++i) {
    auto* zone = tree.root().add<Area3D>();
    zone->setName("Zone" + std::to_string(i));
    // Odd and even zones lie on opposite sides, so those on one side are 9 m apart.
    zone->setPosition(Vec3(-90.0f + 4.5f * i, 1.0f, (i % 2) ? 20.0f : -20.0f));
    zone->add<CollisionShape3D>("Shape")->setBox(Vec3(3.0f, 2.0f, 3.0f));
  }
  for (int i = 0; i < 20; ++i) {
    auto* ray = tree.root().add<RayCast3D>("Ray" + std::to_string(i));
    ray->setPosition(Vec3(-95.0f + 9.5f * i, 3.0f, 0.0f));
    // From y 3 this reaches down to y -2, below the ground, which stays within 0.3 of zero.
    ray->targetPosition = Vec3(0.0f, -5.0f, 0.0f);
    ray->collisionMask = collision_layers::kAll;
  }
  for (int i = 0; i < 30; ++i) tree.iteration(1.0 / 60.0);  // settle
}

}  // namespace gloam::bench
