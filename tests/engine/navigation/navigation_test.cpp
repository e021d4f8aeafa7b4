/*
 * Builds small scenes of static boxes around a navigation region, lets the region bake its mesh as
 * it enters the tree, and checks the paths found on it. The scene structs register the types and
 * install physics and navigation first, then assemble the nodes outside the tree and add them in
 * one go, so the bake sees the finished geometry. The tests ask the region for paths, vary which
 * subtrees go into the mesh, reuse and damage the cache file on disk, and lastly step a character
 * along a route.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "gloam/core/files.h"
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

// An axis-aligned box in metres. The size is the full extent, so code that needs the faces halves
// it.
struct Block {
  Vec3 center;
  Vec3 size;
};

// A 40 m square of ground with a building in the middle and a bench beside it.
const Block kBuilding{{0.0f, 3.0f, 0.0f}, {10.0f, 6.0f, 10.0f}};
// Covers x from -2 to 2 and z from 7.5 to 8.5, which leaves a gap of 2.5 m to the building's face
// at z = 5.
const Block kBench{{0.0f, 0.4f, 8.0f}, {4.0f, 0.8f, 1.0f}};

// The region pointer does not own its node: the tree in the fixture does, so it is good only as
// long as the Town lives.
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
    // Set before the region enters the tree, because the bake that happens there already reads and
    // writes the cache.
    region3d->cacheFile = std::move(cache);
    // The centre lies half the thickness below zero, so the ground's top is at y = 0, the height
    // the tests use for path ends.
    addBox(*region3d, "Ground", {{0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}});
    addBox(*region3d, "Building", kBuilding);
    addBox(*region3d, "Bench", kBench);
    region = static_cast<NavigationRegion3D*>(f.tree.root().addChild(std::move(region3d)));
  }

  // Works on a parent that is not in the tree yet. The body carries the position and its child
  // shape only the size, which is why a test can resize a box through the node named Shape.
  static void addBox(Node& parent, std::string name, const Block& block) {
    auto* body = parent.add<StaticBody3D>();
    body->setName(std::move(name));
    body->setPosition(block.center);
    body->add<CollisionShape3D>("Shape")->setBox(block.size);
  }
};

// Compares x and z only, so height plays no part. The margin widens each side: for the building
// and 0.25, a point counts as inside while both |x| and |z| are below 5.25.
bool insideFootprint(Vec3 p, const Block& b, float margin) {
  return std::abs(p.x - b.center.x) < b.size.x * 0.5f + margin && std::abs(p.z - b.center.z) < b.size.z * 0.5f + margin;
}

// Every point along the path keeps clear of the building (less a little of the agent's radius).
void expectPathClear(const std::vector<Vec3>& path, const Block& block) {
  // Written as i + 1 < size, since size() - 1 would wrap round on an empty path. A path of no
  // points or one point checks nothing, so callers assert the length first.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (int s = 0; s <= 20; ++s) {
      // Takes 21 samples per segment, both ends included. On a straight run of 30 m they lie 1.5 m
      // apart, close enough to land several times in a building 10 m wide.
      const Vec3 p = glm::mix(path[i], path[i + 1], static_cast<float>(s) / 20.0f);
      EXPECT_FALSE(insideFootprint(p, block, 0.25f)) << "segment " << i << " crosses at " << p.x << ", " << p.z;
    }
}

struct PathCase {
  const char* name;
  Vec3 from;
  Vec3 to;
  // True when the path needs at least one corner between its two ends, that is, more than two
  // points.
  bool bends;
};

class NavigationPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(NavigationPaths, GoAroundTheBuildingAndTheBench) {
  const PathCase& c = GetParam();
  Town town;
  ASSERT_TRUE(town.region->isBaked());
  const auto path = town.region->findPath(c.from, c.to);
  // Has to stop the test on failure, as front() and back() are undefined on an empty vector.
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(glm::distance(path.front(), c.from), 0.5f);
  EXPECT_LT(glm::distance(path.back(), c.to), 0.5f);
  EXPECT_EQ(path.size() > 2, c.bends);
  expectPathClear(path, kBuilding);
  expectPathClear(path, kBench);
}

// The first line runs along z = 0 through the building, the second along z = 8 through the bench,
// and the third at z = -15 passes 10 m clear of the building. The lambda turns each name into the
// test's suffix, so names must be unique and hold only letters, digits and underscores.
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
  // Together the two checks put the end in a band round the building: outside the square of
  // half-width 5.2, inside the one of half-width 7.
  EXPECT_FALSE(insideFootprint(end, kBuilding, 0.2f));
  EXPECT_TRUE(insideFootprint(end, kBuilding, 2.0f));
  // Beyond the edge of the ground.
  const auto outside = town.region->findPath({-15, 0, -15}, {-30, 0, -15});
  ASSERT_FALSE(outside.empty());
  // The ground ends at x = -20 and the mesh stops short of it by about the agent's radius, so any
  // end from -20 to -19.2 passes.
  EXPECT_NEAR(outside.back().x, -20.0f + 0.4f, 0.4f);
}

// A region over open ground and, beside it in the tree, a room of 8 m with a doorway of 1.2 m in
// its south wall (z = 4) and a door standing shut in it. Both enter the tree together, the region
// first, as a scene file builds them.
struct RoomBesideTheRegion {
  TreeFixture f;
  NavigationRegion3D* region = nullptr;

  RoomBesideTheRegion(std::vector<std::string> sources, bool doorMoves) {
    registerPhysicsTypes(f.classes);
    registerNavigationTypes(f.classes);
    installPhysics(f.tree);
    installNavigation(f.tree);
    auto world = std::make_unique<Node3D>("World");
    region = world->add<NavigationRegion3D>();
    region->setName("Navigation");
    // Paths in the list start from the region itself, so "../Room" names its sibling. The ground
    // stays the region's own child and is baked with or without sources.
    region->sources = std::move(sources);
    Town::addBox(*region, "Ground", {{0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}});
    auto* room = world->add<Node3D>("Room");
    Town::addBox(*room, "WallNorth", {{0.0f, 1.25f, -4.0f}, {8.2f, 2.5f, 0.2f}});
    Town::addBox(*room, "WallWest", {{-4.0f, 1.25f, 0.0f}, {0.2f, 2.5f, 8.2f}});
    Town::addBox(*room, "WallEast", {{4.0f, 1.25f, 0.0f}, {0.2f, 2.5f, 8.2f}});
    // Spans x from -4.1 to -0.6, and its eastern twin 0.6 to 4.1. The 1.2 m between them is
    // exactly the width of the door.
    Town::addBox(*room, "WallSouthWest", {{-2.35f, 1.25f, 4.0f}, {3.5f, 2.5f, 0.2f}});
    Town::addBox(*room, "WallSouthEast", {{2.35f, 1.25f, 4.0f}, {3.5f, 2.5f, 0.2f}});
    Town::addBox(*room, "Door", {{0.0f, 1.05f, 4.0f}, {1.2f, 2.1f, 0.05f}});
    // Must be set before the world enters the tree, since the bake at that moment decides whether
    // the door becomes an obstacle.
    room->getNodeAs<StaticBody3D>("Door")->animatable = doorMoves;
    f.tree.root().addChild(std::move(world));
  }
};

struct RoomCase {
  const char* name;
  std::vector<std::string> sources;
  bool doorMoves;
  // When false, the path is expected to run straight through where the walls stand.
  bool wallsOnTheMesh;
  bool reachesTheRoom;
};

class NavigationSources : public ::testing::TestWithParam<RoomCase> {};

// From the street south of the room to a point inside it, straight across its south wall.
TEST_P(NavigationSources, BakeTheNamedSubtreesAndLeaveOutMovingBodies) {
  const RoomCase& c = GetParam();
  RoomBesideTheRegion scene(c.sources, c.doorMoves);
  ASSERT_TRUE(scene.region->isBaked());
  // At x = 2.5 the straight line meets the eastern half of the south wall, so a path that respects
  // the walls has to swing over to the doorway around x = 0.
  const Vec3 from{2.5f, 0.0f, 10.0f}, to{2.5f, 0.0f, 0.0f};
  const auto path = scene.region->findPath(from, to);
  ASSERT_GE(path.size(), 2u);
  // Compares two booleans, so a path that gets into the shut room fails just as one that stops
  // outside the open room does.
  EXPECT_EQ(glm::distance(path.back(), to) < 0.5f, c.reachesTheRoom) << path.back().x << ", " << path.back().z;
  if (!c.wallsOnTheMesh) {
    EXPECT_EQ(path.size(), 2u) << "the room's walls are not in the mesh: the path runs straight";
    return;
  }
  // With the 0.25 m margin on both wall pieces, a sample within the wall's depth passes only if it
  // lies within 0.35 m of the doorway's middle.
  expectPathClear(path, {{-2.35f, 1.25f, 4.0f}, {3.5f, 2.5f, 0.2f}});
  expectPathClear(path, {{2.35f, 1.25f, 4.0f}, {3.5f, 2.5f, 0.2f}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationSources,
    ::testing::Values(RoomCase{"room_as_a_source_through_its_door", {"../Room"}, true, true, true},
                      RoomCase{"a_door_that_never_moves_shuts_the_room", {"../Room"}, false, true, false},
                      RoomCase{"without_sources_the_room_is_not_baked", {}, true, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NavigationSources, AMissingSourceIsNamedAndTheRestBaked) {
  RoomBesideTheRegion scene({"../Nowhere", "../Room"}, true);
  ASSERT_TRUE(scene.region->isBaked());
  const auto& lines = scene.f.tree.console().lines();
  // One line must hold both the region's full path and the missing source, so that the message
  // tells which node to correct.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("/root/World/Navigation") != std::string::npos && line.find("../Nowhere") != std::string::npos;
  }));
  // The room that does exist is baked: the straight line through its wall is not the path.
  EXPECT_GT(scene.region->findPath({2.5f, 0.0f, 10.0f}, {2.5f, 0.0f, 0.0f}).size(), 2u);
}

TEST(NavigationCache, IsReusedWhileTheGeometryIsTheSame) {
  const auto root = std::filesystem::temp_directory_path() / "gloam_nav_cache_test";
  // Clears what an earlier run may have left; otherwise the first town could load a cache and the
  // check below would fail.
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
  // ...and says so, since a cache left stale would be rebuilt at every start.
  EXPECT_NE(again.f.tree.console().lines().back().find("made from other geometry"), std::string::npos)
      << again.f.tree.console().lines().back();
  const auto path = again.region->findPath({-6, 0, 8}, {6, 0, 8});
  // Uses the new width of 8 m, as kBench still describes the old bench of 4 m.
  expectPathClear(path, {kBench.center, {8.0f, 0.8f, 1.0f}});
  std::filesystem::remove_all(root);
}

TEST(NavigationCache, AFileThatDoesNotMatchIsRebuiltOver) {
  const auto root = std::filesystem::temp_directory_path() / "gloam_nav_cache_bad";
  std::filesystem::create_directories(root);
  // All three are shorter than the fixed part of a cache file, so none can hold a mesh.
  for (const char* junk : {"", "GLNAVMSH", "not a navigation mesh at all"}) {
    {
      // The inner scope closes the stream, so the bytes are on disk before the town opens the
      // file.
      std::ofstream out(root / "town.navcache", std::ios::binary | std::ios::trunc);
      out << junk;
    }
    Town town(root, "town.navcache");
    EXPECT_TRUE(town.region->isBaked()) << junk;
    EXPECT_FALSE(town.region->loadedFromCache()) << junk;
  }
  std::filesystem::remove_all(root);
}

// Damaged caches with a sound header: each is refused before Detour sees it, named on the
// console, and rebuilt from the scene; none crashes and none leaves the town unwalkable.
TEST(NavigationCache, ADamagedCacheIsRefusedAndRebuilt) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("gloam_nav_cache_damaged_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const auto file = root / "town.navcache";
  int polygons = 0;
  {
    Town town(root, "town.navcache");
    polygons = town.region->polygonCount();
  }
  // A file that cannot be read becomes an empty string, which the next line catches before any
  // offset is used.
  const std::string good = files::readText(file).value_or("");
  ASSERT_FALSE(good.empty());
  // The file: magic (8), version (4), hash (8), Detour's mesh parameters, the tile count, then
  // each tile's size and data.
  const std::size_t params = 20;
  const std::size_t tileCountAt = params + sizeof(dtNavMeshParams);
  // Skips the tile count and the first tile's size, four bytes each. The size therefore sits at
  // tile - 4, where one of the damages below writes.
  const std::size_t tile = tileCountAt + 8;
  dtMeshHeader header;
  // Copied out rather than cast, because the bytes in the string need not be aligned for the
  // struct.
  std::memcpy(&header, good.data() + tile, sizeof header);
  std::uint32_t tileCount = 0;
  std::memcpy(&tileCount, good.data() + tileCountAt, 4);
  // Rounds up to a multiple of four, as Detour pads each section of a tile: 5 gives 8, and 8 stays
  // 8.
  const auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
  const std::size_t firstPoly = tile + align4(sizeof(dtMeshHeader)) + align4(12 * std::size_t(header.vertCount));
  // Adds up the sections in Detour's order: polygons, links, detail meshes, detail vertices,
  // detail triangles, then the tree. A section left out would send the tree damage into other
  // data.
  const std::size_t bvTree = firstPoly + align4(sizeof(dtPoly) * std::size_t(header.polyCount)) +
                             align4(sizeof(dtLink) * std::size_t(header.maxLinkCount)) +
                             align4(sizeof(dtPolyDetail) * std::size_t(header.detailMeshCount)) +
                             align4(12 * std::size_t(header.detailVertCount)) +
                             align4(4 * std::size_t(header.detailTriCount));
  struct Damage {
    const char* name;
    std::size_t at;
    // Wide enough for both 0xFFFFFFFF and negative numbers; the cast to 32 bits later keeps the
    // pattern, so -4 is written as 0xFFFFFFFC.
    std::int64_t value;  ///< written as 32 bits, or as 16 for a polygon's vertex
    const char* reason;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::int32_t nanBits;
  // The table holds integers, so the NaN travels as its bit pattern; converting its value to an
  // integer would be undefined.
  std::memcpy(&nanBits, &nan, 4);
  const Damage damages[] = {
      {"one tile too many", tileCountAt, tileCount + 1, ""},
      {"huge tile count", tileCountAt, 0xFFFFFFFF, "more tiles than the mesh holds"},
      {"no tiles allowed", params + offsetof(dtNavMeshParams, maxTiles), 0, "limits Detour cannot hold"},
      {"negative polygon limit", params + offsetof(dtNavMeshParams, maxPolys), -4, "limits Detour cannot hold"},
      {"tile width", params + offsetof(dtNavMeshParams, tileWidth), nanBits, "not numbers"},
      {"tile size", tile - 4, 12, "too small for its header"},
      {"polygon count", tile + offsetof(dtMeshHeader, polyCount), header.polyCount + 1, "do not match its size"},
      {"negative polygon count", tile + offsetof(dtMeshHeader, polyCount), -1, "a count out of range"},
      {"huge polygon count", tile + offsetof(dtMeshHeader, polyCount), 1 << 24, "a count out of range"},
      {"vertex count", tile + offsetof(dtMeshHeader, vertCount), 0, "do not match its size"},
      {"link count", tile + offsetof(dtMeshHeader, maxLinkCount), header.maxLinkCount + 100, "do not match its size"},
      {"off-mesh base", tile + offsetof(dtMeshHeader, offMeshBase), header.polyCount + 3,
       "off-mesh connections outside"},
      {"polygon vertex", firstPoly + offsetof(dtPoly, verts), 0xFFFF, "names a missing vertex"},
      {"tree node", bvTree + offsetof(dtBVNode, i), header.polyCount + 7, "points outside the tile"},
  };
  // Writes the given bytes as the cache, starts a town on them and expects a fresh bake with the
  // polygon count of the undamaged one. The refusal and its reason must stand on the same console
  // line.
  const auto tryCache = [&](const std::string& bytes, const char* name, const char* reason) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    Town town(root, "town.navcache");
    EXPECT_TRUE(town.region->isBaked()) << name;
    EXPECT_FALSE(town.region->loadedFromCache()) << name;
    EXPECT_EQ(town.region->polygonCount(), polygons) << name;
    const auto& lines = town.f.tree.console().lines();
    const bool told = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("ignored the cache") != std::string::npos && line.find(reason) != std::string::npos;
    });
    EXPECT_TRUE(told) << name << ": " << (lines.empty() ? "" : lines.back());
  };
  // Without tree nodes the last damage would land on something other than a node.
  ASSERT_GT(header.bvNodeCount, 0);
  for (const Damage& d : damages) {
    // Starts from the good bytes each time, so every run has a single damage and its reason can be
    // matched.
    std::string bytes = good;
    // Vertex indices are 16 bits wide; a 32-bit write would spoil the neighbouring one as well.
    if (std::string_view(d.name) == "polygon vertex") {
      const auto value = static_cast<std::uint16_t>(d.value);
      std::memcpy(bytes.data() + d.at, &value, 2);
    } else {
      const auto value = static_cast<std::uint32_t>(d.value);
      std::memcpy(bytes.data() + d.at, &value, 4);
    }
    tryCache(bytes, d.name, d.reason);
  }
  tryCache(good.substr(0, good.size() - 10), "cut in a tile", "cut short");
  tryCache(good + "xx", "bytes after the tiles", "bytes after the last tile");
  // Loads what the town in the last tryCache call left on disk, so it proves the write after a
  // refusal.
  Town rebuilt(root, "town.navcache");
  EXPECT_TRUE(rebuilt.region->loadedFromCache()) << "the rebuilt mesh is written back as the cache";
  std::filesystem::remove_all(root);
}

TEST(NavigationAgent, WalksACharacterAroundTheBuildingToItsTarget) {
  Town town;
  auto* walker = town.f.tree.root().add<CharacterBody3D>();
  walker->setName("Walker");
  walker->setPosition({-15.0f, 0.05f, 0.5f});
  auto* shape = walker->add<CollisionShape3D>("Collision");
  shape->setCapsule(0.35f, 1.8f);
  // Raised by half of 1.8 m, so that the walker's own origin is at its feet rather than its
  // middle.
  shape->setPosition({0.0f, 0.9f, 0.0f});
  auto* agent = walker->add<NavigationAgent3D>("NavigationAgent3D");
  auto* follower = walker->add<PathFollower3D>("Follower");
  auto* target = town.f.tree.root().add<Node3D>("Target");
  target->setPosition({15.0f, 0.0f, -0.5f});
  follower->targetPath = "/root/Target";
  follower->speed = 3.0f;
  int ticks = 0;
  // Stops after 1800 ticks, 30 s at 60 ticks a second, so a stuck walker ends in a failed check
  // and not an endless loop.
  while (follower->targetsReached == 0 && ticks < 60 * 30) {
    town.f.step();
    ++ticks;
    // Margin zero tests the walker's origin alone, and the assert ends the run at the first tick
    // inside, while the position still shows where it went in.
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
