// A model written by Blender's own exporter (fixtures/blender_sample.py): y up, lights turned to
// shine along -Z, custom properties as extras, an action as an animation.
#include <gtest/gtest.h>

#include <cmath>

#include "gloam/animation/animation_player.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/omni_light_3d.h"
#include "gloam/render/spot_light_3d.h"
#include "model_fixture.h"

namespace gloam {
namespace {

TEST(BlenderExportTest, ReadsTheExportersHierarchyCollidersLightsAndActions) {
  testing::ModelFixture fixture;
  auto bytes = files::readText(std::filesystem::path(GLOAM_MODEL_FIXTURES) / "blender_sample.glb");
  ASSERT_TRUE(bytes);
  fixture.writeFile("Models/sample.glb", std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  std::string error;
  auto root = fixture.tree.scenes.instance("Models/sample.glb", error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->name(), "sample");

  // Blender's (1, 2, 0) is (1, 0, -2) with y up; the cube sits 1 m above the empty.
  auto* floor = root->getNodeAs<StaticBody3D>("Kitchen/Floor_House");
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->collisionLayer(), 3u);
  const Vec3 at = floor->globalPosition();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.y, 1.0f, 1e-5f);
  EXPECT_NEAR(at.z, -2.0f, 1e-5f);
  auto* shape = floor->getNodeAs<CollisionShape3D>("CollisionShape");
  ASSERT_TRUE(shape);
  EXPECT_NEAR(shape->size().x, 2.0f, 1e-4f);
  auto* mesh = floor->getNodeAs<MeshInstance3D>("MeshInstance");
  ASSERT_TRUE(mesh);
  EXPECT_NEAR(mesh->surfaceMaterial(0)->albedoColor.r, 0.8f, 1e-3f);

  auto* lamp = root->getNodeAs<OmniLight3D>("StreetLamp");
  ASSERT_TRUE(lamp);
  EXPECT_NEAR(lamp->energy, 3.0f, 1e-3f);  // a 30 W lamp
  auto* lantern = root->getNodeAs<SpotLight3D>("LanternMain");
  ASSERT_TRUE(lantern);
  EXPECT_NEAR(lantern->spotAngle, 30.0f, 1e-3f);
  EXPECT_NEAR(lantern->forward().y, -1.0f, 1e-4f);  // Blender's lamps shine down by default

  auto* player = root->getNodeAs<AnimationPlayer>("AnimationPlayer");
  ASSERT_TRUE(player);
  const Animation* wave = player->findAnimation("wave");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->loop, LoopMode::Linear);
  EXPECT_NEAR(wave->length, 25.0 / 24.0, 1e-3);  // the exporter keeps frame numbers: frame 25 at 24 fps
  ASSERT_FALSE(wave->propertyTracks.empty());
  const PropertyTrack& turn = wave->propertyTracks.back();
  EXPECT_EQ(turn.label(), "Arm:rotation");
  EXPECT_NEAR(turn.keys.back().value.asVec3().y, 90.0f, 1e-2f);  // about Blender's z, the engine's y
}

}  // namespace
}  // namespace gloam
