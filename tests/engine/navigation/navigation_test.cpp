#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/navigation/navigation_map.h"
#include "gloam/navigation/navigation_module.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/navigation/path_follower_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/physics_module.h"
#include "gloam/physics/scripted_character_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "support/tree_fixture.h"

namespace gloam::testing {
namespace {

struct Block {
  Vec3 center;
  Vec3 size;
};

// A 40 m square of ground with a building in the middle and a bench beside it.
const Block kBuilding{{0.0f, 3.0f, 0.0f}, {10.0f, 6.0f, 10.0f}};
const Block kBench{{0.0f, 0.4f, 8.0f}, {4.0f, 0.8f, 1.0f}};

struct Town {
  TreeFixture f;
  NavigationRegion3D* region = nullptr;

  explicit Town(std::filesystem::path root = {}, std::string cache = {}) : f(std::move(root)) {
    registerPhysicsTypes(f.classes);
    registerNavigationTypes(f.classes);
    installPhysics(f.tree);
    installNavigation(f.tree);
    auto region3d = std::make_unique<NavigationRegion3D>();
    region3d->setName("Navigation");
    region3d->cacheFile = std::move(cache);
    addBox(*region3d, "Ground", {{0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}});
    addBox(*region3d, "Building", kBuilding);
    addBox(*region3d, "Bench", kBench);
    region = static_cast<NavigationRegion3D*>(f.tree.root().addChild(std::move(region3d)));
  }

  static void addBox(Node& parent, std::string name, const Block& block) {
    auto* body = parent.add<StaticBody3D>();
    body->setName(std::move(name));
    body->setPosition(block.center);
    body->add<CollisionShape3D>("Shape")->setBox(block.size);
  }
};

bool insideFootprint(Vec3 p, const Block& b, float margin) {
  return std::abs(p.x - b.center.x) < b.size.x * 0.5f + margin && std::abs(p.z - b.center.z) < b.size.z * 0.5f + margin;
}

// Every point along the path keeps clear of the building (less a little of the agent's radius).
void expectPathClear(const std::vector<Vec3>& path, const Block& block) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (int s = 0; s <= 20; ++s) {
      const Vec3 p = glm::mix(path[i], path[i + 1], static_cast<float>(s) / 20.0f);
      EXPECT_FALSE(insideFootprint(p, block, 0.25f)) << "segment " << i << " crosses at " << p.x << ", " << p.z;
    }
}

struct PathCase {
  const char* name;
  Vec3 from;
  Vec3 to;
  bool bends;
};

class NavigationPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(NavigationPaths, GoAroundTheBuildingAndTheBench) {
  const PathCase& c = GetParam();
  Town town;
  ASSERT_TRUE(town.region->isBaked());
  const auto path = town.region->findPath(c.from, c.to);
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(glm::distance(path.front(), c.from), 0.5f);
  EXPECT_LT(glm::distance(path.back(), c.to), 0.5f);
  EXPECT_EQ(path.size() > 2, c.bends);
  expectPathClear(path, kBuilding);
  expectPathClear(path, kBench);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavigationPaths,
                         ::testing::Values(PathCase{"across_the_building", {-15, 0, 0}, {15, 0, 0}, true},
                                           PathCase{"past_the_bench", {-6, 0, 8}, {6, 0, 8}, true},
                                           PathCase{"open_ground", {-15, 0, -15}, {15, 0, -15}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NavigationPaths, ATargetOffTheMeshGivesTheNearestReachablePoint) {
  Town town;
  // Inside the closed building (its floor is an island no door reaches): the path ends by its wall.
  const auto inside = town.region->findPath({-15, 0, 0}, {0, 0, 0});
  ASSERT_FALSE(inside.empty());
  const Vec3 end = inside.back();
  EXPECT_FALSE(insideFootprint(end, kBuilding, 0.2f));
  EXPECT_TRUE(insideFootprint(end, kBuilding, 2.0f));
  // Beyond the edge of the ground.
  const auto outside = town.region->findPath({-15, 0, -15}, {-30, 0, -15});
  ASSERT_FALSE(outside.empty());
  EXPECT_NEAR(outside.back().x, -20.0f + 0.4f, 0.4f);
}

TEST(NavigationCache, IsReusedWhileTheGeometryIsTheSame) {
  const auto root = std::filesystem::temp_directory_path() / "gloam_nav_cache_test";
  std::filesystem::remove_all(root);
  {
    Town town(root, "town.navcache");
    EXPECT_FALSE(town.region->loadedFromCache());
    EXPECT_TRUE(std::filesystem::exists(root / "town.navcache"));
  }
  Town again(root, "town.navcache");
  EXPECT_TRUE(again.region->loadedFromCache());
  const int polygons = again.region->polygonCount();
  EXPECT_GT(polygons, 0);
  // Moving the bench changes the input: the mesh is built again.
  again.region->findDescendant("Bench")->getNodeAs<CollisionShape3D>("Shape")->setBox(Vec3(8.0f, 0.8f, 1.0f));
  ASSERT_TRUE(again.region->bake());
  EXPECT_FALSE(again.region->loadedFromCache());
  const auto path = again.region->findPath({-6, 0, 8}, {6, 0, 8});
  expectPathClear(path, {kBench.center, {8.0f, 0.8f, 1.0f}});
  std::filesystem::remove_all(root);
}

TEST(NavigationCache, AFileThatDoesNotMatchIsRebuiltOver) {
  const auto root = std::filesystem::temp_directory_path() / "gloam_nav_cache_bad";
  std::filesystem::create_directories(root);
  for (const char* junk : {"", "GLNAVMSH", "not a navigation mesh at all"}) {
    {
      std::ofstream out(root / "town.navcache", std::ios::binary | std::ios::trunc);
      out << junk;
    }
    Town town(root, "town.navcache");
    EXPECT_TRUE(town.region->isBaked()) << junk;
    EXPECT_FALSE(town.region->loadedFromCache()) << junk;
  }
  std::filesystem::remove_all(root);
}

TEST(NavigationAgent, WalksACharacterAroundTheBuildingToItsTarget) {
  Town town;
  auto* walker = town.f.tree.root().add<CharacterBody3D>();
  walker->setName("Walker");
  walker->setPosition({-15.0f, 0.05f, 0.5f});
  auto* shape = walker->add<CollisionShape3D>("Collision");
  shape->setCapsule(0.35f, 1.8f);
  shape->setPosition({0.0f, 0.9f, 0.0f});
  auto* agent = walker->add<NavigationAgent3D>("NavigationAgent3D");
  auto* follower = walker->add<PathFollower3D>("Follower");
  auto* target = town.f.tree.root().add<Node3D>("Target");
  target->setPosition({15.0f, 0.0f, -0.5f});
  follower->targetPath = "/root/Target";
  follower->speed = 3.0f;
  int ticks = 0;
  while (follower->targetsReached == 0 && ticks < 60 * 30) {
    town.f.step();
    ++ticks;
    ASSERT_FALSE(insideFootprint(walker->globalPosition(), kBuilding, 0.0f))
        << "walked into the building at " << walker->globalPosition().x << ", " << walker->globalPosition().y << ", "
        << walker->globalPosition().z << " tick " << ticks;
  }
  EXPECT_EQ(follower->targetsReached, 1);
  EXPECT_TRUE(agent->isNavigationFinished());
  EXPECT_LT(agent->distanceToTarget(), 1.0f);
  // The detour around a 10 m building at 3 m/s takes well under 20 s.
  EXPECT_LT(ticks, 60 * 20);
}

}  // namespace
}  // namespace gloam::testing
