// Node animations of a model play as named animations of its AnimationPlayer.
#include <gtest/gtest.h>

#include <cmath>

#include "gloam/animation/animation_player.h"
#include "gloam/scene/node3d.h"
#include "model_fixture.h"

namespace gloam {
namespace {

using nlohmann::json;
using testing::GlbBuilder;

/// A quaternion (x, y, z, w) turning `degrees` about +Y.
std::vector<float> yaw(float degrees) {
  // A quaternion holds half the turn, in radians: 90 degrees gives 90 * pi / 360 = 0.785, which is
  // 45 degrees.
  const float half = degrees * 3.14159265f / 360.0f;
  return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}

// Adds one sampler, whose key times and values become new accessors, and one channel that applies
// it to a property of the node. Values are flat, so two VEC3 keys take six floats.
void addChannel(GlbBuilder& glb, json& animation, int node, const char* path, const std::vector<float>& times,
                const std::vector<float>& values, const char* type, const char* interpolation = "LINEAR") {
  // Read before the push_back, so it is the index the new sampler will get; a missing list is null
  // and has size 0.
  const int sampler = static_cast<int>(animation["samplers"].size());
  animation["samplers"].push_back({{"input", glb.addFloats(times, "SCALAR")},
                                   {"output", glb.addFloats(values, type)},
                                   {"interpolation", interpolation}});
  animation["channels"].push_back({{"sampler", sampler}, {"target", {{"node", node}, {"path", path}}}});
}

TEST(ModelAnimationTest, ChannelsBecomeTracksOfNamedAnimationsOnTheModelsNodes) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  const int body = glb.addNode({{"name", "Body"}});
  const int arm = glb.addNode({{"name", "ArmL"}, {"mesh", glb.addCube(0.1f)}}, body);
  json walk = {{"name", "walk-loop"}};
  addChannel(glb, walk, arm, "translation", {0.0f, 1.0f}, {0, 0, 0, 2, 0, 0}, "VEC3");
  std::vector<float> turn = yaw(0.0f);
  // Both keys go into one flat list: four floats for 0 degrees, then four for 90.
  for (float v : yaw(90.0f)) turn.push_back(v);
  addChannel(glb, walk, arm, "rotation", {0.0f, 1.0f}, turn, "VEC4");
  json wave = {{"name", "wave"}};
  addChannel(glb, wave, body, "scale", {0.0f, 0.5f, 2.0f}, {1, 1, 1, 2, 2, 2, 3, 3, 3}, "VEC3", "STEP");
  // The animations are copied into the document here, so their channels have to be added before
  // this line.
  glb.doc["animations"] = {walk, wave};

  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  auto* player = root->getNodeAs<AnimationPlayer>("AnimationPlayer");
  ASSERT_TRUE(player);
  // The "-loop" ending is cut from the name and sets the loop mode instead; wave has no such
  // ending and does not loop.
  EXPECT_EQ(player->getAnimationList(), (std::vector<std::string>{"walk", "wave"}));
  EXPECT_EQ(player->findAnimation("walk")->loop, LoopMode::Linear);
  EXPECT_EQ(player->findAnimation("wave")->loop, LoopMode::None);
  // The length is the time of the last key.
  EXPECT_DOUBLE_EQ(player->findAnimation("wave")->length, 2.0);

  // The live tree takes the model over, so nodes are looked up through the returned pointer from
  // here on; player still points to the same node.
  Node* tree = fixture.tree.tree.root().addChild(std::move(root));
  ASSERT_TRUE(tree);
  auto* armNode = tree->getNodeAs<Node3D>("Body/ArmL");
  auto* bodyNode = tree->getNodeAs<Node3D>("Body");
  ASSERT_TRUE(armNode && bodyNode);
  player->play("walk");
  player->advance(0.5);
  // Half way through one second: x runs from 0 to 2 and stands at 1, and the yaw from 0 to 90
  // stands at 45.
  EXPECT_NEAR(armNode->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(armNode->rotation().y, 45.0f, 1e-2f);
  player->play("wave");
  player->advance(1.0);  // a step key holds its value until the next key
  // At 1.0 s the last key passed is the one at 0.5 s, with scale 2; linear blending would give
  // about 2.33.
  EXPECT_EQ(bodyNode->scale(), Vec3(2.0f));
}

TEST(ModelAnimationTest, RotationKeysTurnTheShortWayAcrossTheHalfTurn) {
  testing::ModelFixture fixture;
  GlbBuilder glb;
  const int head = glb.addNode({{"name", "Head"}});
  json look = {{"name", "look"}};
  std::vector<float> keys = yaw(170.0f);
  for (float v : yaw(-170.0f)) keys.push_back(v);
  addChannel(glb, look, head, "rotation", {0.0f, 1.0f}, keys, "VEC4");
  glb.doc["animations"] = {look};
  auto root = fixture.build(glb);
  ASSERT_TRUE(root);
  const Animation* clip = root->getNodeAs<AnimationPlayer>("AnimationPlayer")->findAnimation("look");
  ASSERT_TRUE(clip);
  const auto& trackKeys = clip->propertyTracks.at(0).keys;
  // The keys may leave the range of -180 to 180, for example as 170 and 190, so the test compares
  // their distance and not the angles themselves.
  const float from = trackKeys[0].value.asVec3().y;
  const float to = trackKeys[1].value.asVec3().y;
  EXPECT_NEAR(std::abs(to - from), 20.0f, 1e-2f);  // not 340 degrees the long way round
}

}  // namespace
}  // namespace gloam
