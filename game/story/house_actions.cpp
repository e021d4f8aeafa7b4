/*
 * Runs the story steps tied to the dish, the phones, the beer, the torch, the bodies, the window,
 * the cookie and the bed, picking a step by option number where the object has several. Changes to
 * other objects go mostly through named signals on the SignalBus, while items and story flags are
 * kept on the Player. Two flags choose endings: noPhone is set when the house phone rings out and
 * read at the meal, and intruder is set at the window and read at the phone booth. Objects that
 * vanish are freed last, after the steps that still read them.
 */
#include "game/story/house_actions.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "game/characters/npc.h"
#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/player_sight.h"
#include "game/player/head_x.h"
#include "game/player/player.h"
#include "game/story/story_steps.h"
#include "game/story/story_texts.h"
#include "game/world/world_nodes.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/animation_tree.h"
#include "gloam/core/text_form.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"

namespace pzq {
namespace {

constexpr const char* kPutDownSound = "Audio/phone_putdown.ogg";
constexpr float kPutDownDb = -20.0f;
constexpr const char* kManicFace = "Imports/Textures/KillerFaceManic.jpg";
constexpr int kFaceSurface = 3;
constexpr double kCookieTurn = 1.557;

// Looks at direct children only and returns the first collision shape, or nullptr when there is
// none, so callers check the result before disabling it.
gloam::CollisionShape3D* ownShape(const ObjectText& object) {
  for (const auto& child : object.children())
    if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(child.get())) return shape;
  return nullptr;
}

gloam::Timer* ownTimer(const gloam::Node* object) {
  return object ? dynamic_cast<gloam::Timer*>(object->findChild("Timer")) : nullptr;
}

void playOn(const gloam::Node* node, const char* anim) {
  if (gloam::AnimationPlayer* player = animationChild(node)) player->play(anim);
}

void playBackwardsOn(const gloam::Node* node, const char* anim) {
  if (gloam::AnimationPlayer* player = animationChild(node)) player->playBackwards(anim);
}

// The ring-out runs once for the ringing it was started with; an answered phone stops the timer.
void startRingOut(ObjectText& phone) {
  gloam::Timer* timer = ownTimer(&phone);
  if (!timer) return;
  // The id lives in shared storage because the callback must name its own connection, yet connect
  // returns that id only after the callback has been built with its captures.
  auto connection = std::make_shared<gloam::ConnectionId>();
  gloam::NodeRef<ObjectText> ringing(&phone);
  *connection = timer->timeout.connect(&phone, [timer, connection, ringing] {
    timer->timeout.disconnect(*connection);
    if (ObjectText* object = ringing.get()) phoneRangOut(*object);
  });
  timer->start();
}

// Sets the kitchen place up for the meal and starts the phone ringing at once. The place's own
// shape is switched off here and comes back through the plimPlace signal in stayToEat or
// phoneRangOut, so the meal waits until the call is settled.
void putDishDown(ObjectText& place) {
  if (gloam::CollisionShape3D* shape = ownShape(place)) shape->setDisabledNow(true);
  setNodeText(place.findChild("itemName"), storyText(place, "dishName"));
  setNodeText(place.findChild("context"), storyText(place, "eatWord"));
  playOn(place.findChild("home_plimZarnQuab"), "RESET");
  SignalBus& bus = signalBus(place);
  // Conversation 2 and the answer word belong to a ringing phone; phoneIsSilent puts back
  // conversation 1 and the dial word.
  bus.emitChangeText("housePhone", "context", storyText(place, "answerWord"));
  bus.emitSetConversation("housePhone", 2);
  // The phone is a sibling found by its full node name. If the lookup fails, the ringing and the
  // ring-out are both left out, but task 8 is still sent.
  auto* phone = place.parent() ? dynamic_cast<ObjectText*>(place.parent()->findChild("housePhone|Text")) : nullptr;
  if (phone) {
    playOn(phone, "ring");
    startRingOut(*phone);
  }
  bus.emitTasks(8);
}

void beginMeal(ObjectText& place) {
  Player* body = place.player.get();
  if (PlayerSight* sight = body ? body->sight() : nullptr) sight->SuperPlayerLock = true;
  global(place).PlayerLock = true;
  playOn(place.findChild("home_quabEat"), "eat");
  follow(place, &place);
}

void phoneIsSilent(const ObjectText& phone) {
  SignalBus& bus = signalBus(phone);
  bus.emitChangeText("housePhone", "context", storyText(phone, "dialWord"));
  bus.emitSetConversation("housePhone", 1);
}

// One outcome of the phone call: it opens the way to the beer. The second argument of
// emitDisableCollision is the disabled state, so false switches tigerBeer, beerNote and CarDoor
// on, while true takes Cliff and MainBarrier out of the way. Unlike stayToEat, it leaves plimPlace
// as it is.
void goForTheBeer(ObjectText& phone) {
  SignalBus& bus = signalBus(phone);
  bus.emitDisableCollision("tigerBeer", false);
  bus.emitChangeVisible(true, "BeerMesh");
  bus.emitDisableCollision("beerNote", false);
  bus.emitChangeVisible(true, "beerNote");
  bus.emitDisableCollision("Cliff", true);
  bus.emitChangeVisible(false, "Cliff");
  bus.emitDisableCollision("MainBarrier", true);
  bus.emitChangeVisible(false, "DriveTown");
  bus.emitDisableCollision("CarDoor", false);
  bus.emitPlaySound("TakeawayRadio", "DaisyBell.mp3", 1, 0);
  bus.emitDoorClose();
  phoneIsSilent(phone);
}

void stayToEat(ObjectText& phone) {
  SignalBus& bus = signalBus(phone);
  bus.emitDisableCollision("plimPlace", false);
  bus.emitChangeVisible(false, "home_plim");
  phoneIsSilent(phone);
}

// What the beer and the bodies both set off, before the intruder hides: the window scare, the
// ending's lights and the open doors.
void openTheHouse(SignalBus& bus) {
  bus.emitDisableCollision("Jumpscare", false);
  bus.emitEndLights();
  bus.emitIntruderDoors();
}

// And after: the murder zone, and the house radios playing the song except the kitchen's.
void armTheMurder(SignalBus& bus) {
  bus.emitDisableCollision("murder", false);
  bus.emitDisableCollision("HouseRadio", true);
  bus.emitPlaySound("HouseRadio", "DaisyBell.mp3", 1, 0);
  bus.emitPlaySound("STOP_kitchenHouseRadio");
}

// Picks the beer up, which also sets the house up for the murder. The beer stays in the scene
// here, since its pickup animations and the view following it still need it; leaveWithBeer frees
// it.
void takeBeer(ObjectText& beer) {
  showMessage(beer, storyText(beer, "freeBeer"));
  if (Player* body = beer.player.get()) body->addItem("beer");
  SignalBus& bus = signalBus(beer);
  openTheHouse(bus);
  sendIntruderIntoHiding(beer);
  armTheMurder(bus);
  follow(beer, &beer);
  playPickup(&beer, "pickup", "pickup_2");
}

void leaveWithBeer(ObjectText& beer) {
  clearMessage(beer);
  SignalBus& bus = signalBus(beer);
  bus.emitTasks("Home");
  bus.emitDisableCollision("housePhone", true);
  bus.emitChangeVisible(true, "fortune");
  bus.emitDisableCollision("fortune", false);
  beer.queueFree();
}

// Takes back what findCoins gave: the money leaves the player and Phonebooth returns from
// conversation 2 to 1, while StreetMan moves on to 3.
void coinsGone(ObjectText& booth) {
  playBackwardsOn(&booth, "pickup");
  if (Player* body = booth.player.get()) body->removeItem("money");
  SignalBus& bus = signalBus(booth);
  bus.emitSetConversation("Phonebooth", 1);
  bus.emitSetConversation("StreetMan", 3);
}

void openCookie(ObjectText& cookie) {
  cookie.setBillboard(kCookieTurn);
  playOn(cookie.findChild("fortuneCookie"), "open");
  constexpr auto kCount = static_cast<std::int64_t>(std::size(kFortuneKeys));
  // The draw runs from 1 to 8 and is shifted to an index, so 8 picks element 7, which is fortune8.
  // Without a tree there is no random source, and the fixed 1 gives fortune1.
  const auto drawn = cookie.tree() ? cookie.tree()->random().integer(1, kCount) : 1;
  const std::string_view key = kFortuneKeys[static_cast<std::size_t>(drawn - 1)];
  setNodeText(cookie.getNode("Conversation1/Text2"), fortuneText(cookie, storyText(cookie, key)));
}

void putCookieDown(ObjectText& cookie) {
  Player* body = cookie.player.get();
  // The view is released before the cookie goes, because option 1 of fortuneCookieAction made it
  // follow the inner fortuneCookie, which is freed with its parent.
  if (HeadX* head = body ? body->headX() : nullptr) head->endAttention();
  if (gloam::AnimationPlayer* anim = animationChild(cookie.findChild("fortuneCookie"))) anim->stop();
  cookie.queueFree();
}

}  // namespace

