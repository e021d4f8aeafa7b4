/*
 * Feeds animation lists written as YAML to an AnimationPlayer and checks what it accepts, refuses
 * and reports. The refusals run as a table: a malformed list must leave the earlier animations in
 * place and yield an error that names the spot. The other tests follow accepted data through
 * writing back, listing and playing. Two of them go through scene parsing and instancing, where a
 * bad key must stop the scene from being built.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"

namespace gloam::testing {
namespace {

// One refused list. The name also becomes the test's suffix, so it must be unique and hold only
// letters and digits, as GoogleTest demands.
struct BadData {
  const char* name;
  const char* yaml;
  const char* mustMention;  // the animation and track, and the fault
};

void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }

class RejectedAnimations : public ::testing::TestWithParam<BadData> {};

TEST_P(RejectedAnimations, AreRefusedWithAMessageNamingTheirPlace) {
  const BadData& c = GetParam();
  AnimationFixture f;
  // A good list goes in first, so that the refused load has something it could wrongly wipe out.
  f.animations("[{name: kept, length: 1}]");
  std::string error;
  EXPECT_FALSE(f.player->setAnimationData(yaml(c.yaml), error));
  EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  EXPECT_TRUE(f.player->hasAnimation("kept")) << "a refused load must leave the old animations";
}

// Places count from 1, so an animation without a name is 'animation 1'; once the name is known it
// replaces the number. In mixedKinds the three-number list makes the track Vector3, while 'yes
// please' is neither number nor boolean and so arrives as a text.
INSTANTIATE_TEST_SUITE_P(
    Load, RejectedAnimations,
    ::testing::Values(
        BadData{"notAList", "{name: open}", "'animations' must be a list"},
        BadData{"noName", "[{length: 1}]", "animation 1: missing 'name'"},
        BadData{"noLength", "[{name: open}]", "animation 'open': missing 'length'"},
        BadData{"negativeLength", "[{name: open, length: -1}]", "animation 'open': 'length'"},
        BadData{"badLoop", "[{name: open, length: 1, loop: sometimes}]", "animation 'open': 'loop'"},
        BadData{"twice", "[{name: open, length: 1}, {name: open, length: 2}]", "'open' is named twice"},
        BadData{"pathWithoutProperty", "[{name: open, length: 1, tracks: [{path: Door, keys: [{time: 0, value: 1}]}]}]",
                "animation 'open', track 1 (Door): 'path' must be NODE:PROPERTY"},
        BadData{"noKeys", "[{name: open, length: 1, tracks: [{path: 'Door:rotation', keys: []}]}]",
                "animation 'open', track 1 (Door:rotation): 'keys'"},
        BadData{"keyPastTheEnd",
                "[{name: open, length: 1, tracks: [{path: 'Door:rotation', keys: [{time: 1.5, value: [0, 90, 0]}]}]}]",
                "animation 'open', track Door:rotation, key 1: time 1.5"},
        BadData{"keysOutOfOrder",
                "[{name: open, length: 1, tracks: [{path: 'Door:energy', keys: [{time: 0.5, value: 1}, {time: 0.2, "
                "value: 2}]}]}]",
                "animation 'open', track Door:energy, key 2: keys must be in time order"},
        BadData{"mixedKinds",
                "[{name: open, length: 1, tracks: [{path: 'Door:rotation', keys: [{time: 0, value: [0, 0, 0]}, {time: "
                "1, value: yes please}]}]}]",
                "animation 'open', track Door:rotation, key 2: a text among Vector3 keys"},
        BadData{
            "listOfFive",
            "[{name: open, length: 1, tracks: [{path: 'Door:rotation', keys: [{time: 0, value: [1, 2, 3, 4, 5]}]}]}]",
            "track 1 (Door:rotation), key 1: a list value needs 2, 3 or 4 numbers"},
        BadData{"keyWithoutValue", "[{name: open, length: 1, tracks: [{path: 'Door:rotation', keys: [{time: 0}]}]}]",
                "track 1 (Door:rotation), key 1: missing 'value'"},
        BadData{
            "badInterp",
            "[{name: open, length: 1, tracks: [{path: 'Door:energy', interp: smooth, keys: [{time: 0, value: 1}]}]}]",
            "track 1 (Door:energy): 'interp'"},
        BadData{"methodKeyWithoutMethod", "[{name: open, length: 1, tracks: [{method: Door, keys: [{time: 0.5}]}]}]",
                "animation 'open', track 1 (method calls on 'Door'), key 1: missing 'method'"},
        BadData{"argsNotAList",
                "[{name: open, length: 1, tracks: [{method: Door, keys: [{time: 0.5, method: useToggle, args: 3}]}]}]",
                "key 1: 'args' must be a list"},
        BadData{"bothKinds", "[{name: open, length: 1, tracks: [{method: Door, path: 'Door:energy', keys: []}]}]",
                "a track has either 'path' or 'method'"},
        BadData{"typoInTrack", "[{name: open, length: 1, tracks: [{path: 'Door:energy', kyes: []}]}]",
                "unknown entry 'kyes'"}),
    [](const auto& param) { return std::string(param.param.name); });

// Compares the second player's output with the first's, not with the YAML text, so the written
// form may differ from the source. The field checks then catch a value that both passes would lose
// alike.
TEST(AnimationData, WritesBackWhatItRead) {
  AnimationFixture f;
  f.animations(R"(
- name: open
  length: 1.5
  loop: pingpong
  tracks:
    - path: "Door/Leaf:rotation"
      keys: [{time: 0, value: [0, 0, 0]}, {time: 1.5, value: [0, 90, 0], interp: cubic}]
    - method: Door
      keys: [{time: 0.5, method: useToggle, args: [1, two]}]
)");
  const Variant written = f.player->animationData();
  // This player belongs to no tree, so loading and writing back must work without one.
  AnimationPlayer again;
  std::string error;
  ASSERT_TRUE(again.setAnimationData(written, error)) << error;
  EXPECT_EQ(again.animationData(), written);
  const Animation* a = again.findAnimation("open");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->loop, LoopMode::PingPong);
  EXPECT_EQ(a->propertyTracks.at(0).keys.at(1).interp, Interpolation::Cubic);
  EXPECT_EQ(a->methodTracks.at(0).keys.at(0).args, (Variant::Array{1, "two"}));
}

// The order is by character code, not load order: capitals sort before small letters, which puts
// RESET ahead of idle. A length of 0 is accepted, unlike the -1 refused above.
TEST(AnimationData, ListsItsAnimationsByName) {
  AnimationFixture f;
  f.animations("[{name: walk, length: 1}, {name: RESET, length: 0}, {name: idle, length: 2}]");
  EXPECT_EQ(f.player->getAnimationList(), (std::vector<std::string>{"RESET", "idle", "walk"}));
  EXPECT_TRUE(f.player->hasAnimation("idle"));
  EXPECT_FALSE(f.player->hasAnimation("run"));
}

TEST(AnimationData, ASceneFileWithABrokenTrackDoesNotInstance) {
  AnimationFixture f;
  // The key at 2 s lies past the animation's length of 1 s.
  SceneLoad load = f.scenes.parse(R"(
root:
  name: Door
  type: Node3D
  children:
    - name: Player
      type: AnimationPlayer
      props:
        animations: [{name: open, length: 1, tracks: [{path: 'Leaf:rotation', keys: [{time: 2, value: [0, 90, 0]}]}]}]
)",
                                  "Scenes/dev/broken.yaml");
  std::string error;
  // The fault may surface while parsing or while instancing; either way door ends up null, and the
  // message below comes from the stage that failed.
  std::unique_ptr<Node> door = load.ok() ? f.scenes.instance(*load.scene, error) : nullptr;
  EXPECT_EQ(door, nullptr);
  const std::string message = load.ok() ? error : load.error;
  EXPECT_NE(message.find("animations"), std::string::npos) << message;
}

TEST(AnimationData, ASceneFilePlaysItsAnimations) {
  AnimationFixture f;
  SceneLoad load = f.scenes.parse(R"(
root:
  name: Door
  type: Node3D
  children:
    - name: Leaf
      type: Node3D
    - name: Player
      type: AnimationPlayer
      props:
        autoplay: open
        animations:
          - name: open
            length: 1
            tracks: [{path: 'Leaf:rotation', keys: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 90, 0]}]}]
)",
                                  "Scenes/dev/door.yaml");
  ASSERT_TRUE(load.ok()) << load.error;
  std::string error;
  std::unique_ptr<Node> door = f.scenes.instance(*load.scene, error);
  ASSERT_NE(door, nullptr) << error;
  // Fetched before the move: handing over the unique_ptr leaves the nodes where they are, so the
  // pointer stays good while the tree owns them.
  auto* leaf = door->getNodeAs<Node3D>("Leaf");
  f.tree.root().addChild(std::move(door));
  // Nothing calls play(), so autoplay has to start the animation. The run goes past the 1 s
  // length, which leaves the leaf exactly on the last key's value.
  f.run(1.5);
  EXPECT_EQ(leaf->rotation(), Vec3(0, 90, 0));
}

}  // namespace
}  // namespace gloam::testing
