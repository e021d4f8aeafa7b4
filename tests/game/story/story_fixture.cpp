/*
 * Gives story tests a furnished room in which an action can be run by object name and judged by
 * the signals it sends. SetUp builds the base world, points Global at a private save file, adds
 * the kStory scene and, after one tick, connects a handler to each signal of interest on the bus.
 * Each handler turns its signal into one line of text in the shared events list. eval empties that
 * list, runs one object's action and returns what was written, so a test compares plain strings in
 * the order of emission. The lookup of Global throws instead of returning null, and the save file
 * is removed after each test.
 */
#include "tests/game/story/story_fixture.h"

#include <unistd.h>

#include <stdexcept>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "gloam/core/variant.h"

namespace pzq::testing {
namespace {

// Bool is tested before number, so a flag reads "true" or "false" and not as a digit. Numbers go
// through asInt, so a log line never shows a fraction. Nil gets a word of its own, which keeps it
// apart from an empty string.
std::string said(const gloam::Variant& value) {
  if (value.isNil()) return "nil";
  if (value.type() == gloam::Variant::Type::Bool) return value.asBool() ? "true" : "false";
  if (value.isNumber()) return std::to_string(value.asInt());
  return value.asString();
}

// The casts drop the fraction towards zero, so (0.9, 90, -0.5) reads "0,90,0". Expected lines can
// be written with whole numbers, but a difference smaller than one may go unseen.
std::string said(gloam::Vec3 v) {
  return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
         std::to_string(static_cast<int>(v.z));
}

// Each object carries only the children its actions use.
constexpr const char* kStory = R"(
root:
  name: Story
  type: Node3D
  children:
    - {name: Player, instance: Scenes/player}
    - {name: KillerNPC, instance: Scenes/characters/killer, props: {position: [6, 0, -4]}}
    - {name: NPCMarker_Takeaway, type: Node3D, component: NPCMarker, props: {position: [3, 0, 2]}}
    - {name: coinPurse, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["钱包"]'}}]}
    - {name: StreetManTalk, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["谢谢"]'}}]}
    - {name: Staff, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["点餐"]'}}]}
    - {name: quabDamage, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["脏了"]'}}]}
    - {name: tigerBeer, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["啤酒"]'}}]}
    - {name: Torch, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["手电筒"]'}}]}
    - {name: deadBodies, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["..."]'}}, {name: lookAt, type: Node3D}]}
    - name: windowJumpscare
      type: StaticBody3D
      component: ObjectText
      children:
        - {name: Text1, type: Node, component: MessageText, props: {text: '["!!!"]'}}
        - {name: Collision, type: CollisionShape3D, props: {shape: box, size: [1, 1, 1]}}
        - {name: Timer, type: Timer, props: {waitTime: 30, oneShot: true}}
    - name: Phonebooth
      type: StaticBody3D
      component: ObjectText
      children:
        - {name: Conversation1, type: Node, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["没有硬币"]'}}]}
        - {name: Conversation2, type: Node, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["有硬币"]'}}]}
    - name: fortuneCookie
      type: StaticBody3D
      component: ObjectText
      children:
        - name: Conversation1
          type: Node
          children:
            - {name: Text1, type: Node, component: MessageText, props: {text: '["饼干"]'}}
            - {name: Text2, type: Node, component: MessageText, props: {text: '["..."]'}}
        - {name: fortuneCookie, type: Node3D}
    - name: "Menu|Text"
      type: StaticBody3D
      component: ObjectText
      children:
        - {name: Text1, type: Node, component: MessageText, props: {text: '["菜单"]'}}
        - name: AnimationPlayer
          type: AnimationPlayer
          props:
            animations:
              - {name: pickup, length: 0.5, tracks: []}
              - {name: rotate, length: 0.5, tracks: []}
    - {name: quabGet, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["外卖"]'}}]}
    - {name: newspaper, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["报纸"]'}}]}
    - {name: Bed, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["睡觉"]'}}]}
    - {name: BedSwitch, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["灯"]'}}]}
    - {name: BedDoor, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["门"]'}}]}
    - {name: BedRadio, type: StaticBody3D, component: ObjectText, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["收音机"]'}}]}
    - name: Dish
      type: Node3D
      children:
        - name: plimPlace
          type: StaticBody3D
          component: ObjectText
          children:
            - {name: Collision, type: CollisionShape3D, props: {shape: box, size: [1, 1, 1]}}
            - {name: itemName, type: Node, component: DialogueText, props: {text: 餐桌}}
            - {name: context, type: Node, component: DialogueText, props: {text: 放下}}
            - {name: Text1, type: Node, component: MessageText, props: {text: '["放好了"]'}}
            - {name: home_plimZarnQuab, type: Node3D}
            - {name: home_quabEat, type: Node3D}
        - name: "housePhone|Text"
          type: StaticBody3D
          component: ObjectText
          children:
            - {name: context, type: Node, component: changeText, props: {text: 拨打}}
            - {name: Conversation1, type: Node, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["拨号音"]'}}]}
            - {name: Conversation2, type: Node, children: [{name: Text1, type: Node, component: MessageText, props: {text: '["喂?"]'}}]}
            - {name: Timer, type: Timer, props: {waitTime: 2, oneShot: true}}
)";

}  // namespace

// The order matters: state() needs the world that the base class builds, the save path is set
// before the story's nodes enter the tree, and the recorder comes last so that signals sent while
// the scene loads and takes its first tick stay out of the log.
void StoryFixture::SetUp() {
  WorldFixture::SetUp();
  // The process id keeps test programs that run side by side off each other's file: process 4321
  // uses pzq_story_test_4321.json. Tests within one process share the name, which is why TearDown
  // deletes the file.
  savePath = std::filesystem::temp_directory_path() / ("pzq_story_test_" + std::to_string(::getpid()) + ".json");
  state().setSavePath(savePath);
  std::string error;
  // A scene that fails to load ends SetUp here with the loader's message. GoogleTest then skips
  // the test body but still runs TearDown, which can rely on savePath being set already.
  ASSERT_NE(addScene(kStory, &error), nullptr) << error;
  step();
  recordEvents();
}

void StoryFixture::TearDown() {
  // A missing file is no error for remove, so tests that never save need no special case.
  std::filesystem::remove(savePath);
  WorldFixture::TearDown();
}

// A missing node and a node of another type both end as a null pointer after the cast, so the one
// check covers both. The exception fails the running test with a readable reason.
Global& StoryFixture::state() {
  auto* found = dynamic_cast<Global*>(tree().root().findChild("Global"));
  if (!found) throw std::runtime_error("no /root/Global");
  return *found;
}

// The result is a copy taken as soon as the action returns. Lines from signals sent on later ticks
// still reach the events member, where a test can read them after stepping, until the next eval
// clears it.
std::vector<std::string> StoryFixture::eval(const std::string& name, const std::string& option) {
  events.clear();
  object(name).eval(option);
  return events;
}

// Call this once per test: a second call would connect a second set of handlers and write each
// line twice.
void StoryFixture::recordEvents() {
  SignalBus& b = bus();
  gloam::Node* owner = room();
  // Holds just the fixture's pointer, so each handler can keep its own copy while they all append
  // to the same list in order of emission.
  auto log = [this](std::string line) { events.push_back(std::move(line)); };
  // The word flip appears only when the argument is true, as in "disableCollision Bed true flip".
  // An expected line without it therefore also checks that flip was false.
  b.disableCollision.connect(owner, [log](const std::string& key, const gloam::Variant& status, bool flip) {
    log("disableCollision " + key + " " + said(status) + (flip ? " flip" : ""));
  });
  // An empty destination is written as "here" so that the line keeps its shape: "moveNPC KillerNPC
  // here 0,90,0".
  b.moveNPC.connect(owner, [log](const std::string& npc, const gloam::Variant& where, gloam::Vec3 angle) {
    log("moveNPC " + npc + " " + (where.asString().empty() ? "here" : where.asString()) + " " + said(angle));
  });
  b.setConversation.connect(
      owner, [log](const std::string& key, int id) { log("setConversation " + key + " " + std::to_string(id)); });
  b.changeVisible.connect(owner, [log](bool shown, const std::string& key) {
    log("changeVisible " + std::string(shown ? "true " : "false ") + key);
  });
  // The id may be a number or a string, and both 9 and "9" give "Tasks 9". A test that cares about
  // the type has to connect its own handler.
  b.Tasks.connect(owner, [log](const gloam::Variant& id) { log("Tasks " + said(id)); });
  b.killNPC.connect(owner, [log](const std::string& key) { log("killNPC " + key); });
  b.changeText.connect(owner, [log](const std::string& key, const std::string& type, const std::string& text) {
    log("changeText " + key + " " + type + (text.empty() ? "" : " " + text));
  });
  // The two numbers at the end of the signal are left out of the line, so no comparison of the log
  // covers them.
  b.playSound.connect(owner, [log](const std::string& key, const std::string& audio, double, double) {
    log("playSound " + key + (audio.empty() ? "" : " " + audio));
  });
  // Both values are always written, nil included, so a line with nothing set ends in "nil nil".
  b.toggleAnimTree.connect(owner,
                           [log](const std::string& key, const gloam::Variant& status, const gloam::Variant& anim) {
                             log("toggleAnimTree " + key + " " + said(status) + " " + said(anim));
                           });
  b.takeawayLights.connect(owner, [log](int id) { log("takeawayLights " + std::to_string(id)); });
  b.endLights.connect(owner, [log] { log("endLights"); });
  b.intruderDoors.connect(owner, [log] { log("intruderDoors"); });
  b.doorClose.connect(owner, [log] { log("doorClose"); });
  b.playAnimationDirect.connect(owner, [log](const std::string& key, const std::string& anim) {
    log("playAnimationDirect " + key + " " + anim);
  });
}

}  // namespace pzq::testing
