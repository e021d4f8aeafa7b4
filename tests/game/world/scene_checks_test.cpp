// A prop whose scene lacks a node it needs is refused when the scene loads, with a message that
// names the file and the node; the stored door and prop scenes load.
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

// Checks scene loading from both sides: stored scenes must instance, and small YAML scenes with
// one requirement unmet must be refused with a message that helps to find the spot. No events are
// sent and no time passes, since the refusal has to come from loading itself.
class SceneChecksTest : public testing::WorldFixture {};

TEST_F(SceneChecksTest, StoredDoorAndPropScenesLoad) {
  for (const char* scene : {"Scenes/doors/door", "Scenes/doors/double_door", "Scenes/doors/phone_booth",
                            "Scenes/props/takeaway_lanterns", "Scenes/props/parking_bay"}) {
    // Fresh for each scene, so a failure prints the message of that scene and not one left from an
    // earlier round.
    std::string error;
    EXPECT_NE(engine->scenes().instance(scene, error), nullptr) << error;
  }
}

TEST_F(SceneChecksTest, PropsMissingTheirNodesAreRefused) {
  // One faulty scene and the text its refusal must contain, built as file, node path from the
  // scene's root, then the reason.
  struct Case {
    const char* yaml;
    const char* message;
  };
  // Related cases go one requirement further each time. For the door, first "Clicked" is absent,
  // then it names an animation the player lacks, then that animation exists but a double door
  // still wants its forced one. A node of the wrong type counts as absent too: SecondLight is
  // there, but as a plain Node3D.
  const Case cases[] = {
      {R"(
root: {name: Shop, type: Node3D, component: takeawayLights}
)",
       "test.yaml: Shop: needs a child 'LanternMain'"},
      {R"(
root:
  name: Shop
  type: Node3D
  component: takeawayLights
  children:
    - name: LanternMain
      type: Node3D
      children: [{name: MainLight, type: OmniLight3D}, {name: SecondLight, type: Node3D}]
)",
       "test.yaml: Shop: needs a light 'SecondLight' under 'LanternMain'"},
      {R"(
root:
  name: housePhone|Text
  type: StaticBody3D
  children: [{name: Swapper, type: Node, component: changeText}]
)",
       "test.yaml: housePhone|Text/Swapper: a text swapper without a text of its own needs a sibling 'context'"},
      {R"(
root:
  name: Door|Anim
  type: StaticBody3D
  children:
    - {name: context, type: Node, component: DialogueText}
    - {name: DoorPlayer, type: AnimationPlayer, component: DoorAnimator}
)",
       "test.yaml: Door|Anim/DoorPlayer: needs a child 'Clicked' naming its click animation"},
      {R"(
root:
  name: Door|Anim
  type: StaticBody3D
  children:
    - {name: context, type: Node, component: DialogueText}
    - name: DoorPlayer
      type: AnimationPlayer
      component: DoorAnimator
      props: {animations: [{name: doorToggle, length: 1, tracks: []}]}
      children: [{name: Clicked, type: Node, component: DialogueText, props: {text: cupboardOpen}}]
)",
       "test.yaml: Door|Anim/DoorPlayer: has no animation 'cupboardOpen' named by 'Clicked'"},
      {R"(
root:
  name: DoubleDoorR|Anim
  type: StaticBody3D
  children:
    - {name: context, type: Node, component: DialogueText}
    - name: DoorPlayer
      type: AnimationPlayer
      component: DoorAnimator
      props: {animations: [{name: doorToggle, length: 1, tracks: []}]}
      children: [{name: Clicked, type: Node, component: DialogueText, props: {text: doorToggle}}]
)",
       "test.yaml: DoubleDoorR|Anim/DoorPlayer: a double door needs the animation 'doorToggleforced'"},
      {R"(
root:
  name: murderKitchen
  type: Area3D
  component: LocationArea
  children:
    - {name: Timer, type: Timer}
    - {name: lookAt, type: Node3D}
)",
       "test.yaml: murderKitchen: the murder zone needs a child 'murderWall'"},
      {R"(
root:
  name: murderKitchen
  type: Area3D
  component: LocationArea
  children:
    - {name: Timer, type: Timer}
    - {name: lookAt, type: Node3D}
    - name: murderWall
      type: StaticBody3D
      children: [{name: Shape, type: CollisionShape3D, component: toggleCollision}]
)",
       "test.yaml: murderKitchen: the shape of 'murderWall' must not be a toggleCollision"},
  };
  for (const auto& c : cases) {
    // Parses from memory; "test.yaml" is merely the name given for the messages, which is why each
    // expected text begins with it.
    gloam::SceneLoad loaded = engine->scenes().parse(c.yaml, "test.yaml");
    EXPECT_FALSE(loaded.ok()) << c.message;
    // Searches for the text instead of comparing the whole error, so more may stand around it. A
    // mismatch prints the error actually received.
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << loaded.error;
  }
}

}  // namespace
}  // namespace pzq
