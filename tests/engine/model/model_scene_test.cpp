// Scene files instance models by resource name and reach into them by node path.
#include <gtest/gtest.h>

#include "gloam/animation/animation_player.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "model_fixture.h"

namespace gloam {
namespace {

using testing::GlbBuilder;

/// A game-like component for a door the model supplies as a static body.
class TestDoor : public StaticBody3D {
  GLOAM_CLASS(TestDoor, StaticBody3D)

 public:
  // Counts calls from both sources the test uses: the signal connection and the animation's method
  // key.
  int knocks = 0;
  std::string label;
  // Wired in the scene file to this same door's knock.
  Signal<> knocked;
  void knock() { ++knocks; }
};

// The strings given here are the names a scene file uses for the field, method and signal, so
// renaming one breaks the YAML below. The static local is built on the first call and shared
// afterwards.
const ClassInfo& TestDoor::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<TestDoor>("TestDoor", &StaticBody3D::staticClassInfo(), false)
                                    .field("label", &TestDoor::label)
                                    .method("knock", &TestDoor::knock)
                                    .signal("knocked", &TestDoor::knocked)
                                    .build();
  return info;
}

class ModelSceneTest : public ::testing::Test {
 protected:
  ModelSceneTest() {
    // Has to come before a scene that names TestDoor is loaded, as components are looked up by
    // name.
    fixture.tree.classes.add<TestDoor>();
    GlbBuilder glb;
    const int kitchen = glb.addNode({{"name", "Kitchen"}, {"translation", {5.0, 0.0, 0.0}}});
    // The collider with no body kind makes this node a static body, the base class of TestDoor, so
    // the component fits it.
    const int door = glb.addNode(
        {{"name", "Door_Front"}, {"mesh", glb.addCube()}, {"extras", {{"collider", "box"}, {"layer", 4}}}}, kitchen);
    nlohmann::json open = {{"name", "open"}};
    // A one-second slide from the origin to z = 1, with keys at 0 and 1 seconds.
    open["samplers"].push_back(
        {{"input", glb.addFloats({0.0f, 1.0f}, "SCALAR")}, {"output", glb.addFloats({0, 0, 0, 0, 0, 1}, "VEC3")}});
    open["channels"].push_back({{"sampler", 0}, {"target", {{"node", door}, {"path", "translation"}}}});
    glb.doc["animations"].push_back(open);
    glb.addNode({{"name", "Fridge"}, {"mesh", glb.addCube()}}, kitchen);
    fixture.writeFile("Models/house.glb", glb.bytes());
  }

  // Writes to one fixed path, so a later call replaces the scene before it.
  void writeScene(const std::string& yaml) {
    ASSERT_TRUE(files::writeTextAtomic(fixture.root / "Scenes/street.yaml", yaml));
  }

  testing::ModelFixture fixture;
};

TEST_F(ModelSceneTest, ASceneInstancesAModelWithOverridesComponentsAttachedNodesAndConnections) {
  // One scene uses every way of reaching into an instance tried here. Paths under House start at
  // the model's root, while those in connections start at the scene's root and so begin with
  // "House/".
  writeScene(R"(
root:
  name: Street
  type: Node3D
  children:
    - name: House
      instance: Models/house.glb
      props: {position: [0, 10, 0]}
      overrides:
        Kitchen/Fridge: {visible: false}
      components:
        Kitchen/Door_Front: {component: TestDoor, props: {label: front}}
      attach:
        Kitchen/Fridge:
          - {name: Hum, type: Node3D, props: {position: [0, 1, 0]}}
      tracks:
        AnimationPlayer:
          - {animation: open, method: Kitchen/Door_Front, keys: [{time: 0.5, method: knock, args: []}]}
connections:
  - {from: House/Kitchen/Door_Front, signal: knocked, to: House/Kitchen/Door_Front, method: knock}
)");
  std::string error;
  // The name goes without its extension; the file behind it is Scenes/street.yaml.
  auto street = fixture.tree.scenes.instance("Scenes/street", error);
  ASSERT_TRUE(street) << error;
  auto* door = street->getNodeAs<TestDoor>("House/Kitchen/Door_Front");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->label, "front");
  EXPECT_EQ(door->collisionLayer(), 4u);  // the model's own data stays under the component
  EXPECT_TRUE(door->getNodeAs<CollisionShape3D>("CollisionShape"));
  // The house at (0, 10, 0) plus the kitchen at (5, 0, 0); the door adds nothing of its own.
  EXPECT_EQ(door->globalPosition(), Vec3(5.0f, 10.0f, 0.0f));
  door->knocked.emit();
  EXPECT_EQ(door->knocks, 1);
  auto* fridge = street->getNodeAs<MeshInstance3D>("House/Kitchen/Fridge");
  ASSERT_TRUE(street->getNode("House/Kitchen/Fridge/Hum"));
  ASSERT_TRUE(fridge);
  EXPECT_FALSE(fridge->visible());
  // The override changes visibility alone and leaves the model's mesh in place.
  EXPECT_TRUE(fridge->mesh());

