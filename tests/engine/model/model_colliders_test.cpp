// Custom properties of a Blender object (node extras) to the engine's bodies, areas and shapes.
#include <gtest/gtest.h>

#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "model_fixture.h"

namespace gloam {
namespace {

using nlohmann::json;
using testing::GlbBuilder;

// One row: the extras put on a node and the body expected from them. drawn tells whether a
// MeshInstance child must exist; animatable is compared only when the body is a StaticBody3D.
struct ColliderCase {
  json extras;
  const char* type;
  CollisionBits layer;
  CollisionBits mask;
  CollisionShape3D::Type shape;
  bool drawn;
  bool animatable;
};

TEST(ModelCollidersTest, ExtrasChooseTheBodyShapeLayerAndMask) {
  using Shape = CollisionShape3D::Type;
  // The first row shows the defaults: a collider alone gives a static body with layer 1 and mask 1
  // whose mesh is still drawn. colliderOnly is written once as 1 and once as true, and both count
  // as set.
  const std::vector<ColliderCase> cases = {
      {{{"collider", "box"}}, "StaticBody3D", 1, 1, Shape::Box, true, false},
      {{{"collider", "convex"}, {"layer", 3}, {"mask", 5}}, "StaticBody3D", 3, 5, Shape::ConvexHull, true, false},
      {{{"collider", "trimesh"}, {"colliderOnly", 1}}, "StaticBody3D", 1, 1, Shape::TriangleMesh, false, false},
      {{{"collider", "box"}, {"body", "area"}, {"mask", 2}, {"colliderOnly", true}},
       "Area3D",
       1,
       2,
       Shape::Box,
       false,
       false},
      {{{"collider", "box"}, {"body", "static"}, {"animatable", true}}, "StaticBody3D", 1, 1, Shape::Box, true, true},
  };
  for (const ColliderCase& c : cases) {
    testing::ModelFixture fixture;
    GlbBuilder glb;
    glb.addNode({{"name", "Floor_House"}, {"mesh", glb.addCube()}, {"extras", c.extras}});
    auto root = fixture.build(glb);
    ASSERT_TRUE(root) << c.extras.dump();
    // Looked up by the class that static bodies and areas share, so both kinds pass here and the
    // exact class is compared by name below.
    auto* body = root->getNodeAs<CollisionObject3D>("Floor_House");
    ASSERT_TRUE(body) << c.extras.dump();
    EXPECT_EQ(body->classInfo().name(), c.type) << c.extras.dump();
    EXPECT_EQ(body->collisionLayer(), c.layer) << c.extras.dump();
    EXPECT_EQ(body->collisionMask(), c.mask) << c.extras.dump();
    auto* shape = body->getNodeAs<CollisionShape3D>("CollisionShape");
    ASSERT_TRUE(shape) << c.extras.dump();
    EXPECT_EQ(shape->type(), c.shape) << c.extras.dump();
    // With colliderOnly the mesh serves as the source of the shape alone, and no MeshInstance is
    // made.
    EXPECT_EQ(body->getNodeAs<MeshInstance3D>("MeshInstance") != nullptr, c.drawn) << c.extras.dump();
    if (auto* staticBody = dynamic_cast<StaticBody3D*>(body)) {
      EXPECT_EQ(staticBody->animatable, c.animatable);
    }
    // The cube has 8 corners, and its 12 triangles make 36 indices. A hull keeps the corners
    // without triangles, a triangle mesh keeps both, and a box is described by its size, so it has
    // neither.
    const std::size_t expectedPoints = c.shape == Shape::ConvexHull ? 8u : c.shape == Shape::TriangleMesh ? 8u : 0u;
    EXPECT_EQ(shape->points().size(), expectedPoints) << c.extras.dump();
    EXPECT_EQ(shape->indices().size(), c.shape == Shape::TriangleMesh ? 36u : 0u) << c.extras.dump();
  }
}

TEST(ModelCollidersTest, ABoxFitsTheMeshWhereverItSitsInTheObject) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  // A 4 x 0 x 2 floor plate whose centre is 1 m above the object's origin.
  const int plate = glb.addMesh({-2, 1, -1, 2, 1, -1, 2, 1, 1, -2, 1, 1}, {0, 2, 1, 0, 3, 2});
  glb.addNode({{"name", "Kerb"}, {"mesh", plate}, {"extras", {{"collider", "box"}}}});
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  auto* shape = root->getNodeAs<CollisionShape3D>("Kerb/CollisionShape");
  ASSERT_TRUE(shape);
  // The shape is offset inside the body. The corners run from -2 to 2 in x and from -1 to 1 in z,
  // with y at 1, so the middle is (0, 1, 0) and the size is 4 by 2.
  EXPECT_EQ(shape->position(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(shape->size().x, 4.0f, 1e-5f);
  EXPECT_NEAR(shape->size().z, 2.0f, 1e-5f);
  // All four corners share y = 1, so the measured height is 0 and the box has to be given some
  // thickness.
  EXPECT_GT(shape->size().y, 0.0f);  // a flat plate still stops a body
}

}  // namespace
}  // namespace gloam
