// The reactive props answer the story's events by name: collision switches, shown and hidden
// meshes, fading barriers, text swappers and the takeaway's lanterns.
#include "game/world/change_text.h"
#include "game/world/invis_range.h"
#include "game/world/takeaway_lights.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/light_3d.h"
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

using gloam::CollisionShape3D;
using gloam::Node3D;

// Sends story events over the bus to small scenes built from YAML, or to the stored lanterns, and
// checks which props react and how. Props are picked by a key compared with a node's name or its
// parent's, so several of these scenes hold near-matches that must stay untouched. Timing is part
// of what is tested: collision switches are written at the end of the frame and need a step()
// before the check, while visibility, barrier fades, texts and light energy are read straight
// after the event.
class PropsTest : public testing::WorldFixture {};

// Shared by two tests. The chair's shape starts disabled and the car door's enabled, giving both
// directions a starting point. Among the meshes, "home_plim" is also the beginning of
// "home_plimZarnQuab" but not a part of "home_quabEat".
constexpr const char* kBodies = R"(
root:
  name: Bodies
  type: Node3D
  children:
    - name: ChairBlock
      type: StaticBody3D
      children:
        - {name: Shape, type: CollisionShape3D, component: toggleCollision, props: {disabled: true}}
    - name: Car
      type: Node3D
      children:
        - name: CarDoor|Text
          type: StaticBody3D
          children:
            - {name: Shape, type: CollisionShape3D, component: toggleCollision}
    - name: home_plim
      type: MeshInstance3D
      component: meshVisibility
    - name: home_plimZarnQuab
      type: MeshInstance3D
      component: meshVisibility
    - name: home_quabEat
      type: MeshInstance3D
      component: meshVisibility
)";

TEST_F(PropsTest, CollisionSwitchesReadTheFlagWhenTheEventArrives) {
  ASSERT_NE(addScene(kBodies), nullptr);
  step();
  auto* chair = &get<CollisionShape3D>("Bodies/ChairBlock/Shape");
  auto* carDoor = &get<CollisionShape3D>("Bodies/Car/CarDoor|Text/Shape");
  ASSERT_TRUE(chair && carDoor);

  // Two toggles in one frame both read "on" before the deferred write: the shape switches once.
  bus().emitDisableCollision("CarDoor");
  // Without a value the event inverts the flag it reads on arrival. Both calls read false and ask
  // for true, so the result is disabled; had the second one seen the first one's write, the two
  // would have cancelled out.
  bus().emitDisableCollision("CarDoor");
  EXPECT_FALSE(carDoor->disabled()) << "the write waits for the end of the frame";
  step();
  EXPECT_TRUE(carDoor->disabled());

  // "ChairBlock" false with the visibility flip: on and hidden; again: still on, shown again.
  auto* chairBody = &get<Node3D>("Bodies/ChairBlock");
  // The second argument sets the disabled flag outright, the third flips the body's visibility.
  // Traced over both calls: disabled goes true, false, false, while visible goes true, false,
  // true.
  bus().emitDisableCollision("ChairBlock", false, true);
  step();
  EXPECT_FALSE(chair->disabled());
  EXPECT_FALSE(chairBody->visible());
  bus().emitDisableCollision("ChairBlock", false, true);
  step();
  EXPECT_FALSE(chair->disabled());
  EXPECT_TRUE(chairBody->visible());

  // A key that no parent holds does nothing.
  bus().emitDisableCollision("NONE", true);
  step();
  EXPECT_FALSE(chair->disabled());
}

TEST_F(PropsTest, MeshesAnswerEveryKeyTheirNameHolds) {
  ASSERT_NE(addScene(kBodies), nullptr);
  step();
  // The name has to contain the key, not the other way round. The short key hides two meshes; the
  // longer one below shows just the mesh that carries it in full.
  bus().emitChangeVisible(false, "home_plim");
  EXPECT_FALSE(get<Node3D>("Bodies/home_plim").visible());
  EXPECT_FALSE(get<Node3D>("Bodies/home_plimZarnQuab").visible());
  EXPECT_TRUE(get<Node3D>("Bodies/home_quabEat").visible());
  bus().emitChangeVisible(true, "home_plimZarnQuab");
  EXPECT_FALSE(get<Node3D>("Bodies/home_plim").visible());
  EXPECT_TRUE(get<Node3D>("Bodies/home_plimZarnQuab").visible());
}

