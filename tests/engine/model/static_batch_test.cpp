// Static geometry merged per material and ground cell: by a StaticBatch node and by models whose
// nodes are marked static.
#include "gloam/model/static_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <set>
#include <string>
#include <utility>

#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/primitive_mesh.h"
#include "model_fixture.h"

namespace gloam {
namespace {

using testing::GlbBuilder;

std::shared_ptr<const Mesh> box() {
  auto mesh = std::make_shared<Mesh>();
  mesh->surfaces.push_back(primitives::box(Vec3(1.0f)));
  return mesh;
}

MeshInstance3D* addBox(Node& parent, const char* name, Vec3 position, Color color, Vec3 scale = Vec3(1.0f)) {
  auto* node = parent.add<MeshInstance3D>();
  node->setName(name);
  node->setMesh(box());
  node->surfaceMaterial(0)->albedoColor = color;
  node->setPosition(position);
  node->setScale(scale);
  return node;
}

std::vector<MeshInstance3D*> batchesOf(Node& node) {
  std::vector<MeshInstance3D*> out;
  for (const auto& child : node.children())
    if (child->name().rfind("Batch", 0) == 0) out.push_back(dynamic_cast<MeshInstance3D*>(child.get()));
  return out;
}

TEST(StaticBatchTest, MergesMeshesPerMaterialAndCellAndLeavesTheRestAlone) {
  testing::ModelFixture fixture;
  auto owned = std::make_unique<StaticBatch>();
  StaticBatch* batch = owned.get();
  batch->setPosition(Vec3(0.0f, 1.0f, 0.0f));
  const Color red{1, 0, 0, 1};
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  auto* street = batch->add<Node3D>();
  addBox(*street, "KerbA", Vec3(1, 0, 1), red);
  addBox(*street, "KerbB", Vec3(3, 0, 1), red, Vec3(-1, 1, 1));  // mirrored
  addBox(*street, "Wall", Vec3(2, 0, 2), grey);
  addBox(*street, "FarKerb", Vec3(100, 0, 1), red);  // another cell
  auto* barrier = addBox(*street, "Barrier", Vec3(0, 0, 0), grey);
  barrier->surfaceMaterial(0)->shader = "Shaders/barrier";
  addBox(*street, "Pole", Vec3(2, 0, 3), grey)->castShadow = false;  // drawn apart from the shadowed wall
  auto* hidden = addBox(*street, "Hidden", Vec3(0, 0, 0), grey);
  hidden->setVisible(false);

  fixture.tree.tree.root().addChild(std::move(owned));  // merges when it enters the tree

  const auto batches = batchesOf(*batch);
  ASSERT_EQ(batches.size(), 4u);  // red near, red far, grey, grey without shadows
  // Every merged box once, counted by its full triangles (coarse levels of flat-shaded surfaces
  // add vertices of their own).
  std::size_t triangles = 0;
  for (auto* b : batches) triangles += b->mesh()->surfaces[0].triangleCount();
  EXPECT_EQ(triangles, 5 * box()->surfaces[0].triangleCount());
  EXPECT_EQ(batches[0]->name(), "Batch0");
  std::size_t shadowless = 0;
  for (auto* b : batches) shadowless += b->castShadow ? 0 : 1;
  EXPECT_EQ(shadowless, 1u);
  for (const auto& child : street->children()) {
    auto* m = dynamic_cast<MeshInstance3D*>(child.get());
    const bool kept = child->name() == "Barrier" || child->name() == "Hidden";
    EXPECT_EQ(m->mesh() != nullptr, kept) << child->name();
  }
  // Merged vertices are placed as their nodes were, in the batch's space, and a mirrored box
  // still faces outwards.
  for (auto* b : batches) {
    const MeshSurface& s = b->mesh()->surfaces[0];
    const Aabb bounds = s.bounds();
    if (b->surfaceMaterial(0)->albedoColor == grey) {
      EXPECT_NEAR(bounds.min.x, 1.5f, 1e-5f);
      EXPECT_NEAR(bounds.min.z, b->castShadow ? 1.5f : 2.5f, 1e-5f);
    } else if (bounds.min.x < 50.0f) {
      EXPECT_NEAR(bounds.min.x, 0.5f, 1e-5f);
      EXPECT_NEAR(bounds.max.x, 3.5f, 1e-5f);
      for (std::size_t i = 0; i < s.indices.size(); i += 3) {
        const Vec3 a = s.positions[s.indices[i]];
        const Vec3 n = glm::cross(s.positions[s.indices[i + 1]] - a, s.positions[s.indices[i + 2]] - a);
        const Vec3 centre = a.x < 2.0f ? Vec3(1, 0, 1) : Vec3(3, 0, 1);
        EXPECT_GT(glm::dot(n, a - centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
      }
    }
  }
}

// The cells split the batch's own bounds, wherever its origin lies, into equal parts no wider
// than a cell.
TEST(StaticBatchTest, CellsFollowTheBatchsBoundsNotItsOrigin) {
  struct Layout {
    const char* name;
    Vec3 batchPosition;
    std::vector<float> boxesX;  // one box of one material at each x, z = 0
    std::size_t batches;
  };
  const std::vector<Layout> layouts = {
      {"small, centred on its origin", Vec3(0.0f), {-0.6f, 0.6f}, 1},
      {"small, straddling a multiple of the cell size", Vec3(64.0f, 0, -64.0f), {-2.0f, 2.0f}, 1},
      {"just under a cell wide", Vec3(-10.0f, 0, 0), {-31.0f, 31.0f}, 1},
      {"three cells wide", Vec3(0.0f), {0.0f, 40.0f, 80.0f, 120.0f, 160.0f}, 3},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    testing::ModelFixture fixture;
    auto owned = std::make_unique<StaticBatch>();
    StaticBatch* batch = owned.get();
    batch->setPosition(layout.batchPosition);
    for (float x : layout.boxesX) {
      addBox(*batch, "Part", Vec3(x, 0, 0), Color{0.5f, 0.5f, 0.5f, 1});
      addBox(*batch, "Edge", Vec3(x, 0, 0.6f), Color{1, 0, 0, 1});  // a second look, same cells
    }
    fixture.tree.tree.root().addChild(std::move(owned));
    const auto batches = batchesOf(*batch);
    EXPECT_EQ(batches.size(), 2 * layout.batches);
    std::size_t triangles = 0;
    for (auto* b : batches) {
      const Aabb bounds = b->mesh()->surfaces[0].bounds();
      EXPECT_LE(bounds.max.x - bounds.min.x, batch->cellSize + 1.0f);  // a box is 1 m wide
      triangles += b->mesh()->surfaces[0].triangleCount();
    }
    EXPECT_EQ(triangles, 2 * layout.boxesX.size() * box()->surfaces[0].triangleCount());
  }
}

TEST(StaticBatchTest, ModelNodesMarkedStaticDrawFromTheModelsBatch) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  const int brick = glb.addMaterial({{"name", "brick"}});
  const int glass = glb.addMaterial({{"name", "glass"}});
  const int street = glb.addNode({{"name", "Street"}, {"extras", {{"static", 1}}}});
  glb.addNode({{"name", "HouseA"}, {"mesh", glb.addCube(0.5f, brick)}, {"translation", {10.0, 0.0, 0.0}}}, street);
  glb.addNode({{"name", "HouseB"}, {"mesh", glb.addCube(0.5f, brick)}, {"translation", {12.0, 0.0, 0.0}}}, street);
  glb.addNode({{"name", "Window"}, {"mesh", glb.addCube(0.5f, glass)}}, street);
  glb.addNode({{"name", "Road"}, {"mesh", glb.addCube(0.5f, brick)}, {"extras", {{"collider", "box"}}}}, street);
  glb.addNode({{"name", "Car"}, {"mesh", glb.addCube(0.5f, brick)}});
  // A damaged or careless file may place a part absurdly far off: it still lands in a cell.
  glb.addNode({{"name", "FarOff"}, {"mesh", glb.addCube(0.5f, glass)}, {"translation", {1e30, 0.0, -1e30}}}, street);
  glb.addNode({{"name", "Blood"}, {"mesh", glb.addCube(0.5f, brick)}, {"extras", {{"hidden", 1}}}}, street);

  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getNode("Street/HouseA")->classInfo().name(), "Node3D");
  auto* road = root->getNodeAs<StaticBody3D>("Street/Road");
  ASSERT_TRUE(road);  // colliders stay; only their mesh moves into the batch
  EXPECT_TRUE(road->getNode("CollisionShape"));
  EXPECT_FALSE(road->getNode("MeshInstance"));
  EXPECT_TRUE(root->getNodeAs<MeshInstance3D>("Car"));           // not static
  EXPECT_TRUE(root->getNodeAs<MeshInstance3D>("Street/Blood"));  // hidden until the game shows it

  Node* batch = root->getNode("StaticBatch");
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->children().size(), 3u);  // brick and glass near the origin, the far glass apart
  auto* bricks = dynamic_cast<MeshInstance3D*>(batch->children()[0].get());
  ASSERT_TRUE(bricks);
  EXPECT_EQ(bricks->mesh()->surfaces[0].vertexCount(), 3u * 8u);
  EXPECT_NEAR(bricks->mesh()->bounds().max.x, 12.5f, 1e-5f);
}

/// Ground `cells` metres square at 1 m spacing, its vertices shared, lifted by `height` (x, z).
MeshSurface ground(int cells, float (*height)(float, float)) {
  MeshSurface s;
  const int row = cells + 1;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
      s.positions.emplace_back(fx, height(fx, fz), fz);
      s.normals.emplace_back(0.0f, 1.0f, 0.0f);
      s.uvs.emplace_back(fx, fz);
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const auto a = static_cast<std::uint32_t>(z * row + x);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(row), d = c + 1;
      s.indices.insert(s.indices.end(), {a, c, b, b, c, d});
    }
  return s;
}

