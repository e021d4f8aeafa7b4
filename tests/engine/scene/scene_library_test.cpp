/*
 * Checks that scene files in YAML turn into working node branches and that faulty ones are refused
 * with a telling message. Tests write files into a temporary folder, which the fixture's library
 * reads by resource name, then inspect the built nodes and step the tree to see timers and signal
 * connections act. Doorbell plays the part of a game's own component, and its class is registered
 * before a scene that names it is loaded.
 */
#include "gloam/scene/scene_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "gloam/core/files.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/timer.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

/// A small game-like component: a field, a text field, a method with an argument and a signal.
class Doorbell : public Node3D {
  GLOAM_CLASS(Doorbell, Node3D)

 public:
  int rings = 0;
  std::string tune = "ding";
  Signal<int> rang;
  // The signal carries the count after this ring, so listeners get 3 when rings was 2.
  void ring() { rang.emit(++rings); }
  void ringTimes(int times) { rings += times; }
};

// Built once, on the first call. The strings are the names by which scene files reach the fields,
// methods and signal, so renaming one here breaks the YAML below.
const ClassInfo& Doorbell::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Doorbell>("Doorbell", &Node3D::staticClassInfo(), false)
                                    .field("rings", &Doorbell::rings)
                                    .field("tune", &Doorbell::tune)
                                    .method("ring", &Doorbell::ring)
                                    .method("ringTimes", &Doorbell::ringTimes)
                                    .signal("rang", &Doorbell::rang)
                                    .build();
  return info;
}

class SceneLibraryTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's files.
  SceneLibraryTest()
      : root_(fs::temp_directory_path() / ("gloam_scenes_" + std::to_string(::getpid()))), fixture_(root_) {
    fixture_.classes.add<Doorbell>();
  }
  ~SceneLibraryTest() override { fs::remove_all(root_); }

  // Takes the resource name without its ending. A failed write ends just this helper, not the test
  // that called it.
  void write(const std::string& resource, const std::string& yaml) {
    ASSERT_TRUE(files::writeTextAtomic(root_ / (resource + ".yaml"), yaml));
  }
  SceneLibrary& scenes() { return fixture_.scenes; }

  // Must stay declared before fixture_: members are set up in declaration order, and fixture_ is
  // given root_.
  fs::path root_;
  testing::TreeFixture fixture_;
};

TEST_F(SceneLibraryTest, BuildsNodesWithPropsGroupsInstancesAndConnections) {
  write("Scenes/bell", R"(
root:
  name: Bell
  type: Node3D
  component: Doorbell
  props: {tune: "dong", position: [1, 2, 3]}
  children:
    - {name: Clock, type: Timer, props: {waitTime: 0.5, oneShot: true, autostart: true}}
connections:
  - {from: Clock, signal: timeout, to: ., method: ring}
)");
  // Two copies of one scene: FrontBell starts at 2 rings with a 0.25 s clock, while the second
  // keeps 0 rings and 0.5 s. The connection joins the copies by name.
  write("Scenes/house", R"(
root:
  name: House
  type: Node3D
  groups: [buildings]
  children:
    - instance: Scenes/bell
      name: FrontBell
      props: {rings: 2}
      overrides: {Clock: {waitTime: 0.25}}
    - instance: Scenes/bell
connections:
  - {from: FrontBell, signal: rang, to: Bell, method: ringTimes}
)");
  std::string error;
  std::unique_ptr<Node> house = scenes().instance("Scenes/house", error);
  ASSERT_TRUE(house) << error;
  EXPECT_TRUE(house->isInGroup("buildings"));
  EXPECT_EQ(house->sceneFile(), "Scenes/house");
  auto* front = house->getNodeAs<Doorbell>("FrontBell");
  auto* plain = house->getNodeAs<Doorbell>("Bell");  // an instance keeps its stored root name
  ASSERT_TRUE(front && plain);
  EXPECT_EQ(front->tune, "dong");
  EXPECT_EQ(front->rings, 2);
  EXPECT_EQ(front->position(), Vec3(1, 2, 3));
  EXPECT_DOUBLE_EQ(front->getNodeAs<Timer>("Clock")->waitTime, 0.25);
  EXPECT_DOUBLE_EQ(plain->getNodeAs<Timer>("Clock")->waitTime, 0.5);
  front->ring();
  EXPECT_EQ(plain->rings, 3);  // rang(3) reached ringTimes(3) on the other bell

  // The tree owns the house from here; front and plain stay valid because the nodes themselves are
  // not copied.
  fixture_.tree.root().addChild(std::move(house));
  fixture_.step(20);  // the 0.25 s timer fires through the scene's own connection
  EXPECT_EQ(front->rings, 4);
  // The 3 came from the direct ring and the 4 from the timer's ring, as rang(4). The twenty steps
  // must stay short of 0.5 s, or this bell's own clock would add one more.
  EXPECT_EQ(plain->rings, 3 + 4);
}