TEST_F(PropsTest, BarriersFadeFartherWhileDrivingAndDriveBarriersVanish) {
  ASSERT_NE(addScene(R"(
root:
  name: Barriers
  type: Node3D
  children:
    - name: Wall
      type: StaticBody3D
      children:
        - name: Shape
          type: CollisionShape3D
          children:
            - {name: MainBarrier, type: MeshInstance3D, component: InvisRange, props: {mesh: {primitive: quad, size: [4, 2]}, materials: [{shader: Shaders/barrier}]}}
    - name: EndWall
      type: StaticBody3D
      children:
        - name: Shape
          type: CollisionShape3D
          children:
            - {name: EndBarrier, type: MeshInstance3D, component: InvisRange, props: {mesh: {primitive: quad, size: [4, 2]}, materials: [{shader: Shaders/barrier}]}}
    - name: TownWall
      type: StaticBody3D
      children:
        - name: Shape
          type: CollisionShape3D
          children:
            - {name: DriveTown, type: MeshInstance3D, component: InvisRange, props: {mesh: {primitive: quad, size: [4, 2]}, materials: [{shader: Shaders/barrier}]}}
)"),
            nullptr);
  step();
  // The fade distances expected in each mode, and whether driving also removes the barrier, mesh
  // and collision together.
  struct Case {
    const char* wall;
    const char* mesh;
    double driving, onFoot;
    bool hiddenWhileDriving;
  };
  // The mesh's name decides the row: MainBarrier goes from 2.5 to 5, EndBarrier from 2.5 to 15,
  // and DriveTown gets the 5 as well although it is hidden.
  const Case cases[] = {{"Wall", "MainBarrier", 5.0, 2.5, false},
                        {"EndWall", "EndBarrier", 15.0, 2.5, false},
                        {"TownWall", "DriveTown", 5.0, 2.5, true}};
  // Looks the material up anew at each call, so it reports the value in force after the latest
  // event. The distances used are exact in binary floating point, which is why plain equality
  // works.
  auto fade = [this](const Case& c) {
    auto* mesh = &get<InvisRange>(std::string("Barriers/") + c.wall + "/Shape/" + c.mesh);
    return mesh->surfaceMaterial(0)->shaderParameter("Fade_Distance").asFloat();
  };
  for (const auto& c : cases) EXPECT_EQ(fade(c), 2.5) << c.mesh << " starts at the walking range";
  // No step follows: fade, visibility and the parent shape's flag have to be changed when the emit
  // returns, unlike the deferred switches of toggleCollision.
  bus().emitInvisRange(true);
  for (const auto& c : cases) {
    const std::string shape = std::string("Barriers/") + c.wall + "/Shape";
    EXPECT_EQ(fade(c), c.driving) << c.mesh;
    EXPECT_EQ(get<Node3D>(shape + "/" + c.mesh).visible(), !c.hiddenWhileDriving) << c.mesh;
    EXPECT_EQ(get<CollisionShape3D>(shape).disabled(), c.hiddenWhileDriving) << c.mesh << " switches at once";
  }
  // Going back on foot has to undo all three changes, including the collision that driving had
  // taken away from TownWall.
  bus().emitInvisRange(false);
  for (const auto& c : cases) {
    const std::string shape = std::string("Barriers/") + c.wall + "/Shape";
    EXPECT_EQ(fade(c), c.onFoot) << c.mesh;
    EXPECT_TRUE(get<Node3D>(shape + "/" + c.mesh).visible()) << c.mesh;
    EXPECT_FALSE(get<CollisionShape3D>(shape).disabled()) << c.mesh;
  }
  // The story hides barriers by name too.
  bus().emitChangeVisible(false, "DriveTown");
  EXPECT_FALSE(get<Node3D>("Barriers/TownWall/Shape/DriveTown").visible());
}