/// The same ground shaded by face, as low-poly models are: each square of two triangles has
/// corners of its own with the normal of its first triangle.
MeshSurface flatShaded(const MeshSurface& smooth) {
  MeshSurface s;
  for (std::size_t i = 0; i + 5 < smooth.indices.size(); i += 6) {
    const Vec3 a = smooth.positions[smooth.indices[i]];
    const Vec3 n = glm::normalize(
        glm::cross(smooth.positions[smooth.indices[i + 1]] - a, smooth.positions[smooth.indices[i + 2]] - a));
    const auto base = static_cast<std::uint32_t>(s.positions.size());
    const std::uint32_t corners[4] = {smooth.indices[i], smooth.indices[i + 1], smooth.indices[i + 2],
                                      smooth.indices[i + 5]};
    for (std::uint32_t c : corners) {
      s.positions.push_back(smooth.positions[c]);
      s.normals.push_back(n);
      s.uvs.push_back(smooth.uvs[c]);
    }
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
  return s;
}

float rolling(float x, float z) { return 2.0f * std::sin(x / 9.0f) * std::cos(z / 13.0f); }
/// Pseudo-random bumps of up to 1.5 m a vertex, far above half a pixel at 96 m (about 0.19 m).
float rough(float x, float z) {
  return 1.5f * std::fmod(std::abs(std::sin(x * 12.9898f + z * 78.233f) * 43758.547f), 1.0f);
}

/// The ground's height under (x, z) as the triangle list draws it; NaN where no triangle lies.
float drawnHeight(const MeshSurface& s, const std::vector<std::uint32_t>& indices, float x, float z) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = s.positions[indices[i]], b = s.positions[indices[i + 1]], c = s.positions[indices[i + 2]];
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::abs(area) < 1e-9f) continue;
    const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
    const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
    const float w = 1.0f - u - v;
    if (u >= -1e-4f && v >= -1e-4f && w >= -1e-4f) return u * a.y + v * b.y + w * c.y;
  }
  return NAN;
}