TEST_F(SceneLibraryTest, AnInstanceGivesInnerNodesComponentsAndAttachedChildren) {
  write("Scenes/porch", R"(
root:
  name: Porch
  type: Node3D
  children:
    - name: Post
      type: Node3D
      children:
        - {name: Button, type: Node3D, props: {position: [0, 1, 0]}}
)");
  // Post/Button is named relative to the instance: it becomes a Doorbell, keeps its stored
  // position and gains a Clock. The connection starts from this scene's root, so its paths have
  // Porch in front.
  write("Scenes/front", R"(
root:
  name: Front
  type: Node3D
  children:
    - name: Porch
      instance: Scenes/porch
      components:
        Post/Button: {component: Doorbell, props: {tune: "dong"}}
      attach:
        Post/Button: [{name: Clock, type: Timer, props: {waitTime: 0.25, oneShot: true, autostart: true}}]
connections:
  - {from: Porch/Post/Button/Clock, signal: timeout, to: Porch/Post/Button, method: ring}
)");
  std::string error;
  std::unique_ptr<Node> front = scenes().instance("Scenes/front", error);
  ASSERT_TRUE(front) << error;
  auto* bell = front->getNodeAs<Doorbell>("Porch/Post/Button");
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->tune, "dong");
  EXPECT_EQ(bell->position(), Vec3(0, 1, 0));  // the stored node's own props stay
  fixture_.tree.root().addChild(std::move(front));
  fixture_.step(20);
  EXPECT_EQ(bell->rings, 1);
  // The stored scene itself is unchanged.
  auto porch = scenes().instance("Scenes/porch");
  ASSERT_TRUE(porch);
  // The button is a plain Node3D here, so asking for it as a Doorbell gives null.
  EXPECT_FALSE(porch->getNodeAs<Doorbell>("Post/Button"));
  EXPECT_FALSE(porch->getNode("Post/Button/Clock"));

  // A node inside a scene instanced within the instance belongs to that scene: refused.
  write("Scenes/street", R"(
root:
  name: Street
  type: Node3D
  children:
    - name: Front
      instance: Scenes/front
      components:
        Porch/Post: {component: Doorbell}
)");
  // Porch is itself an instance inside Scenes/front, so the street scene may not reach through
  // Front to the nodes within Porch.
  SceneLoad street = scenes().load("Scenes/street");
  EXPECT_EQ(street.error, "Scenes/street.yaml: Street/Front: 'Porch/Post' lies inside another instanced scene");
}

TEST_F(SceneLibraryTest, InstancesAreCopiesOfACachedScene) {
  write("Scenes/bell", "root: {name: Bell, type: Node3D, component: Doorbell}\n");
  auto a = scenes().instance("Scenes/bell");
  ASSERT_TRUE(a);
  // Changes one copy; if copies shared state with each other or with the stored scene, b would
  // show 9.
  static_cast<Doorbell*>(a.get())->rings = 9;
  fs::remove(root_ / "Scenes/bell.yaml");  // served from the cache now
  auto b = scenes().instance("Scenes/bell");
  ASSERT_TRUE(b);
  EXPECT_EQ(static_cast<Doorbell*>(b.get())->rings, 0);
}

