// Doors open and close by their animations, double doors move together and advance the task,
// the story locks, bursts and opens them, and their sounds follow the movement.
#include <vector>

#include "game/dialogue/dialogue_text.h"
#include "game/world/door_animator.h"
#include "game/world/play_sound.h"
#include "gloam/physics/collision_shape_3d.h"
#include "tests/game/world/world_fixture.h"

namespace pzq {
namespace {

// Drives the doors through the event bus, lets time pass with wait() or step(), and reads the
// nodes back by path. A body's node name carries its state: "~" at the end while it moves,
// "|noSelect" while it is locked. Finding a path is therefore a check in itself, and a path must
// fit the state of that moment. Messages on Tasks are collected in one vector, which the phase
// test compares. The waits are chosen around movements of about one second: 0.1 or 0.3 lands
// inside one, 1.1 lies past its end.
class DoorsTest : public testing::WorldFixture {
 protected:
  // The listener is connected before a test body runs, so even a message caused by the first click
  // is recorded, in order of arrival.
  void SetUp() override {
    WorldFixture::SetUp();
    bus().Tasks.connect(nullptr, [this](const gloam::Variant& id) { tasks.push_back(id.asString()); });
  }
  // Expects the body's name as it is at the moment of the call, suffixes included; during a
  // movement or a lock the plain constant no longer leads to the leaf.
  DoorAnimator* animator(const std::string& body) { return &get<DoorAnimator>(body + "/DoorPlayer"); }
  std::vector<std::string> tasks;
};

// Names of the leaves at rest and unlocked; the tests append the state suffixes to them.
constexpr const char* kRight = "Takeaway/Doors/DoubleDoorR|Anim";
constexpr const char* kLeft = "Takeaway/Doors/DoubleDoorL|Anim";

TEST_F(DoorsTest, EitherLeafOpensBothAndAdvancesTheTakeawayPhaseOnce) {
  global().Task = "Takeaway";
  bus().emitPlayAnimation(at(kRight));
  // Short enough to catch both leaves still moving. The next wait brings the total to 1.1 s, when
  // the names have lost their "~" and the plain paths resolve again.
  wait(0.1);
  EXPECT_EQ(tasks, std::vector<std::string>{"Next"});
  EXPECT_TRUE(at("Takeaway/Doors/DoubleDoorL|Anim~")) << "the partner moves too";
  wait(1.0);
  EXPECT_TRUE(animator("Takeaway/Doors/DoubleDoorR|Anim")->open);
  EXPECT_TRUE(animator("Takeaway/Doors/DoubleDoorL|Anim")->open);

  // Closing from the other leaf: both shut, no "Next".
  bus().emitPlayAnimation(at(kLeft));
  wait(1.1);
  EXPECT_FALSE(animator(kRight)->open);
  EXPECT_FALSE(animator(kLeft)->open);
  // The doors are shut again, so this click opens them as the first one did, but in another phase.
  // A count still at 1 afterwards covers the closing before it as well.
  global().Task = "2";
  bus().emitPlayAnimation(at(kLeft));
  wait(1.1);
  EXPECT_EQ(tasks.size(), 1u) << "opening in another phase sends nothing";
  EXPECT_TRUE(animator(kRight)->open);
}

TEST_F(DoorsTest, DoorCloseLocksAndUnlocksAnIdleDoubleDoor) {
  auto* stopWall = &get<gloam::CollisionShape3D>("Takeaway/Doors/stopWall/Collision");
  ASSERT_TRUE(stopWall->disabled());
  // The event works as a switch: this one finds the door unlocked and locks it, the same call
  // further down unlocks it.
  bus().emitDoorClose();
  step();
  const std::string lockedRight = std::string(kRight) + "|noSelect";
  ASSERT_TRUE(at(lockedRight));
  EXPECT_TRUE(animator(lockedRight)->locked);
  EXPECT_EQ(get<DialogueText>(lockedRight + "/context").text, "Locked");
  // The wall's shape goes against the lock: active while the doors are locked, disabled while they
  // are not.
  EXPECT_FALSE(stopWall->disabled());
  // A click on a locked leaf does nothing.
  bus().emitPlayAnimation(at(lockedRight));
  // Waits out a whole movement, so an opening started by mistake would have ended and would show
  // in the flag.
  wait(1.1);
  EXPECT_FALSE(animator(lockedRight)->open);

  bus().emitDoorClose();
  step();
  ASSERT_TRUE(at(kRight)) << "exactly the marker goes again";
  EXPECT_FALSE(animator(kRight)->locked);
  EXPECT_EQ(get<DialogueText>(std::string(kRight) + "/context").text, "打开");
  EXPECT_TRUE(stopWall->disabled());
}

TEST_F(DoorsTest, ALockDuringAMovementWaitsForItsEndThenShutsTheDoor) {
  bus().emitPlayAnimation(at(kRight));
  wait(0.3);
  bus().emitDoorClose();
  // Read without a step in between: the request is queued during the emit itself, while the body
  // keeps its moving name.
  EXPECT_TRUE(animator(std::string(kRight) + "~")->lockedQueue);
  // 0.3 s plus 0.7 s makes the full second of the opening, after which the queued lock takes
  // effect.
  wait(0.7);
  // The opening ended: the door counts as open, locks, and shuts with the forced animation.
  const std::string shutting = std::string(kRight) + "|noSelect~";
  ASSERT_TRUE(at(shutting));
  EXPECT_TRUE(animator(shutting)->locked);
  // The forced shutting has its own animation, which lets the test tell it from an ordinary click.
  EXPECT_EQ(animator(shutting)->currentAnimation(), "doorToggleforced");
  wait(1.0);
  const std::string locked = std::string(kRight) + "|noSelect";
  // The "~" has gone with the end of the movement, but the lock's suffix stays, and the queue flag
  // must be cleared or the lock would still count as pending.
  ASSERT_TRUE(at(locked));
  EXPECT_FALSE(animator(locked)->open);
  EXPECT_FALSE(animator(locked)->lockedQueue);
}

TEST_F(DoorsTest, TheTakeawayPhaseShutsAnOpenDoubleDoor) {
  bus().emitPlayAnimation(at(kRight));
  wait(1.1);
  ASSERT_TRUE(animator(kRight)->open);
  // Sent as a message on the bus, without setting global().Task. Only the right leaf was clicked
  // above, yet both have to end up shut.
  bus().emitTasks("Takeaway");
  wait(1.1);
  EXPECT_FALSE(animator(kRight)->open);
  EXPECT_FALSE(animator(kLeft)->open);
}

// The choice goes by the door: the bathroom, front and bedroom doors open while the kitchen door
// stays shut, and Door_Front opens although its name has no "|Anim".
TEST_F(DoorsTest, IntruderOpensClosedHouseDoorsOnly) {
  ASSERT_NE(addScene(R"(
root:
  name: House
  type: Node3D
  children:
    - {name: Door_bathroom|Anim, instance: Scenes/doors/door}
    - {name: Door_Front, instance: Scenes/doors/door}
    - {name: Door_kitchen|Anim, instance: Scenes/doors/door}
)"),
            nullptr);
  step();
  bus().emitIntruderDoors();
  wait(1.2);
  EXPECT_TRUE(get<DoorAnimator>("House/Door_bathroom|Anim/DoorPlayer").open);
  EXPECT_TRUE(get<DoorAnimator>("House/Door_Front/DoorPlayer").open);
  EXPECT_FALSE(get<DoorAnimator>("House/Door_kitchen|Anim/DoorPlayer").open);
  EXPECT_TRUE(animator("HouseWall/Door_bedroom|Anim")->open);
  // Open doors stay open.
  bus().emitIntruderDoors();
  // A plain toggle would have shut the front door by now, so the wait has to outlast a full
  // movement.
  wait(1.2);
  EXPECT_TRUE(get<DoorAnimator>("House/Door_Front/DoorPlayer").open);
}

TEST_F(DoorsTest, DoorSoundsFollowTheMovementAndTheKindOfDoor) {
  struct Case {
    const char* body;
    const char* player;
    const char* opening;
    const char* closing;
    float db;
  };
  const Case cases[] = {
      {"HouseWall/Door_bedroom|Anim", "DoorSFX", "Audio/door_open.ogg", "Audio/door_close.ogg", -10.0f},
      {"Booth/BoothDoor|Anim", "BoothSFX", "Audio/door_BoothOpen.ogg", "Audio/door_BoothClose.ogg", -15.0f},
  };
  // Each door makes two movements. The opening sound is read 0.1 s in, under the moving name, as
  // in "HouseWall/Door_bedroom|Anim~/DoorSFX"; the closing one is read at rest, because the stream
  // stays set after the movement.
  for (const auto& c : cases) {
    const std::string body = c.body;
    bus().emitPlayAnimation(at(body));
    wait(0.1);
    auto* sound = &get<PlaySound>(body + "~/" + c.player);
    ASSERT_NE(sound, nullptr) << body;
    EXPECT_EQ(sound->stream(), c.opening);
    EXPECT_EQ(sound->volumeDb(), c.db);
    EXPECT_TRUE(sound->playing());
    wait(1.1);
    bus().emitPlayAnimation(at(body));
    wait(1.1);
    EXPECT_EQ(get<PlaySound>(body + "/" + c.player).stream(), c.closing) << body;
  }
  // The double door's player rings the bell at every movement.
  bus().emitPlayAnimation(at(kRight));
  wait(0.1);
  auto* bell = &get<gloam::AudioStreamPlayer3D>("Takeaway/Doors/DoubleSFX/Bell");
  EXPECT_EQ(bell->stream(), "Audio/shopBell.ogg");
  // The pitch is tested as a range, so any value from 0.8 to 0.9 passes.
  EXPECT_GE(bell->pitchScale(), 0.8f);
  EXPECT_LE(bell->pitchScale(), 0.9f);
  EXPECT_EQ(get<PlaySound>("Takeaway/Doors/DoubleSFX").stream(), "Audio/door_open.ogg");
}

TEST_F(DoorsTest, StorySoundsPlayByKeyAndStopOnlyOnAStopKey) {
  ASSERT_NE(addScene(R"(
root:
  name: Kitchen
  type: Node3D
  children:
    - {name: STOP_Fridge, type: AudioStreamPlayer3D, component: playSound, props: {stream: Audio/fridgeHum.ogg}}
    - {name: STOP_kitchenHouseRadioONCE, type: AudioStreamPlayer3D, component: playSound}
)"),
            nullptr);
  step();
  auto* fridge = &get<PlaySound>("Kitchen/STOP_Fridge");
  auto* radio = &get<PlaySound>("Kitchen/STOP_kitchenHouseRadioONCE");
  // The key needs to be just a part of the player's name: "Fridge" is found in "STOP_Fridge" but
  // not in the radio's name.
  bus().emitPlaySound("Fridge", "", 1.0, -15.0);
  EXPECT_TRUE(fridge->playing());
  EXPECT_EQ(fridge->stream(), "Audio/fridgeHum.ogg") << "an empty file keeps the player's own sound";
  EXPECT_EQ(fridge->volumeDb(), -15.0f);
  EXPECT_FALSE(radio->playing());
  bus().emitPlaySound("STOP_Fridge", "DaisyBell.mp3");
  EXPECT_FALSE(fridge->playing());
  EXPECT_EQ(fridge->stream(), "Audio/fridgeHum.ogg") << "a stop key only stops";

  // A file name is looked up under "Audio/", so "DaisyBell.mp3" becomes "Audio/DaisyBell.mp3".
  bus().emitPlaySound("HouseRadio", "DaisyBell.mp3", 1.0, 0.0);
  EXPECT_TRUE(radio->playing());
  EXPECT_EQ(radio->stream(), "Audio/DaisyBell.mp3");
  // The stop key also matches as a part: the player's name goes on with "ONCE" after it.
  bus().emitPlaySound("STOP_kitchenHouseRadio");
  EXPECT_FALSE(radio->playing());
  // A door animation's playSfx leaves an "ONCE" player silent.
  radio->playSfx();
  EXPECT_FALSE(radio->playing());
}

}  // namespace
}  // namespace pzq