float flat(float, float) { return 0.0f; }

// Far batches get coarse levels over their own vertices, from the batch's coarse distance and
// twice, four and eight times it, each keeping the cell's borders (so neighbouring cells meet) and
// staying within half a pixel of the full surface where it is drawn from. A level is left out
// where it would not save a quarter of the one before (or of the full list), and every level
// where the surface glows.
TEST(StaticBatchTest, FarBatchesGetCoarseLevelsThatKeepTheirBordersAndTheirShape) {
  struct Case {
    const char* name;
    MeshSurface surface;
    float distance;
    std::size_t levels;
    bool byFace = false;  // shaded by face
    bool glows = false;
  };
  const std::vector<Case> cases = {
      // From 100 m the first level is already near the fewest triangles the locked border
      // leaves (158 of 3,200), so none from farther saves a quarter of it.
      {"rolling ground", ground(40, rolling), 100.0f, 1},
      {"rolling ground from nearer", ground(40, rolling), 30.0f, 2},
      {"rolling ground shaded by face", flatShaded(ground(40, rolling)), 30.0f, 2, true},
      // The first level leaves only what the locked border needs: no other saves anything.
      {"level ground", ground(40, flat), 30.0f, 1},
      {"rolling ground kept at full detail", ground(40, rolling), 0.0f, 0},
      {"ground too rough to simplify", ground(40, rough), 12.0f, 0},
      {"rolling ground that glows", ground(40, rolling), 100.0f, 0, false, true},
      {"box of split flat faces", primitives::box(Vec3(4.0f)), 100.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ModelFixture fixture;
    auto owned = std::make_unique<StaticBatch>();
    StaticBatch* batch = owned.get();
    batch->coarseDistance = c.distance;
    auto mesh = std::make_shared<Mesh>();
    mesh->surfaces.push_back(c.surface);
    auto* node = batch->add<MeshInstance3D>();
    node->setMesh(mesh);
    node->surfaceMaterial(0)->emission = c.glows ? Color{1, 0.6f, 0.2f, 1} : Color{0, 0, 0, 1};
    fixture.tree.tree.root().addChild(std::move(owned));
    const auto batches = batchesOf(*batch);
    ASSERT_EQ(batches.size(), 1u);
    const MeshSurface& s = batches[0]->mesh()->surfaces[0];
    EXPECT_EQ(s.indices, c.surface.indices);  // the full list is the one merged
    EXPECT_TRUE(std::equal(c.surface.positions.begin(), c.surface.positions.end(), s.positions.begin()));
    ASSERT_EQ(s.coarseLevels.size(), c.levels);
    EXPECT_TRUE(s.check().empty());
    for (std::size_t level = 1; level <= c.levels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const MeshSurface::CoarseLevel& coarse = s.coarseLevels[level - 1];
      const float before = level == 1 ? 0.0f : s.coarseLevels[level - 2].from;
      EXPECT_TRUE(coarse.from > before && coarse.from <= 8.0f * c.distance &&
                  std::exp2(std::round(std::log2(coarse.from / c.distance))) * c.distance == coarse.from)
          << coarse.from << " m";
      EXPECT_LE(coarse.indices.size(), 3 * s.indicesAt(level - 1).size() / 4);
      for (std::uint32_t i : coarse.indices) ASSERT_LT(i, s.vertexCount());
      // A pixel of a 360-row view at 70 degrees is d * 2 * tan(35) / 360 across d metres away.
      const float halfPixel = 0.5f * coarse.from * 2.0f * std::tan(glm::radians(35.0f)) / 360.0f;
      EXPECT_LE(coarse.error, halfPixel);
      std::set<std::pair<float, float>> kept;
      for (std::uint32_t i : coarse.indices) kept.emplace(s.positions[i].x, s.positions[i].z);
      for (std::uint32_t i : s.indices) {
        const Vec3 p = s.positions[i];
        const bool border = p.x == 0.0f || p.z == 0.0f || p.x == 40.0f || p.z == 40.0f;
        EXPECT_TRUE(!border || kept.count({p.x, p.z})) << "border corner " << p.x << ", " << p.z << " dropped";
        // Every full corner lies on the coarse ground within a pixel (the simplifier measures
        // distance from the surface, not height, so half a pixel is not a hard bound here).
        EXPECT_NEAR(drawnHeight(s, coarse.indices, p.x, p.z), p.y, 2.0f * halfPixel) << "at " << p.x << ", " << p.z;
      }
      // Seen from above, as the full ground is; a face-shaded one keeps each face's own normal.
      for (std::size_t i = 0; i + 2 < coarse.indices.size(); i += 3) {
        const Vec3 a = s.positions[coarse.indices[i]];
        const Vec3 cross = glm::cross(s.positions[coarse.indices[i + 1]] - a, s.positions[coarse.indices[i + 2]] - a);
        // Slivers may stay along a border, whose corners are all kept: upright, or of no area.
        if (glm::length(cross) < 1e-6f) continue;
        EXPECT_GE(cross.y, 0.0f) << "coarse triangle " << i / 3 << " faces down";
        const Vec3 face = glm::normalize(cross);
        for (std::size_t k = 0; k < 3 && c.byFace; ++k)
          EXPECT_LT(glm::distance(s.normals[coarse.indices[i + k]], face), 1e-4f);
      }
    }
  }
}

/// Adds the surface's positions and triangles to the model as a mesh; returns its index.
int addSurface(GlbBuilder& glb, const MeshSurface& surface) {
  std::vector<float> positions;
  for (Vec3 p : surface.positions) positions.insert(positions.end(), {p.x, p.y, p.z});
  return glb.addMesh(positions, surface.indices);
}

TEST(StaticBatchTest, ModelsTakeTheCoarseDistanceOfTheirStaticNodes) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  const int mesh = addSurface(glb, ground(40, rolling));
  const int near = glb.addNode({{"name", "Near"}, {"extras", {{"static", 1}, {"coarseDistance", 0}}}});
  glb.addNode({{"name", "Garden"}, {"mesh", mesh}}, near);  // inherits full detail
  const int far = glb.addNode({{"name", "Far"}, {"extras", {{"static", 1}}}});
  glb.addNode({{"name", "Hill"}, {"mesh", mesh}, {"extras", {{"coarseDistance", 150}}}}, far);
  glb.addNode({{"name", "Field"}, {"mesh", mesh}, {"translation", {0.0, 0.0, 200.0}}}, far);
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  std::vector<float> from;
  for (MeshInstance3D* b : batchesOf(*root->getNode("StaticBatch"))) {
    const MeshSurface& s = b->mesh()->surfaces[0];
    from.push_back(s.coarseLevels.empty() ? 0.0f : s.coarseLevels.front().from);
  }
  std::sort(from.begin(), from.end());
  EXPECT_EQ(from, (std::vector<float>{0.0f, StaticBatch::kDefaultCoarseDistance, 150.0f}));
}

