// The getNPC lookup and the markers that move characters by name, on a small tree with the
// game's singletons and the house's intruder at its fixed path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/characters/npc.h"
#include "game/characters/npc_marker.h"
#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/player/player.h"
#include "support/tree_fixture.h"

namespace pzq {
namespace {

// Google Test builds a new fixture for each test, so characters moved or removed in one test are
// back in place for the next. The node pointers are borrowed: the tree owns the nodes, and a
// pointer is good only while its node stays there.
class NpcLookupTest : public ::testing::Test {
 public:  // the tables below point at the characters by member
  NpcLookupTest() {
    auto* state = fixture.add<Global>();
    state->setName("Global");
    // Anything Global saves during these tests goes to the temporary directory.
    state->setSavePath(std::filesystem::temp_directory_path() / "pzq_characters_test_save.json");
    bus = fixture.add<SignalBus>();
    bus->setName("SignalBus");
    overworld = fixture.add<gloam::Node>("SceneManager")->add<gloam::Node3D>("Overworld");
    auto* floor = overworld->add<gloam::Node3D>("House")->add<gloam::Node3D>("Floor");
    // The intruder stands under House/Floor while the others hang directly from the overworld,
    // because one lookup finds it by that path and not by its name key.
    killer = character(*floor, "KillerNPC");
    oldMan = character(*overworld, "oldManNPC");
    server = character(*overworld, "StaffServerNPC");
    streetMan = character(*overworld, "StreetManNPC");
    hidden = marker("NPCMarker_Hidden", {-30, 0, -104});
    kitchen = marker("NPCMarker_Kitchen", {-46, 0, -92});
    jumpscare = marker("NPCMarker_Jumpscare", {-53, 0, -70});
  }

  // Named before they enter the tree: characters and markers read their names on entry.
  template <class T>
  static T* addNamed(gloam::Node& parent, const char* name) {
    // The name is set while the node is still outside the tree, then ownership passes to the
    // parent. The returned pointer does not own the node.
    auto node = std::make_unique<T>();
    node->setName(name);
    return static_cast<T*>(parent.addChild(std::move(node)));
  }
  NPC* character(gloam::Node& parent, const char* name) { return addNamed<NPC>(parent, name); }
  NPCMarker* marker(const char* name, gloam::Vec3 at) {
    auto node = std::make_unique<NPCMarker>();
    node->setName(name);
    // Set before entry, this is a position relative to the parent. No node above the marker is
    // moved, so it is the global position too.
    node->setPosition(at);
    return static_cast<NPCMarker*>(overworld->addChild(std::move(node)));
  }