TEST_F(PropsTest, TextSwappersRewriteActionWordsAndPickAlternativeDialogues) {
  // The swapper plays two parts here. Swapper has no text of its own and rewrites its sibling
  // "context"; the ALT_ nodes carry a text and put it into the dialogue they hang under, Text1.
  ASSERT_NE(addScene(R"(
root:
  name: housePhone|Text
  type: StaticBody3D
  children:
    - {name: context, type: Node, component: DialogueText, props: {text: "拨打"}}
    - {name: Swapper, type: Node, component: changeText}
    - name: Text1
      type: Node
      component: DialogueText
      props: {text: '["Ring ring."]'}
      children:
        - {name: ALT_housePhone, type: Node, component: changeText, props: {text: '["Nobody answers."]'}}
        - {name: ALT_resetPolice, type: Node, component: changeText, props: {text: '["The line is dead."]'}}
)"),
            nullptr);
  step();
  // Returns a copy of the current text, so each check sees the state after the event just sent.
  auto text = [this](const std::string& path) { return get<DialogueText>(path).text; };
  // The key "housePhone" is held by the parent's name, the second argument names the node to
  // rewrite, and the third is the new word. ALT_housePhone holds the key as well but must not
  // react.
  bus().emitChangeText("housePhone", "context", "接");
  EXPECT_EQ(text("housePhone|Text/context"), "接");
  EXPECT_EQ(text("housePhone|Text/Text1"), "[\"Ring ring.\"]") << "a key without ALT leaves dialogues alone";

  // With "ALT" first, the second argument becomes the key that selects an alternative by name.
  bus().emitChangeText("ALT", "Phonebooth");
  EXPECT_EQ(text("housePhone|Text/Text1"), "[\"Ring ring.\"]") << "no alternative holds the key";
  bus().emitChangeText("ALT", "resetPolice");
  EXPECT_EQ(text("housePhone|Text/Text1"), "[\"The line is dead.\"]");
  // Alternatives can replace one another: this one goes over the text that ALT_resetPolice has
  // just put in.
  bus().emitChangeText("ALT", "housePhone");
  EXPECT_EQ(text("housePhone|Text/Text1"), "[\"Nobody answers.\"]");
}

TEST_F(PropsTest, LanternsDimByEighthsAndGoOut) {
  const std::string lights = "Takeaway/Lanterns/LanternMain/";
  auto energy = [&](const char* light) { return get<gloam::Light3D>(lights + light).energy; };
  auto shown = [&](const char* light) { return get<gloam::Light3D>(lights + light).visible(); };
  const float start = energy("MainLight");
  // A start of zero would let the division checks below pass without any dimming. The second light
  // is measured against the same value, so both lamps must begin equally bright.
  ASSERT_GT(start, 0.0f);
  // Shows that the group has something in it beforehand; otherwise finding it empty later would
  // prove nothing.
  ASSERT_TRUE(at("Takeaway/Lanterns/ClosingOpenSign/OpenSign"));

  // Level 0 leaves the brightness exactly as it was.
  bus().emitTakeawayLights(0);
  EXPECT_EQ(energy("MainLight"), start);
  bus().emitTakeawayLights(1);
  // Gives the sign's removal a frame to finish before the group's children are counted.
  step();
  EXPECT_FLOAT_EQ(energy("MainLight"), start / 8);
  EXPECT_FLOAT_EQ(energy("SecondLight"), start / 8);
  EXPECT_EQ(at("Takeaway/Lanterns/ClosingOpenSign")->childCount(), 0u) << "closing time clears the group";
  ASSERT_TRUE(at("Takeaway/Lanterns/ClosingOpenSign")) << "the group itself stays";
  bus().emitTakeawayLights(1);
  // The division applies to the current brightness, not to the stored start, so repeated events
  // compound: start / 8 / 8 = start / 64.
  EXPECT_FLOAT_EQ(energy("MainLight"), start / 64);

  // Sent twice in a row; both lights must be hidden after the second event too.
  for (int i = 0; i < 2; ++i) bus().emitTakeawayLights(2);
  EXPECT_FALSE(shown("MainLight"));
  EXPECT_FALSE(shown("SecondLight"));
}

}  // namespace
}  // namespace pzq