TEST_F(SceneLibraryTest, FaultyFilesFailWholeWithFileNodeAndFault) {
  // Each file instances the other, so loading without a check would never end. The cycle row below
  // enters the loop from outside, through loopA.
  write("Scenes/loopA", "root: {name: A, instance: Scenes/loopB}\n");
  write("Scenes/loopB", "root: {name: B, type: Node, children: [{instance: Scenes/loopA}]}\n");
  struct Case {
    const char* name;
    const char* yaml;
    const char* fault;
  };
  // The rows go from syntax through types and properties to connections and instances. In the
  // wrong-arguments row, rang carries one int while ring takes none. In the last row the value is
  // text, but names no mode, so it is refused when the property is set.
  const Case cases[] = {
      {"yaml syntax", "root: {name: A, type: [Node\n", "line"},
      {"unknown type", "root: {name: A, type: Lamp}\n", "A: unknown node type 'Lamp'"},
      {"unknown component", "root: {name: A, type: Node, component: Lamp}\n", "unknown component 'Lamp'"},
      {"component of another base", "root: {name: A, type: Timer, component: Doorbell}\n",
       "component 'Doorbell' is not a 'Timer'"},
      {"missing property", "root: {name: A, type: Node3D, children: [{name: B, type: Timer, props: {colour: 1}}]}\n",
       "A/B: 'Timer' has no property 'colour'"},
      {"wrong kind", "root: {name: A, type: Timer, props: {waitTime: soon}}\n", "property 'waitTime': expected a real"},
      {"vector of two", "root: {name: A, type: Node3D, props: {position: [1, 2]}}\n", "expected a Vector3"},
      {"connection to a missing node",
       "root: {name: A, type: Timer}\nconnections: [{from: ., signal: timeout, to: Nobody, method: ring}]\n",
       "no node 'Nobody'"},
      {"connection to a missing method",
       "root: {name: A, type: Timer}\nconnections: [{from: ., signal: timeout, to: ., method: ring}]\n",
       "no method 'ring'"},
      {"connection with wrong arguments",
       "root: {name: A, type: Node3D, component: Doorbell}\nconnections: [{from: ., signal: rang, to: ., method: "
       "ring}]\n",
       "the method takes 0 arguments, the signal gives 1"},
      {"instance cycle", "root: {name: C, type: Node, children: [{instance: Scenes/loopA}]}\n", "instance cycle"},
      {"missing instance", "root: {name: C, type: Node, children: [{instance: Scenes/nothing}]}\n", "cannot read"},
      {"escaping resource name", "root: {name: C, type: Node, children: [{instance: ../../etc/passwd}]}\n",
       "not a resource name"},
      {"unknown key", "root: {name: A, type: Node, colour: red}\n", "unknown key 'colour'"},
      {"empty file", "", "missing 'root'"},
      {"value a setter refuses",
       "root: {name: A, type: Node, children: [{name: B, type: Node, props: {processMode: sometimes}}]}\n",
       "A/B: property 'processMode' refused the value \"sometimes\""},
  };
  for (const auto& c : cases) {
    // Parses the text directly; the path given here is the file name expected in messages, while
    // instanced scenes still come from the files written above.
    SceneLoad load = scenes().parse(c.yaml, "Scenes/test.yaml");
    // A scene that loads has no fault to compare, so the test stops there.
    ASSERT_FALSE(load.ok()) << c.name;
    EXPECT_NE(load.error.find("Scenes/test.yaml: "), std::string::npos) << c.name << ": " << load.error;
    EXPECT_NE(load.error.find(c.fault), std::string::npos) << c.name << ": " << load.error;
  }
}

}  // namespace
}  // namespace gloam
