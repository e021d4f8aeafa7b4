// The story actions of the takeaway, the town and the house: what each option emits and in which
// order, the coins, the phone's ring-out, the endings, the intruder's hiding and the fortunes.
#include <algorithm>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/global.h"
#include "game/dialogue/dialogue_text.h"
#include "game/story/house_actions.h"
#include "game/story/story_texts.h"
#include "game/story/tasks.h"
#include "gloam/animation/animation_player.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/label.h"
#include "tests/game/story/story_fixture.h"

namespace pzq {
namespace {

using Events = std::vector<std::string>;

class StoryActionsTest : public testing::StoryFixture {
 protected:
  // Coins are not a number but separate "money" entries in the inventory, so they are counted;
  // each comparison adds 0 or 1.
  int moneyHeld() {
    int coins = 0;
    for (const std::string& item : player().inventory) coins += item == "money";
    return coins;
  }
  // Nil until an ending has been reached, so a test that expects none asks isNil() and not for a
  // number.
  gloam::Variant ending() { return state().end; }
  void putDownWaitAndEat(bool answer);
};

// Runs the story action of the named object and compares the events it emits, in order. An empty
// list is a real expectation: the option must emit nothing.
TEST_F(StoryActionsTest, EachOptionEmitsItsEventsInOrder) {
  struct Case {
    const char* object;
    const char* option;
    Events events;
  };
  const Case cases[] = {
      {"Staff", "1", {"disableCollision coinPurse false", "moveNPC Killer Takeaway 0,-60,0"}},
      {"Staff", "2", {"disableCollision quabGet false", "changeVisible true shop_plim"}},
      // An option a branch does not list changes nothing.
      {"Staff", "3", {}},
      {"Staff", "x", {}},
      // The damage ignores its option and runs whole on every call.
      {"quabDamage",
       "",
       {"Tasks Home", "disableCollision CarDoor false", "disableCollision quabDamage true", "killNPC StreetMan",
        "changeText ALT reportQuab"}},
      {"quabDamage",
       "7",
       {"Tasks Home", "disableCollision CarDoor false", "disableCollision quabDamage true", "killNPC StreetMan",
        "changeText ALT reportQuab"}},
      {"Phonebooth", "3", {"setConversation Phonebooth 1", "setConversation StreetMan 3"}},
      {"Phonebooth", "9", {}},
      {"Dish/housePhone|Text",
       "5",
       {"disableCollision plimPlace false", "changeVisible false home_plim", "changeText housePhone context 拨打",
        "setConversation housePhone 1"}},
      {"Dish/housePhone|Text", "8", {"changeText ALT resetPolice"}},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.object, c.option), c.events) << c.object << " " << c.option;
}

// The room's takeaway door answers doorClose with events of its own; the phone's own come in
// their order around them.
TEST_F(StoryActionsTest, GoingForTheBeerOpensTheWayToTheTakeaway) {
  // The order is part of the expectation: the ways are opened and the radio set before doorClose,
  // and the phone's own text and conversation come last, ready for the next call.
  const Events expected = {"disableCollision tigerBeer false",
                           "changeVisible true BeerMesh",
                           "disableCollision beerNote false",
                           "changeVisible true beerNote",
                           "disableCollision Cliff true",
                           "changeVisible false Cliff",
                           "disableCollision MainBarrier true",
                           "changeVisible false DriveTown",
                           "disableCollision CarDoor false",
                           "playSound TakeawayRadio DaisyBell.mp3",
                           "doorClose",
                           "changeText housePhone context 拨打",
                           "setConversation housePhone 1"};
  // Keeps just the events that are in the expected list, since the door mixes in its own. A
  // missing, repeated or misplaced event of the phone still fails the test; an additional one of
  // another kind does not.
  Events phones;
  for (const std::string& event : eval("Dish/housePhone|Text", "4"))
    if (std::find(expected.begin(), expected.end(), event) != expected.end()) phones.push_back(event);
  EXPECT_EQ(phones, expected);
}

// Plays the menu's options in turn: 1 picks it up, 2 turns it to the camera, 3 rotates it, and 4
// sets the phase and removes the menu. Option 5 is not listed and emits nothing.
TEST_F(StoryActionsTest, TheMenuIsReadTurnedAndSetsThePhaseOnce) {
  auto& anim = get<gloam::AnimationPlayer>("Story/Menu|Text/AnimationPlayer");
  EXPECT_EQ(eval("Menu|Text", "1"), Events{});
  EXPECT_EQ(anim.currentAnimation(), "pickup");
  EXPECT_FALSE(object("Menu|Text").isPhysicsProcessing()) << "only an object that faces the camera ticks";
  eval("Menu|Text", "2");
  // Half a turn, in radians.
  EXPECT_DOUBLE_EQ(object("Menu|Text").billboard(), std::numbers::pi);
  EXPECT_TRUE(object("Menu|Text").isPhysicsProcessing()) << "turned, it faces the camera every tick";
  eval("Menu|Text", "3");
  EXPECT_EQ(anim.currentAnimation(), "rotate");
  EXPECT_EQ(eval("Menu|Text", "5"), Events{});
  // The phase changes; the numbered task to come does not.
  bus().emitTasks(3);
  auto& tasks = get<Tasks>("Story/Player/HeadX/HeadY/Camera/onScreen/Tasks");
  EXPECT_EQ(eval("Menu|Text", "4"), (Events{"Tasks Takeaway"}));
  EXPECT_EQ(state().Task.asString(), "Takeaway");
  EXPECT_EQ(tasks.nextTask, 3);
  // The menu is removed only when the tree steps, so its absence can be checked no earlier.
  step();
  EXPECT_EQ(at("Story/Menu|Text"), nullptr);
}

// Option 1 puts the dish in the inventory, opens what comes next and shows a message. Option 2
// clears the message, sets the Home phase and removes the dish from where it lay.
TEST_F(StoryActionsTest, TheDishIsTakenThenCarriedHome) {
  EXPECT_EQ(eval("quabGet", "1"), (Events{"disableCollision exitTakeaway false", "disableCollision quabThrow false",
                                          "disableCollision plimPlace false", "playAnimationDirect home_plim pulse",
                                          "changeVisible true home_plim"}));
  EXPECT_TRUE(player().hasItem("plimZarnQuab"));
  auto& info = get<gloam::Label>("Story/Player/HeadX/HeadY/Camera/onScreen/Info");
  EXPECT_EQ(info.text, "啊,看起来很好吃!");
  EXPECT_TRUE(info.visible());
  EXPECT_EQ(eval("quabGet", "2"), (Events{"Tasks Home"}));
  EXPECT_FALSE(info.visible());
  step();
  EXPECT_EQ(at("Story/quabGet"), nullptr);
}

// What the player finds says so on the HUD's message line, in the words the story texts hold,
// and the next option clears the line.
TEST_F(StoryActionsTest, FindsShowTheirMessageAndTheNextOptionClearsIt) {
  auto& info = get<gloam::Label>("Story/Player/HeadX/HeadY/Camera/onScreen/Info");
  const std::pair<const char*, const char*> finds[] = {
      {"tigerBeer", "不错,免费的啤酒!"}, {"Torch", "这个会有用处的!"}, {"fortuneCookie", "这玩意怎么会在这里?"}};
  for (const auto& [find, message] : finds) {
    eval(find, "1");
    EXPECT_EQ(info.text, message) << find;
    EXPECT_TRUE(info.visible()) << find;
    eval(find, "2");
    EXPECT_EQ(info.text, "") << find;
    EXPECT_FALSE(info.visible()) << find;
  }
  // The object is named "Torch" but the item it gives is "torch"; the phone's torch test below
  // relies on the lower-case name.
  EXPECT_TRUE(player().hasItem("torch"));
}

TEST_F(StoryActionsTest, TheNewspaperShowsAndHidesItsPicture) {
  auto& picture = get<gloam::Control>("Story/Player/HeadX/HeadY/Camera/onScreen/popUpPicture");
  // The hiding option comes last, so it is tried on a picture that is showing; option 3 comes
  // after 1 and must leave the picture up.
  for (const auto& [option, shown] : {std::pair{"1", true}, {"3", true}, {"2", false}}) {
    eval("newspaper", option);
    EXPECT_EQ(picture.visible(), shown) << option;
  }
}

TEST_F(StoryActionsTest, CoinsFoundAndGivenAway) {
  // The first option both gives a coin and prepares the meeting: the booth and the StreetMan
  // switch to their second conversations and the StreetMan is moved.
  const Events found = eval("coinPurse", "1");
  EXPECT_EQ(found, (Events{"setConversation Phonebooth 2", "moveNPC StreetMan HomelessFloor 0,180,0",
                           "setConversation StreetMan 2"}));
  EXPECT_EQ(get<gloam::Label>("Story/Player/HeadX/HeadY/Camera/onScreen/Info").text, "里面有硬币!");
  // The purse does not remember that it was opened, so each run of option 1 adds a coin and two
  // runs make two.
  eval("coinPurse", "1");
  EXPECT_EQ(moneyHeld(), 2);

  auto& booth = object("Phonebooth");
  // Two coins go one at a time: 2 to 1, then 1 to 0. The third round starts with none, where the
  // count must stay at 0 and the event must still be sent.
  for (int expected : {1, 0, 0}) {
    // Set by hand each round, so that the 1 checked below comes from this round's event and not
    // from the one before.
    booth.conversation = 2;
    EXPECT_EQ(eval("StreetManTalk", "0"), (Events{"setConversation Phonebooth 1"}));
    EXPECT_EQ(moneyHeld(), expected);
    EXPECT_EQ(booth.conversation, 1);
  }
}

// Putting the purse away moves the story on in one go: the phase, the lights, the intruder's pose
// and place, the chairs, the Staff conversation and the old man. The purse itself is gone after
// the next step.
TEST_F(StoryActionsTest, PuttingThePurseAwaySetsTheRoadsideAndGoes) {
  EXPECT_EQ(eval("coinPurse", "2"),
            (Events{"Tasks Takeaway", "takeawayLights 1", "toggleAnimTree Killer false Man_leanSet",
                    "disableCollision killerLean false", "moveNPC Killer Roadside 0,0,0",
                    "disableCollision ChairBlock false flip", "setConversation Staff 2", "killNPC oldMan"}));
  step();
  EXPECT_EQ(at("Story/coinPurse"), nullptr);
}

// Puts the dish down, lets the ring-out timer run (answering first or not) and eats.
void StoryActionsTest::putDownWaitAndEat(bool answer) {
  // Putting the dish down sets the phone ringing, which is why its label and conversation change,
  // and sets task 8. Whether that becomes 9 decides the ending later on.
  const Events put = eval("Dish/plimPlace", "1");
  EXPECT_EQ(put, (Events{"changeText housePhone context 接", "setConversation housePhone 2", "Tasks 8"}));
  EXPECT_EQ(nodeText(at("Story/Dish/plimPlace/itemName")), "PlimZarnQuab");
  EXPECT_EQ(nodeText(at("Story/Dish/plimPlace/context")), "吃");
  // The timer is running from here on; it is what makes the phone ring out.
  EXPECT_FALSE(get<gloam::Timer>("Story/Dish/housePhone|Text/Timer").isStopped());
  // The answer has to come before the wait, because it stops the timer. Given later, the phone
  // would already have rung out.
  if (answer) eval("Dish/housePhone|Text", "1");
  events.clear();
  // Longer than the ring-out, so an unanswered phone has stopped ringing by the time the player
  // eats.
  wait(2.5);
  eval("Dish/plimPlace", "3");
  EXPECT_TRUE(state().PlayerLock);
}

// With nobody answering, the timer runs out, sets noPhone and moves the task from 8 to 9. Eating
// in that state gives ending 7.
TEST_F(StoryActionsTest, ThePhoneRingsOutAndEatingThenEndsSeven) {
  putDownWaitAndEat(false);
  EXPECT_TRUE(player().noPhone);
  EXPECT_EQ(state().Task.asString(), "9");
  EXPECT_EQ(ending().asInt(), 7);
}

// The same wait passes, but the answer stopped the timer: noPhone stays false, the task stays 8
// and eating gives ending 2.
TEST_F(StoryActionsTest, AnsweringStopsTheRingOutAndEatingThenEndsTwo) {
  putDownWaitAndEat(true);
  EXPECT_FALSE(player().noPhone);
  EXPECT_EQ(state().Task.asString(), "8");
  EXPECT_EQ(ending().asInt(), 2);
}

TEST_F(StoryActionsTest, TheRingOutSilencesThePhoneAndFreesTheDish) {
  eval("Dish/plimPlace", "1");
  // Drops the events of putting the dish down, so that the list below holds just what the timer
  // sets off.
  events.clear();
  wait(2.5);
  // The phone goes back to its first label and conversation, and the dish can be reached again.
  // The two events that swap the dish are logged ahead of "Tasks 9" itself, and the comparison
  // fixes that order as well.
  EXPECT_EQ(events, (Events{"changeText housePhone context 拨打", "setConversation housePhone 1",
                            "disableCollision plimPlace false",
                            // Task 9 swaps the dish for its eating version as it shows.
                            "changeVisible false home_plimZarnQuab", "changeVisible true home_quabEat", "Tasks 9"}));
}

// The bodies alone give 5; the window scare gives 6, with the bodies found or not.
TEST_F(StoryActionsTest, PoliceAfterTheBodiesEndFive) {
  // Finding the bodies ends nothing by itself; the ending is set by option 4 at the booth, which
  // looks at what the player has seen by then.
  eval("deadBodies", "");
  eval("Phonebooth", "4");
  EXPECT_EQ(ending().asInt(), 5);
}

TEST_F(StoryActionsTest, PoliceAfterTheWindowScareEndSix) {
  eval("windowJumpscare", "");
  EXPECT_TRUE(player().intruder);
  eval("Phonebooth", "4");
  EXPECT_EQ(ending().asInt(), 6);
}

TEST_F(StoryActionsTest, PoliceAfterBodiesAndWindowEndSix) {
  eval("deadBodies", "");
  // The window comes second here, so a rule that kept the first discovery would give 5. The scare
  // must outweigh the bodies.
  eval("windowJumpscare", "");
  eval("Phonebooth", "4");
  EXPECT_EQ(ending().asInt(), 6);
}

TEST_F(StoryActionsTest, TheBedEndsTheGameUnlessItIsAFixture) {
  // A light switch, a door or a radio by the bed is no bed.
  for (const char* fixture : {"BedSwitch", "BedDoor", "BedRadio"}) {
    eval(fixture, "1");
    EXPECT_TRUE(ending().isNil()) << fixture;
  }
  // Runs after the fixtures because an ending, once set, stays in the state, and the checks for
  // nil above would then say nothing.
  eval("Bed", "");
  EXPECT_EQ(ending().asInt(), 1);
}

TEST_F(StoryActionsTest, OrderingAgainPutsTheIntruderBackInTheTakeaway) {
  NPC& intruder = killer();
  // The second round shows that ordering works again after the intruder has left the spot, and not
  // only the first time.
  for (const char* order : {"first", "again"}) {
    eval("Staff", "1");
    step();
    // The target is the position of the Takeaway spot, and the -60 below is the turn carried by
    // the moveNPC event. Both are compared with a small tolerance because they are floats.
    EXPECT_NEAR(glm::length(intruder.globalPosition() - gloam::Vec3(3.0f, 0.0f, 2.0f)), 0.0f, 0.01f) << order;
    EXPECT_NEAR(intruder.rotation().y, -60.0f, 0.01f) << order;
    // Moves him away and turns him, so that the next order has something to undo; otherwise its
    // checks would pass without any move.
    intruder.setGlobalPosition(gloam::Vec3(9.0f, 0.0f, 9.0f));
    intruder.setRotation(gloam::Vec3(0.0f));
  }
}

// The beer and the bodies must leave the intruder in the same state: hiding, in position, and with
// just the first location reached.
TEST_F(StoryActionsTest, BeerAndBodiesBothSendTheIntruderIntoHiding) {
  const Events beer = eval("tigerBeer", "1");
  EXPECT_EQ(beer, (Events{"disableCollision Jumpscare false", "endLights", "intruderDoors",
                          "disableCollision murder false", "disableCollision HouseRadio true",
                          "playSound HouseRadio DaisyBell.mp3", "playSound STOP_kitchenHouseRadio"}));
  EXPECT_TRUE(player().hasItem("beer"));
  // The first pass checks what the beer did, spoils that state and then runs the bodies; the
  // second pass checks what the bodies did. The text is "" in the first pass only, which is how
  // the branch below tells them apart.
  for (const char* second : {"", "again"}) {
    NPC& intruder = killer();
    EXPECT_EQ(intruder.locationsReached, (std::vector<std::int64_t>{0})) << second;
    EXPECT_TRUE(intruder.hiding) << second;
    EXPECT_TRUE(intruder.inPosition) << second;
    // Sets all three fields to wrong values, so the second pass succeeds only if the bodies set
    // each of them again.
    intruder.locationsReached = {0, 1, 2};
    intruder.hiding = false;
    intruder.inPosition = false;
    if (*second == '\0') {
      const Events bodies = eval("deadBodies", "");
      // Only the last event is compared: the bodies emit others before it, which this test leaves
      // open.
      EXPECT_EQ(bodies.back(), "changeText ALT Phonebooth");
    }
  }
}

// Option 6 looks at the inventory at the moment it is called: without the torch it switches the
// phone to its alternative text, and with it nothing is emitted.
TEST_F(StoryActionsTest, ThePhoneOffersTheTorchlessAlternativeOnlyWithoutTheTorch) {
  EXPECT_EQ(eval("Dish/housePhone|Text", "6"), (Events{"changeText ALT housePhone"}));
  player().addItem("torch");
  EXPECT_EQ(eval("Dish/housePhone|Text", "6"), Events{});
}

TEST_F(StoryActionsTest, FortunesAreOneOfTheEightInTheirFrame) {
  const ObjectText& cookie = object("fortuneCookie");
  // The eight fortunes, as the story texts hold them, in the order they are drawn.
  const std::vector<std::string> fortunes = {"有人在等你.", "死亡是你的唯一出路.", "事情正在起变化.", "所有人都会犯错.",
                                             "走进那束光.", "你的未来到此为止.",   "下辈子注意一点.", "前方高能."};
  std::set<std::string> allowed;
  for (std::size_t i = 0; i < fortunes.size(); ++i) {
    // Ties each key to its fortune by position, so swapping two keys or two texts fails here even
    // though the set of allowed texts would be the same.
    EXPECT_EQ(storyText(cookie, kFortuneKeys[i]), fortunes[i]) << kFortuneKeys[i];
    // The set holds the complete message lists and not the bare fortunes, because that is the form
    // in which the cookie's text node gets them.
    allowed.insert(fortuneText(cookie, fortunes[i]));
  }
  std::set<std::string> seen;
  // The fortune is drawn at random, so one opening proves little. Over forty, each text must be an
  // allowed one, and at least two different ones must turn up.
  for (int opening = 0; opening < 40; ++opening) {
    eval("fortuneCookie", "3");
    // Option 3 writes the fortune into the cookie's second text box, where the dialogue reads it
    // next.
    const std::string text = nodeText(at("Story/fortuneCookie/Conversation1/Text2"));
    EXPECT_TRUE(allowed.count(text)) << text;
    seen.insert(text);
  }
  EXPECT_GT(seen.size(), 1u);
  // In the raw string the \n is a backslash and an n, so the line break stays an escape within the
  // list's text. The fortune is set between a PAUSE and a CONTINUE directive.
  EXPECT_EQ(fortuneText(cookie, "前方高能."), R"(["$|PAUSE|3", "上面写着:\n'前方高能.'", "$|CONTINUE|3"])");
}

}  // namespace
}  // namespace pzq