  // The scene file's method key rides on the model's own animation.
  auto* player = street->getNodeAs<AnimationPlayer>("House/AnimationPlayer");
  ASSERT_TRUE(player);
  // Only ownership of the root moves into the tree. The nodes stay where they are, so the door and
  // player pointers taken above remain valid.
  Node* inTree = fixture.tree.tree.root().addChild(std::move(street));
  player->play("open");
  // One step from 0 to 1 second passes the method key at 0.5, raising knocks from 1 to 2, and ends
  // on the last position key, z = 1.
  player->advance(1.0);
  EXPECT_EQ(door->knocks, 2);
  EXPECT_NEAR(door->position().z, 1.0f, 1e-5f);
  ASSERT_TRUE(inTree);

  // Imported once: the scene library keeps the model, and a plain instance has no component.
  SceneLoad again = fixture.tree.scenes.load("Models/house.glb");
  ASSERT_TRUE(again.ok());
  // Equal pointers show that the second load returns the kept scene and does not import again.
  EXPECT_EQ(again.scene, fixture.tree.scenes.load("Models/house.glb").scene);
  auto plain = fixture.tree.scenes.instance(*again.scene);
  // The street's component and attached node belong to that scene alone and must not have changed
  // the kept model.
  EXPECT_FALSE(plain->getNodeAs<TestDoor>("Kitchen/Door_Front"));
  EXPECT_FALSE(plain->getNode("Kitchen/Fridge/Hum"));
}

TEST_F(ModelSceneTest, RefusesPathsAndComponentsThatDoNotFitTheModel) {
  struct Case {
    // YAML placed among the keys of the House instance.
    const char* body;
    // The whole message, compared for equality.
    const char* expected;
  };
  // The paths are tried against the model made in the constructor: it has a Fridge that is a mesh
  // and no static body, no Oven, and a single animation named "open".
  const std::vector<Case> cases = {
      {"overrides: {Kitchen/Oven: {visible: false}}",
       "Scenes/street.yaml: Street/House: override of missing node 'Kitchen/Oven'"},
      {"components: {Kitchen/Fridge: {component: TestDoor}}",
       "Scenes/street.yaml: Street/House/Kitchen/Fridge: component 'TestDoor' is not a 'MeshInstance3D'"},
      {"components: {Kitchen/Nothing: {component: TestDoor}}",
       "Scenes/street.yaml: Street/House: no node 'Kitchen/Nothing' inside the instance"},
      {"attach: {Kitchen: [{name: Fridge, type: Node3D}]}",
       "Scenes/street.yaml: Street/House/Kitchen: attached node 'Fridge' is already there"},
      {"tracks: {AnimationPlayer: [{animation: shut, method: Kitchen, keys: []}]}",
       "Scenes/street.yaml: Street/House/AnimationPlayer: no animation 'shut'"},
      {"tracks: {Kitchen: [{animation: open, method: Kitchen, keys: []}]}",
       "Scenes/street.yaml: Street/House/Kitchen: the node holds no animations"},
  };
  for (const Case& c : cases) {
    // The six blanks before the body line it up with "instance", so it becomes another key of
    // House.
    writeScene(std::string("root:\n  name: Street\n  type: Node3D\n  children:\n    - name: House\n"
                           "      instance: Models/house.glb\n      ") +
               c.body + "\n");
    // The same resource name is loaded for each case. The expected messages differ, so a failed
    // load must not be remembered in place of the new text.
    SceneLoad load = fixture.tree.scenes.load("Scenes/street");
    EXPECT_FALSE(load.ok()) << c.body;
    EXPECT_EQ(load.error, c.expected);
  }
}

TEST_F(ModelSceneTest, AMissingOrBrokenModelFailsTheSceneThatInstancesIt) {
  // Forty zero bytes lack the "glTF" mark at the start. Models/none.glb is not written at all, so
  // both kinds of failure are covered.
  fixture.writeFile("Models/broken.glb", std::vector<std::uint8_t>(40, 0));
  for (const char* model : {"Models/none.glb", "Models/broken.glb"}) {
    writeScene(std::string("root:\n  name: Street\n  type: Node3D\n  children:\n    - {name: House, instance: ") +
               model + "}\n");
    SceneLoad load = fixture.tree.scenes.load("Scenes/street");
    EXPECT_FALSE(load.ok());
    // The model's name appears twice: once from the scene that instances it and once at the head
    // of the model's own error, which is passed on. The reason after it is left open.
    EXPECT_NE(load.error.find(std::string("Street/House: instance '") + model + "' failed: " + model + ": "),
              std::string::npos)
        << load.error;
  }
}

}  // namespace
}  // namespace gloam
