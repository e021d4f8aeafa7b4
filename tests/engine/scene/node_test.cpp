/*
 * Exercises the scene tree without 3D: the order of enter, ready and exit notices, path lookup,
 * renaming, refused edits, work put off to the end of a frame, pausing, per-frame and fixed-rate
 * hooks, and services. Small node classes log or count their hooks, and the tests advance time
 * with the fixture's step and compare the results. A log that nodes still write to while the tree
 * closes must be declared before the fixture.
 */
#include "gloam/scene/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "gloam/core/class_info.h"
#include "support/tree_fixture.h"

namespace gloam {
namespace {

/// Records the order of tree notifications into a shared log.
class Probe : public Node {
 public:
  Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
  void enterTree() override { log_.push_back("enter " + name()); }
  void ready() override { log_.push_back("ready " + name()); }
  void exitTree() override { log_.push_back("exit " + name()); }

 private:
  // Held by reference, so the log must outlive the node, including the exit notices sent while the
  // tree closes.
  std::vector<std::string>& log_;
};

TEST(Node, ReadyRunsChildrenBeforeParentInChildOrderOncePerEntry) {
  std::vector<std::string> log;  // outlives the tree, which logs while it closes
  testing::TreeFixture f;
  // The branch is built outside the tree, where nothing is notified; the log starts when the root
  // takes it.
  auto parent = std::make_unique<Probe>("P", log);
  parent->add<Probe>("A", log);
  parent->add<Probe>("B", log)->add<Probe>("B1", log);
  Node* p = f.tree.root().addChild(std::move(parent));
  // Enter runs from the parent down, ready from the children up: B1 is ready before B, and P comes
  // last.
  EXPECT_EQ(log, (std::vector<std::string>{"enter P", "enter A", "enter B", "enter B1", "ready A", "ready B1",
                                           "ready B", "ready P"}));
  log.clear();
  auto detached = f.tree.root().removeChild(p);
  // The deepest node of the last child leaves first and the top of the branch last, the reverse of
  // entering.
  EXPECT_EQ(log.front(), "exit B1");
  EXPECT_EQ(log.back(), "exit P");
  log.clear();
  f.tree.root().addChild(std::move(detached));
  EXPECT_EQ(log.back(), "ready P");  // entering again notifies again
}

TEST(Node, PathsResolveRelativeParentAndAbsolute) {
  testing::TreeFixture f;
  Node* scene = f.add<Node>("Overworld");
  Node* house = scene->add<Node>("House");
  Node* floor = house->add<Node>("Floor");
  Node* killer = floor->add<Node>("KillerNPC");
  struct Case {
    Node* from;
    const char* path;
    Node* want;
  };
  // Trace of ../../Floor/KillerNPC from the killer: up to Floor, up to House, then down by name to
  // where it began. The first part of an absolute path has to name the root, so /elsewhere finds
  // nothing, and a failed lookup gives null.
  const Case cases[] = {
      {scene, "House/Floor/KillerNPC", killer},
      {killer, "..", floor},
      {killer, "../..", house},
      {killer, "../../Floor/KillerNPC", killer},
      {floor, ".", floor},
      {floor, "", floor},
      {killer, "/root/Overworld/House", house},
      {scene, "House/Missing", nullptr},
      {scene, "/elsewhere/Overworld", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from->getNode(std::string_view(c.path)), c.want) << c.path;
    EXPECT_EQ(c.from->getNode(NodePath(c.path)), c.want) << c.path;
  }
  EXPECT_EQ(killer->path(), "/root/Overworld/House/Floor/KillerNPC");
}

TEST(Node, RenamingIsSeenByLookupsAtOnce) {
  testing::TreeFixture f;
  Node* door = f.add<Node>("frontDoor|");
  // Renamed while in the tree: the old name must stop matching at once, and | and ~ are ordinary
  // characters in a name.
  door->setName(door->name() + "~");
  EXPECT_EQ(f.tree.root().getNode("frontDoor|~"), door);
  EXPECT_EQ(f.tree.root().getNode("frontDoor|"), nullptr);
  door->setName("frontDoor|noSelect");
  EXPECT_EQ(f.tree.root().findChild("frontDoor|noSelect"), door);
}

TEST(Node, MisuseIsRefusedWithAMessage) {
  testing::TreeFixture f;
  Node* a = f.add<Node>("A");
  Node* b = a->add<Node>("B");
  auto detached = f.tree.root().removeChild(a);
  // Adding a node under its own descendant would make a cycle; the caller keeps the node.
  EXPECT_EQ(b->addChild(std::move(detached)), nullptr);
  // std::move is just a cast, so a refusing addChild can leave the caller's pointer filled. If it
  // were empty, a and b might be gone, so the test stops before using them.
  ASSERT_TRUE(detached);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(f.tree.root().removeChild(b), nullptr);  // not a child of the root
  // Stops the test before back() is called on an empty list.
  ASSERT_FALSE(f.tree.console().lines().empty());
  EXPECT_NE(f.tree.console().lines().back().find("not a child"), std::string::npos);
}

TEST(Node, QueueFreeWaitsForTheEndOfTheFrameAndRefsGoEmpty) {
  testing::TreeFixture f;
  Node* doomed = f.add<Node>("Doomed");
  doomed->add<Node>("Child");
  NodeRef<Node> ref(doomed);
  // The child is never queued itself; its ref must empty because freeing the parent frees it too.
  NodeRef<Node> childRef(doomed->child(0));
  doomed->queueFree();
  doomed->queueFree();  // twice is harmless
  EXPECT_TRUE(ref);
  EXPECT_EQ(f.tree.root().findChild("Doomed"), doomed);
  f.step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(f.tree.root().findChild("Doomed"), nullptr);
}

TEST(Node, DeferredCallsRunAtTheEndOfTheFrameUnlessTheirOwnerIsGone) {
  testing::TreeFixture f;
  Node* owner = f.add<Node>("Owner");
  std::vector<int> ran;
  f.tree.callDeferred([&] { ran.push_back(1); });
  f.tree.callDeferred([&] { ran.push_back(2); }, owner);
  owner->queueFree();
  // Queued after the free and without an owner, so the end of that node does not drop it.
  f.tree.callDeferred([&] {
    ran.push_back(3);
    f.tree.callDeferred([&] { ran.push_back(4); });  // queued from a deferred call: same frame end
  });
  EXPECT_TRUE(ran.empty());
  f.step();
  // The owner is freed in the same frame end, after the calls queued before its free ran.
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

class Ticker : public Node {
 public:
  explicit Ticker(std::string name) : Node(std::move(name)) {
    setProcessing(true);
    setPhysicsProcessing(true);
  }
  void process(double) override { ++frames; }
  void physicsProcess(double) override { ++ticks; }
  int frames = 0;
  int ticks = 0;
};

TEST(SceneTree, PauseStopsPausableNodesAndKeepsAlwaysNodes) {
  testing::TreeFixture f;
  auto* game = f.add<Ticker>("Game");
  auto* global = f.add<Ticker>("Global");
  global->setProcessMode(ProcessMode::Always);
  auto* inherits = global->add<Ticker>("Child");
  f.tree.setPaused(true);
  f.step(3);
  EXPECT_EQ(game->frames, 0);
  EXPECT_EQ(global->frames, 3);
  EXPECT_EQ(global->ticks, 3);
  EXPECT_EQ(inherits->ticks, 3);  // inherits Always from its parent
  f.tree.setPaused(false);
  f.step();
  // The three paused frames are not made up for: after resuming, one step gives one call.
  EXPECT_EQ(game->frames, 1);
}

/// Logs its hooks; an optional action runs inside its process hook.
class Hooked : public Node {
 public:
  Hooked(std::string name, std::vector<std::string>& log, bool process, bool physics)
      : Node(std::move(name)), log_(log) {
    setProcessing(process);
    setPhysicsProcessing(physics);
  }
  void process(double) override {
    log_.push_back("frame " + name());
    // Calling an empty std::function throws, so a node with no action skips it.
    if (action) action();
  }
  void physicsProcess(double) override { log_.push_back("tick " + name()); }
  std::function<void()> action;

 private:
  std::vector<std::string>& log_;
};

TEST(SceneTree, HooksSwitchedOnOrAddedMidFrameRunInTreeOrderThatFrame) {
  std::vector<std::string> log;
  testing::TreeFixture f;
  auto* first = f.add<Hooked>("First", log, true, false);
  Node* town = f.add<Node>("Town");
  for (int i = 0; i < 3; ++i) town->add<Node>("House" + std::to_string(i))->add<Node>("Door");
  auto* lamp = town->child(1)->add<Hooked>("Lamp", log, false, false);
  Node* late = f.add<Node>("Late");
  // Tree order is First, Town with House0 to House2, then Late. Added is made before Bell but sits
  // under Late, so it runs after Bell, which hangs under the door of House2.
  first->action = [&] {
    lamp->setProcessing(true);  // later in tree order: runs this frame
    late->add<Hooked>("Added", log, true, false);
    town->child(2)->child(0)->addChild(std::make_unique<Hooked>("Bell", log, true, false));
    // Runs once: the second step would otherwise add both nodes again. It comes last because the
    // assignment drops the closure being run.
    first->action = nullptr;
  };
  f.step();
  EXPECT_EQ(log, (std::vector<std::string>{"frame First", "frame Lamp", "frame Bell", "frame Added"}));
  log.clear();
  lamp->setProcessing(false);
  f.step();
  EXPECT_EQ(log, (std::vector<std::string>{"frame First", "frame Bell", "frame Added"}));
}

TEST(SceneTree, ABranchKnowsWhetherItHoldsHookedNodesAsNodesMoveAndSwitch) {
  struct Case {
    const char* hook;
    bool process;
    // A pointer to the query, so the same steps test the frame hook and the tick hook.
    bool (Node::*inBranch)() const;
  };
  const Case cases[] = {{"frame", true, &Node::processesInBranch}, {"tick", false, &Node::physicsProcessesInBranch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    std::vector<std::string> log;
    testing::TreeFixture f;
    Node* a = f.add<Node>("A");
    Node* b = f.add<Node>("B");
    Node* branch = a->add<Node>("Branch");
    auto* one = branch->add<Hooked>("One", log, c.process, !c.process);
    auto* two = branch->add<Hooked>("Two", log, c.process, !c.process);
    EXPECT_TRUE((a->*c.inBranch)());
    // The branch carries both hooked nodes with it, so A must lose them and B must gain them.
    b->addChild(a->removeChild(branch));
    EXPECT_FALSE((a->*c.inBranch)());
    EXPECT_TRUE((b->*c.inBranch)());
    auto setHook = [&](Hooked* n, bool on) { c.process ? n->setProcessing(on) : n->setPhysicsProcessing(on); };
    setHook(one, false);
    setHook(one, false);  // switching off twice counts once
    // Two is still on. Counting the repeated switch-off would take a count of 2 down to 0 and make
    // this false.
    EXPECT_TRUE((b->*c.inBranch)());
    f.step();
    EXPECT_EQ(log, (std::vector<std::string>{std::string(c.hook) + " Two"}));
    setHook(two, false);
    EXPECT_FALSE((b->*c.inBranch)());
    EXPECT_FALSE((f.tree.root().*c.inBranch)());
    setHook(one, true);
    EXPECT_TRUE((f.tree.root().*c.inBranch)());
  }
}

TEST(SceneTree, AnInheritedModeFollowsEveryChangeAboveAfterBeingRead) {
  testing::TreeFixture f;
  // Paused, so that Always, which runs, and Pausable, which does not, give different answers.
  f.tree.setPaused(true);
  Node* global = f.add<Node>("Global");
  global->setProcessMode(ProcessMode::Always);
  Node* game = f.add<Node>("Game");
  Node* menu = global->add<Node>("Menu");
  Node* button = menu->add<Node>("Button");
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool runs;
  };
  std::unique_ptr<Node> held;
  // The rows run in order on one tree and build on the state left by earlier ones. With Global
  // disabled, Button still runs once Menu is set to Always, and stops when Menu inherits again.
  // Moving or dropping a row changes what later ones test.
  const Case cases[] = {
      {"an ancestor two levels up is disabled", [&] { global->setProcessMode(ProcessMode::Disabled); }, false},
      {"the parent overrides it", [&] { menu->setProcessMode(ProcessMode::Always); }, true},
      {"the parent inherits again", [&] { menu->setProcessMode(ProcessMode::Inherit); }, false},
      {"the ancestor is set by name", [&] { setProperty(*global, "processMode", Variant("always")); }, true},
      {"the branch moves under a pausable node", [&] { game->addChild(global->removeChild(menu)); }, false},
      {"the branch is taken out of the tree, where nothing pauses", [&] { held = game->removeChild(menu); }, true},
      {"the branch comes back under the always node", [&] { global->addChild(std::move(held)); }, true},
      {"the branch moves under the pausable node again", [&] { game->addChild(global->removeChild(menu)); }, false},
      {"the node itself is disabled", [&] { button->setProcessMode(ProcessMode::Disabled); }, false},
  };
  // Read once before the first change, so a mode remembered from here would show in the rows
  // below.
  EXPECT_TRUE(button->canProcess());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    EXPECT_EQ(button->canProcess(), c.runs);
    EXPECT_EQ(button->canProcess(), c.runs) << "asked twice";
  }
}

namespace {
struct Mixer : TreeService {};
struct Renderer : TreeService {
  explicit Renderer(SceneTree& t) : tree(t) {}
  // Closes after the services added later; asks for one of those as it closes.
  ~Renderer() override { mixerWhileClosing = tree.service<Mixer>(); }
  SceneTree& tree;
  // Static because it is read after the Renderer has been destroyed with its tree.
  inline static Mixer* mixerWhileClosing = nullptr;
};
}  // namespace

TEST(SceneTree, ServicesAreFoundAsTheyComeAndNotOnceGone) {
  Mixer* mixer = nullptr;
  {
    testing::TreeFixture f;
    // Asked before the service exists, so a remembered miss would make the lookup after addService
    // fail.
    EXPECT_EQ(f.tree.service<Renderer>(), nullptr);
    auto* renderer = f.tree.addService(std::make_unique<Renderer>(f.tree));
    EXPECT_EQ(f.tree.service<Renderer>(), renderer) << "a service added after a miss";
    EXPECT_EQ(f.tree.service<Mixer>(), nullptr);
    mixer = f.tree.addService(std::make_unique<Mixer>());
    EXPECT_EQ(f.tree.service<Mixer>(), mixer);
    EXPECT_EQ(f.tree.service<TreeService>(), renderer) << "the first that fits";
    // Set to a real pointer first: the null seen after the block then proves that the destructor
    // ran and found no Mixer.
    Renderer::mixerWhileClosing = mixer;
  }
  EXPECT_EQ(Renderer::mixerWhileClosing, nullptr) << "the mixer closed first";
}

TEST(Node, ProcessModesAreReadAndWrittenByName) {
  const std::pair<const char*, ProcessMode> modes[] = {{"inherit", ProcessMode::Inherit},
                                                       {"pausable", ProcessMode::Pausable},
                                                       {"always", ProcessMode::Always},
                                                       {"disabled", ProcessMode::Disabled}};
  Node node("Lamp");
  for (const auto& [name, mode] : modes) {
    ASSERT_TRUE(setProperty(node, "processMode", Variant(name))) << name;
    EXPECT_EQ(node.processMode(), mode) << name;
    Variant read;
    ASSERT_TRUE(getProperty(node, "processMode", read));
    EXPECT_EQ(read, Variant(name));
  }
  // Refused for a capital letter, a number and an empty value. Disabled is expected because it is
  // the last entry of modes, so reordering that list changes this check.
  for (const Variant& wrong : {Variant("Always"), Variant(2), Variant()}) {
    EXPECT_FALSE(setProperty(node, "processMode", wrong));
    EXPECT_EQ(node.processMode(), ProcessMode::Disabled) << "a refused value leaves the mode as it was";
  }
}

TEST(SceneTree, FixedTickRateHoldsForAnyFrameLength) {
  struct Case {
    double frame;
    int frames;
    int ticks;
  };
  // Each row spans one second: 30 frames of 1/30 s need two ticks per frame, while 144 frames of
  // 1/144 s need one about every 2.4 frames.
  const Case cases[] = {{1.0 / 60, 60, 60}, {1.0 / 30, 30, 60}, {1.0 / 120, 120, 60}, {1.0 / 144, 144, 60}};
  for (const auto& c : cases) {
    testing::TreeFixture f;
    auto* t = f.add<Ticker>("T");
    f.step(c.frames, c.frame);
    // Summed frame lengths carry rounding, so a tick may fall just outside the second; frames are
    // counted exactly.
    EXPECT_NEAR(t->ticks, c.ticks, 1) << c.frame;
    EXPECT_EQ(t->frames, c.frames);
    EXPECT_EQ(static_cast<int>(f.tree.framesDrawn()), c.frames);
  }
}

}  // namespace
}  // namespace gloam