// Builds three entries: a pause, the spoken line and a continue mark. For a fortune M the middle
// entry is the fortuneSays text, a line break and then 'M' in single quotes.
std::string fortuneText(const gloam::Node& from, const std::string& message) {
  return gloam::text_form::writeTextList(
      {"$|PAUSE|3", storyText(from, "fortuneSays") + "\n'" + message + "'", "$|CONTINUE|3"});
}

void plimPlaceAction(ObjectText& place, int option) {
  if (option == 1) putDishDown(place);
  if (option == 2) beginMeal(place);
  if (option == 3) {
    // phoneRangOut sets noPhone, so a call left unanswered turns ending 2 into ending 7; without a
    // player it is 2.
    const Player* body = place.player.get();
    endGame(place, body && body->noPhone ? 7 : 2);
  }
}

void housePhoneAction(ObjectText& phone, int option) {
  SignalBus& bus = signalBus(phone);
  switch (option) {
    case 1:
      playOn(&phone, "pickup");
      // Stopping the running timer keeps phoneRangOut from firing after the call was answered,
      // which would set noPhone and send task 9.
      if (gloam::Timer* timer = ownTimer(&phone); timer && !timer->isStopped()) timer->stop();
      break;
    case 2:
      playSoundChild(&phone, "receiverSFX", kPutDownSound, kPutDownDb);
      playSoundChild(&phone, "dialtone");
      break;
    case 3:
      playBackwardsOn(&phone, "pickup");
      break;
    case 4:
      goForTheBeer(phone);
      break;
    case 5:
      stayToEat(phone);
      break;
    case 6:
      if (const Player* body = phone.player.get(); body && !body->hasItem("torch"))
        bus.emitChangeText("ALT", "housePhone");
      break;
    case 7:
      playSoundChild(&phone, "ringingOut");
      break;
    case 8:
      bus.emitChangeText("ALT", "resetPolice");
      break;
    default:
      break;
  }
}

