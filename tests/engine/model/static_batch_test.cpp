// Static geometry merged per material and ground cell: by a StaticBatch node and by models whose
// nodes are marked static.
#include "gloam/model/static_batch.h"

#include <gtest/gtest.h>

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
  std::size_t vertices = 0;
  for (auto* b : batches) vertices += b->mesh()->surfaces[0].vertexCount();
  EXPECT_EQ(vertices, 5 * box()->surfaces[0].vertexCount());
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
    std::size_t vertices = 0;
    for (auto* b : batches) {
      const Aabb bounds = b->mesh()->surfaces[0].bounds();
      EXPECT_LE(bounds.max.x - bounds.min.x, batch->cellSize + 1.0f);  // a box is 1 m wide
      vertices += b->mesh()->surfaces[0].vertexCount();
    }
    EXPECT_EQ(vertices, 2 * layout.boxesX.size() * box()->surfaces[0].vertexCount());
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

}  // namespace
}  // namespace gloam