// A shop's inside on a light layer of its own (so the street's lamps can leave it alone) is never
// merged with the outside, even in the same material; in a model the layers come down from the
// node that gives them to every mesh below, merged or not.
TEST(StaticBatchTest, LightLayersKeepMergedMeshesApartAndComeDownFromModelNodes) {
  testing::ModelFixture fixture;
  {
    auto owned = std::make_unique<StaticBatch>();
    StaticBatch* batch = owned.get();
    const Color cream{0.9f, 0.85f, 0.7f, 1};
    addBox(*batch, "Facade", Vec3(0, 0, 0), cream);
    addBox(*batch, "Lining", Vec3(1, 0, 0), cream)->lightLayers = 2;
    addBox(*batch, "Ceiling", Vec3(2, 0, 0), cream)->lightLayers = 2;
    fixture.tree.tree.root().addChild(std::move(owned));
    std::multiset<std::pair<std::uint32_t, std::size_t>> merged;  // layers, triangles
    for (MeshInstance3D* b : batchesOf(*batch)) merged.emplace(b->lightLayers, b->mesh()->surfaces[0].triangleCount());
    const std::size_t one = box()->surfaces[0].triangleCount();
    EXPECT_EQ(merged, (std::multiset<std::pair<std::uint32_t, std::size_t>>{{1u, one}, {2u, 2 * one}}));
  }
  GlbBuilder glb;
  const int plaster = glb.addMaterial({{"name", "plaster"}});
  const int shop = glb.addNode({{"name", "Shop"}, {"extras", {{"static", 1}}}});
  glb.addNode({{"name", "Facade"}, {"mesh", glb.addCube(0.5f, plaster)}}, shop);
  const int inside = glb.addNode({{"name", "Inside"}, {"extras", {{"lightLayers", 2}}}}, shop);
  glb.addNode({{"name", "Lining"}, {"mesh", glb.addCube(0.5f, plaster)}}, inside);
  const int kitchen = glb.addNode({{"name", "Kitchen"}, {"extras", {{"lightLayers", 6}}}}, inside);
  glb.addNode({{"name", "Tiles"}, {"mesh", glb.addCube(0.5f, plaster)}}, kitchen);
  const int counter = glb.addNode({{"name", "Counter"}, {"extras", {{"lightLayers", 2}}}});
  glb.addNode({{"name", "Till"}, {"mesh", glb.addCube(0.5f, plaster)}}, counter);
  glb.addNode({{"name", "Hatch"}, {"mesh", glb.addCube(0.5f, plaster)}, {"extras", {{"collider", "box"}}}}, counter);
  glb.addNode({{"name", "Bin"}, {"mesh", glb.addCube(0.5f, plaster)}});
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  std::multiset<std::uint32_t> layers;
  for (MeshInstance3D* b : batchesOf(*root->getNode("StaticBatch"))) layers.insert(b->lightLayers);
  EXPECT_EQ(layers, (std::multiset<std::uint32_t>{1u, 2u, 6u}));
  const std::pair<const char*, std::uint32_t> moving[] = {
      {"Counter/Till", 2u}, {"Counter/Hatch/MeshInstance", 2u}, {"Bin", 1u}};
  for (const auto& [path, expected] : moving) {
    auto* node = root->getNodeAs<MeshInstance3D>(path);
    ASSERT_TRUE(node) << path;
    EXPECT_EQ(node->lightLayers, expected) << path;
  }
}