  gloam::testing::TreeFixture fixture;
  SignalBus* bus = nullptr;
  gloam::Node3D* overworld = nullptr;
  NPC* killer = nullptr;
  NPC* oldMan = nullptr;
  NPC* server = nullptr;
  NPC* streetMan = nullptr;
  NPCMarker* hidden = nullptr;
  NPCMarker* kitchen = nullptr;
  NPCMarker* jumpscare = nullptr;
};

// A key is a part of the character's name, as "Killer" is of "KillerNPC", and it also decides
// which field of the requester is filled. The answer is there as soon as the emit returns, without
// a frame in between.
TEST_F(NpcLookupTest, TheCharacterWhoseNameHoldsTheKeyFillsTheFieldOfThatKey) {
  struct Case {
    const char* key;
    gloam::NodeRef<NPC> NeedsNPC::*field;
    NPC* NpcLookupTest::*expected;
  };
  const Case cases[] = {
      {"Killer", &NeedsNPC::killer, &NpcLookupTest::killer},
      {"oldMan", &NeedsNPC::oldMan, &NpcLookupTest::oldMan},
      {"StaffServer", &NeedsNPC::server, &NpcLookupTest::server},
      {"StreetMan", &NeedsNPC::streetMan, &NpcLookupTest::streetMan},
  };
  for (const Case& c : cases) {
    auto* asker = marker("Asker", {0, 0, 0});
    bus->emitGetNPC(c.key, asker);
    EXPECT_EQ((asker->*c.field).get(), this->*c.expected) << c.key;
    // The asker goes at the end of the frame, so the step makes sure it has left before the next
    // row adds another of the same name.
    asker->queueFree();
    fixture.step();
  }
}

TEST_F(NpcLookupTest, KeysThatNoFieldOrNoCharacterTakesLeaveTheRequesterAsItWas) {
  auto* asker = marker("Asker", {0, 0, 0});
  // The field starts with the wrong character on purpose: a failed lookup that cleared or refilled
  // it would show. "streetman" differs from the real name only in case, so it also proves that
  // case counts.
  asker->streetMan = oldMan;
  // "Staff" is in the server's name but names no field; "Nobody" is in no name.
  for (const char* key : {"Staff", "Nobody", "streetman"}) bus->emitGetNPC(key, asker);
  EXPECT_EQ(asker->streetMan.get(), oldMan);
  EXPECT_FALSE(asker->killer);
  EXPECT_FALSE(asker->server);
}

// "Killer" is in both "KillerNPC" and "SecondKillerNPC". Both answers go to the same field, so the
// later one overwrites the earlier.
TEST_F(NpcLookupTest, WhereSeveralNamesHoldTheKeyTheLastToSubscribeStays) {
  NPC* second = character(*overworld, "SecondKillerNPC");
  auto* asker = marker("Asker", {0, 0, 0});
  bus->emitGetNPC("Killer", asker);
  EXPECT_EQ(asker->killer.get(), second);
}

TEST_F(NpcLookupTest, MarkersFindEveryCharacterOnTheirFirstTickAndTheIntruderByItsPath) {
  // Still empty, since entering the tree alone does not start the lookup.
  EXPECT_FALSE(hidden->killer);
  fixture.step();
  EXPECT_EQ(hidden->killer.get(), killer);
  EXPECT_EQ(hidden->oldMan.get(), oldMan);
  EXPECT_EQ(hidden->server.get(), server);
  EXPECT_EQ(hidden->streetMan.get(), streetMan);
  // The dummy field refers to the same node as the killer field but is filled by the path.
  EXPECT_EQ(hidden->dummy.get(), killer);
}

TEST_F(NpcLookupTest, MoveNpcPlacesOnTheMarkerThatHoldsTheKeyAndTurnsOnEveryMarker) {
  // The markers carry out the moves through the characters they hold, so they need this first tick
  // to find them.
  fixture.step();
  struct Case {
    const char* npc;
    gloam::Variant location;
    gloam::Vec3 angle;
    NPC* NpcLookupTest::*moved;
    gloam::Vec3 expectedPlace;
  };
  // The key "dummy" moves the intruder as well, since that field refers to the same node. A
  // location that is a vector instead of a text names no marker, so the last row turns the
  // character and leaves it where it stood.
  const Case cases[] = {
      {"Killer", "Hidden", {0, 0, 0}, &NpcLookupTest::killer, {-30, 0, -104}},
      {"dummy", "Kitchen", {0, 90, 0}, &NpcLookupTest::killer, {-46, 0, -92}},
      {"StaffServer", "Jumpscare", {0, 180, 0}, &NpcLookupTest::server, {-53, 0, -70}},
      // No marker's name holds the key: the character only turns.
      {"oldMan", "Nowhere", {0, -60, 0}, &NpcLookupTest::oldMan, {7, 0, 7}},
      {"StreetMan", gloam::Vec3(0.0f), {0, 45, 0}, &NpcLookupTest::streetMan, {7, 0, 7}},
  };
  for (const Case& c : cases) {
    NPC* character = this->*c.moved;
    // A place and a turn that no marker or row asks for, so a move or turn that did not happen
    // cannot pass by chance. Rows without a matching marker expect exactly this place again.
    character->setGlobalPosition({7, 0, 7});
    character->setGlobalRotation({10, 10, 10});
    bus->emitMoveNPC(c.npc, c.location, c.angle);
    EXPECT_NEAR(glm::distance(character->globalPosition(), c.expectedPlace), 0.0f, 1e-4f) << c.npc;
    const gloam::Mat4 turned = character->globalTransform();
    const gloam::Mat4 wanted = gloam::eulerDegreesToMatrix(c.angle);
    // The axes of the two matrices are compared, not the angles, because one rotation can be
    // written as several sets of Euler angles.
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(glm::distance(gloam::Vec3(turned[axis]), gloam::Vec3(wanted[axis])), 0.0f, 1e-4f) << c.npc;
  }
}

// Moving is stricter than the getNPC lookup, where part of a name is enough. "Kill" and the empty
// text would both match if the key were searched for inside the name, and "killer" would match if
// case were ignored.
TEST_F(NpcLookupTest, CharacterKeysAreWholeWordsNotSubstrings) {
  fixture.step();
  killer->setGlobalPosition({7, 0, 7});
  for (const char* key : {"Kill", "KillerNPC", "killer", ""}) bus->emitMoveNPC(key, "Hidden");
  EXPECT_NEAR(glm::distance(killer->globalPosition(), gloam::Vec3(7, 0, 7)), 0.0f, 1e-4f);
}

TEST_F(NpcLookupTest, ARemovedCharacterIsNeitherMovedNorFoundAgain) {
  fixture.step();
  bus->emitKillNPC("oldMan");
  // The removal is queued, so the reference still holds the character until the frame ends.
  EXPECT_EQ(hidden->oldMan.get(), oldMan) << "removed at the end of the frame, not at once";
  fixture.step();
  // The reference empties by itself once the node is gone, without the marker clearing it.
  EXPECT_FALSE(hidden->oldMan);
  EXPECT_EQ(overworld->findChild("oldManNPC"), nullptr);
  // A move for a character that is gone must pass without effect. The three further ticks give the
  // markers time to ask again, and no answer may come for this key while the other references
  // stay.
  bus->emitMoveNPC("oldMan", "Hidden");
  fixture.step(3);
  EXPECT_FALSE(hidden->oldMan);
  EXPECT_EQ(hidden->killer.get(), killer);
}

// Here the key may be any part of the name, and removal does not stop at the first match. "Staff"
// takes both staff characters although it fills no field in a lookup.
TEST_F(NpcLookupTest, KillRemovesEveryCharacterWhoseNameHoldsTheKey) {
  NPC* second = character(*overworld, "StaffCookNPC");
  (void)second;
  bus->emitKillNPC("Staff");
  fixture.step();
  EXPECT_EQ(overworld->findChild("StaffServerNPC"), nullptr);
  EXPECT_EQ(overworld->findChild("StaffCookNPC"), nullptr);
  EXPECT_NE(overworld->findChild("StreetManNPC"), nullptr);
}

TEST_F(NpcLookupTest, TheWindowMarkerFollowsThePlayersXOnlyStrictlyInsideTheBand) {
  // The player lives on the stack and never enters the tree, so the test hands it to the markers
  // itself.
  Player player;
  jumpscare->player = &player;
  hidden->player = &player;
  // The rows build on each other, because a marker that does not follow keeps its last x. After
  // -52.01 the player at -52.0 is already outside, so the marker stays at -52.01 for four rows
  // until -52.3 brings it along again. -53.69 is still inside and -53.7 is not.
  const std::pair<float, float> cases[] = {// player x, marker x after the tick (starting from -53)
                                           {-52.5f, -52.5f},  {-53.69f, -53.69f}, {-52.01f, -52.01f}, {-52.0f, -52.01f},
                                           {-53.7f, -52.01f}, {-51.0f, -52.01f},  {-60.0f, -52.01f},  {-52.3f, -52.3f}};
  for (const auto& [playerX, markerX] : cases) {
    player.setPosition({playerX, 16.4f, 66.0f});
    fixture.step();
    EXPECT_NEAR(jumpscare->globalPosition().x, markerX, 1e-4f) << "player at " << playerX;
    EXPECT_NEAR(jumpscare->globalPosition().z, -70.0f, 1e-4f);
  }
  EXPECT_NEAR(hidden->globalPosition().x, -30.0f, 1e-4f) << "only the Jumpscare marker follows";
  // The markers outlive the local player, so both references are dropped while it still exists.
  jumpscare->player.reset();
  hidden->player.reset();
}

// The overworld as the loader checks it: built, not yet in a tree.
struct StoryWorld {
  // With killerIsCharacter false, a plain node takes the intruder's name and path. The check must
  // therefore look at the node's type, not just find something there.
  explicit StoryWorld(bool killerIsCharacter, bool streetMan, int waypoints) {
    auto* floor = root.add<gloam::Node3D>("House")->add<gloam::Node3D>("Floor");
    if (killerIsCharacter)
      add<NPC>(*floor, "KillerNPC");
    else
      floor->add<gloam::Node3D>("KillerNPC");
    if (streetMan) add<NPC>(root, "StreetManNPC");
    add<NPC>(root, "StaffServerNPC");
    auto* path = root.add<gloam::Node3D>("NPCMarker_Walking");
    for (int i = 0; i < waypoints; ++i) path->add<gloam::Node3D>("Waypoint" + std::to_string(i + 1));
  }
  template <class T>
  static void add(gloam::Node& parent, const char* name) {
    auto node = std::make_unique<T>();
    node->setName(name);
    parent.addChild(std::move(node));
  }
  gloam::Node3D root{"Overworld"};
};

TEST(StoryCharacters, AnOverworldWithCharactersMustHoldTheOnesTheStoryLooksUp) {
  struct Case {
    bool killerIsCharacter, streetMan;
    int waypoints;
    const char* fault;  // a part of the message, or "" for none
  };
  const Case cases[] = {
      {true, true, 6, ""},
      {false, true, 6, "KillerNPC"},
      {true, false, 6, "StreetMan"},
      {true, true, 5, "six waypoint"},
  };
  for (const Case& c : cases) {
    StoryWorld world(c.killerIsCharacter, c.streetMan, c.waypoints);
    const std::string fault = missingStoryCharacters(world.root);
    // A search for "" succeeds in any message, so the row without a fault needs an exact
    // comparison.
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  gloam::Node3D noCast("Overworld");
  // The intruder alone, with no townspeople and no walking path, must give no fault.
  StoryWorld::add<NPC>(*noCast.add<gloam::Node3D>("House")->add<gloam::Node3D>("Floor"), "KillerNPC");
  EXPECT_EQ(missingStoryCharacters(noCast), "") << "an overworld without the town's characters is not judged";
}

}  // namespace
}  // namespace pzq
