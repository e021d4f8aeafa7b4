/*
 * Feeds collision shapes into the engine and checks that bad data is refused with a message that
 * locates it, while a good mesh loads and can be hit. The fault cases splice one bad property text
 * into the same scene, write it to a temporary folder that serves as the fixture's root, and
 * remove the folder at the end. The last two tests need no file: one parses a scene from text and
 * casts a ray at it, the other builds the mesh in code and searches the console.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics_fixture.h"

namespace gloam::testing {
namespace {

// Shape data in scene files is checked as it loads: the fault names the file and the node.
struct FaultCase {
  const char* name;
  // A YAML mapping in braces on a single line, because it is pasted straight after "props: ".
  const char* props;
};

class ShapeDataFaults : public ::testing::TestWithParam<FaultCase> {};

std::string sceneWithShape(const std::string& props) {
  // The six spaces before "props" line it up with the name and type of Kerb. With other
  // indentation the shape data would no longer belong to that node.
  return "root:\n  name: Street\n  type: StaticBody3D\n  children:\n    - name: Kerb\n      type: CollisionShape3D\n"
         "      props: " +
         props + "\n";
}

TEST_P(ShapeDataFaults, RefuseTheSceneNamingFileAndNode) {
  // The case name is part of the folder, so cases running at the same time do not overwrite or
  // delete each other's scene.
  const auto root = std::filesystem::temp_directory_path() / ("gloam_shape_faults_" + std::string(GetParam().name));
  std::filesystem::create_directories(root / "Scenes");
  {
    // The inner block closes the stream, so the text is on disk before the fixture reads it.
    std::ofstream out(root / "Scenes" / "street.yaml", std::ios::trunc);
    out << sceneWithShape(GetParam().props);
  }
  PhysicsFixture f(root);
  std::string error;
  EXPECT_EQ(f.scenes.instance("Scenes/street", error), nullptr) << "accepted " << GetParam().props;
  EXPECT_NE(error.find("street.yaml"), std::string::npos) << error;
  EXPECT_NE(error.find("Kerb"), std::string::npos) << error;
  std::filesystem::remove_all(root);
}

// Each case breaks one rule where it can: the negative index, for instance, comes with three whole
// points and a full triple of indices, so only its sign is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDataFaults,
    ::testing::Values(FaultCase{"unknown_shape", "{shape: cone}"}, FaultCase{"negative_size", "{size: [1, -2, 1]}"},
                      FaultCase{"zero_radius", "{shape: sphere, radius: 0}"},
                      FaultCase{"points_not_in_threes", "{shape: mesh, points: [0, 0, 0, 1, 0]}"},
                      FaultCase{"point_of_two", "{shape: convex, points: [[0, 0], [1, 0, 0]]}"},
                      FaultCase{"negative_index",
                                "{shape: mesh, points: [[0, 0, 0], [1, 0, 0], [0, 0, 1]], indices: [0, 1, -1]}"},
                      FaultCase{"indices_not_in_threes", "{shape: mesh, indices: [0, 1]}"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeData, AGoodMeshLoadsAndCollides) {
  PhysicsFixture f;
  auto load = f.scenes.parse(
      "root:\n  name: Floor\n  type: StaticBody3D\n  props: {collisionLayer: 2}\n  children:\n"
      "    - name: Shape\n      type: CollisionShape3D\n"
      "      props: {shape: mesh, points: [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], indices: [0, 2, 1, 0, 3, "
      "2]}\n",
      "floor.yaml");
  ASSERT_TRUE(load.ok()) << load.error;
  std::string error;
  auto floor = f.scenes.instance(*load.scene, error);
  ASSERT_TRUE(floor) << error;
  f.tree.root().addChild(std::move(floor));
  // The square's two triangles share the diagonal where x equals z, and this ray goes down at x =
  // z = 1, right on that seam. It must hit without a step after the body joined the tree.
  auto hit = f.world().castRay({Vec3(1, 2, 1), Vec3(1, -2, 1)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Floor");
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
}

// A mesh cannot move: on a vehicle it is refused with a console line naming the node.
TEST(ShapeData, AMeshOnAMovingBodyIsReported) {
  PhysicsFixture f;
  f.tree.console().setEcho(false);
  auto* car = f.add<VehicleBody3D>();
  car->setName("Car");
  car->add<CollisionShape3D>("Body")->setTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  f.step();
  // One line has to hold both the body's path and the shape's name; two separate lines with one
  // each do not count.
  bool reported = false;
  for (const auto& line : f.tree.console().lines())
    reported = reported || (line.find("/root/Car") != std::string::npos && line.find("Body") != std::string::npos);
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace gloam::testing