// A node that is not static is drawn as it is, so its mesh gets coarse levels of its own.
TEST(StaticBatchTest, ModelNodesThatMoveGetCoarseLevelsOfTheirOwn) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  glb.addNode({{"name", "Drifting"}, {"mesh", addSurface(glb, ground(40, rolling))}});
  glb.addNode({{"name", "Sharp"}, {"mesh", addSurface(glb, ground(40, rolling))}, {"extras", {{"coarseDistance", 0}}}});
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  auto* drifting = root->getNodeAs<MeshInstance3D>("Drifting");
  auto* sharp = root->getNodeAs<MeshInstance3D>("Sharp");
  ASSERT_TRUE(drifting && sharp && drifting->mesh() && sharp->mesh());
  const MeshSurface& levelled = drifting->mesh()->surfaces[0];
  ASSERT_FALSE(levelled.coarseLevels.empty());
  EXPECT_EQ(levelled.coarseLevels.front().from, StaticBatch::kDefaultCoarseDistance);
  EXPECT_LT(levelled.coarseLevels.front().indices.size(), levelled.indices.size());
  EXPECT_TRUE(sharp->mesh()->surfaces[0].coarseLevels.empty());
}

TEST(StaticBatchTest, AWrongCoarseDistanceIsRefusedNamingTheFileAndTheNode) {
  for (const char* value : {"-5", ".nan", "far"}) {
    SCOPED_TRACE(value);
    testing::ModelFixture fixture;
    const std::string yaml = std::string(
                                 "root: {name: Town, type: Node3D, children: [{name: Streets, type: "
                                 "StaticBatch, props: {coarseDistance: ") +
                             value + "}}]}";
    const SceneLoad loaded = fixture.tree.scenes.parse(yaml, "Scenes/town.yaml");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("Scenes/town.yaml"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("Streets"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("coarseDistance"), std::string::npos) << loaded.error;
  }
}

}  // namespace
}  // namespace gloam