// Closes an unanswered call: RESET replaces the ring animation, the phone returns to dialling, and
// plimPlace is switched on again so the meal can go on, with noPhone remembered for its ending.
void phoneRangOut(ObjectText& phone) {
  playOn(&phone, "RESET");
  SignalBus& bus = signalBus(phone);
  phoneIsSilent(phone);
  bus.emitDisableCollision("plimPlace", false);
  if (Player* body = phone.player.get()) body->noPhone = true;
  bus.emitTasks(9);
}

void tigerBeerAction(ObjectText& beer, int option) {
  if (option == 1) takeBeer(beer);
  if (option == 2) leaveWithBeer(beer);
}

void torchAction(ObjectText& torch, int option) {
  if (option == 1) {
    showMessage(torch, storyText(torch, "handyTorch"));
    if (Player* body = torch.player.get()) body->addItem("torch");
    follow(torch, &torch);
    playPickup(&torch, "pickup", "pickup_2");
  } else if (option == 2) {
    clearMessage(torch);
    torch.queueFree();
  }
}

void deadBodiesAction(ObjectText& bodies, int) {
  Player* body = bodies.player.get();
  if (HeadX* head = body ? body->headX() : nullptr) {
    if (gloam::Node* spot = bodies.findChild("lookAt")) head->attention(spot, false);
  }
  sendIntruderIntoHiding(bodies);
  SignalBus& bus = signalBus(bodies);
  openTheHouse(bus);
  armTheMurder(bus);
  bus.emitChangeText("ALT", "Phonebooth");
  playPlayerSound(bodies, "horrorSnare");
  turnToHorror(bodies);
  bodies.queueFree();
}

void windowJumpscareAction(ObjectText& window, int) {
  if (gloam::CollisionShape3D* shape = ownShape(window)) shape->setDisabledDeferred(true);
  // The lookup may give nullptr. Then only the pounce, the state and the face are skipped; the
  // move signal, the player's flag, the sounds and the timer do not depend on it.
  NPC* intruder = lookUpKiller(window);
  signalBus(window).emitMoveNPC("Killer", "Jumpscare", gloam::Vec3(0.0f, 180.0f, 0.0f));
  if (intruder) {
    if (gloam::AnimationTree* states = intruder->animationTree()) states->fireOneShot("Pounce");
    intruder->requestState("Idle");
    if (gloam::MeshInstance3D* face = intruder->face()) face->setSurfaceTexture(kFaceSurface, kManicFace);
  }
  // From here on, option 4 of phoneboothAction gives ending 6 instead of 5.
  if (Player* body = window.player.get()) body->intruder = true;
  playPlayerSound(window, "shockSFX");
  playPlayerSound(window, "horrorSnare");
  turnToHorror(window);
  signalBus(window).emitChangeText("ALT", "Phonebooth");
  if (gloam::Timer* timer = ownTimer(&window)) timer->start();
}

void phoneboothAction(ObjectText& booth, int option) {
  switch (option) {
    case 1:
      playOn(&booth, "pickup");
      break;
    case 2:
      playSoundChild(&booth, "receiverSFX", kPutDownSound, kPutDownDb);
      playSoundChild(&booth, "dialtone");
      break;
    case 3:
      coinsGone(booth);
      break;
    case 4: {
      const Player* body = booth.player.get();
      endGame(booth, body && body->intruder ? 6 : 5);
      break;
    }
    case 5:
      signalBus(booth).emitAttention(booth.findChild("lookAt"), false);
      break;
    case 6:
      playSoundChild(&booth, "ringingOut");
      break;
    default:
      break;
  }
}

void fortuneCookieAction(ObjectText& cookie, int option) {
  switch (option) {
    case 1: {
      playPlayerSound(cookie, "horrorSnare");
      showMessage(cookie, storyText(cookie, "cookieHere"));
      gloam::Node* inner = cookie.findChild("fortuneCookie");
      follow(cookie, inner);
      playPickup(inner, "pickup", "pickup_2");
      break;
    }
    case 2:
      clearMessage(cookie);
      break;
    case 3:
      openCookie(cookie);
      break;
    case 4:
      putCookieDown(cookie);
      break;
    default:
      break;
  }
}

void bedAction(ObjectText& bed, int) { endGame(bed, 1); }

}  // namespace pzq
