/*
 * Moves the takeaway part of the story on as the player deals with the staff, menu, purse, dish,
 * street man and newspaper. The steps hand over to each other through signals: staff option 1
 * switches on the purse, putting the purse away gives Staff conversation 2, and staff option 2
 * switches on the dish. Picking up and putting away are separate options, so an object stays alive
 * for its animation and is freed only in the later one.
 */
#include "game/story/takeaway_actions.h"

#include <numbers>

#include "game/characters/npc.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/player/player.h"
#include "game/story/story_steps.h"
#include "game/story/story_texts.h"
#include "gloam/core/math.h"
#include "gloam/ui/control.h"

namespace pzq {
namespace {

constexpr double kMenuFlip = std::numbers::pi;

void setPopUpPicture(const ObjectText& newspaper, bool shown) {
  Player* body = newspaper.player.get();
  gloam::Node* overlay = body ? body->onScreen() : nullptr;
  if (auto* picture = overlay ? dynamic_cast<gloam::Control*>(overlay->findChild("popUpPicture")) : nullptr)
    picture->setVisible(shown);
}

void findCoins(ObjectText& purse) {
  SignalBus& bus = signalBus(purse);
  showMessage(purse, storyText(purse, "coinsFound"));
  follow(purse, &purse);
  if (Player* body = purse.player.get()) body->addItem("money");
  bus.emitSetConversation("Phonebooth", 2);
  bus.emitMoveNPC("StreetMan", "HomelessFloor", gloam::Vec3(0.0f, 180.0f, 0.0f));
  bus.emitSetConversation("StreetMan", 2);
  // The signal is expected to fill purse.streetMan, as lookUpKiller expects for killer; without an
  // answer only the sitting pose is skipped.
  bus.emitGetNPC("StreetMan", &purse);
  if (NPC* man = purse.streetMan.get()) man->vibrantSit();
  playPickup(&purse);
}

// The purse is freed at the very end, since the message is cleared through its player reference
// and the bus is looked up from it.
void putPurseAway(ObjectText& purse) {
  SignalBus& bus = signalBus(purse);
  clearMessage(purse);
  bus.emitTasks("Takeaway");
  bus.emitTakeawayLights(1);
  bus.emitToggleAnimTree("Killer", false, "Man_leanSet");
  bus.emitDisableCollision("killerLean", false);
  bus.emitMoveNPC("Killer", "Roadside");
  bus.emitDisableCollision("ChairBlock", false, true);
  bus.emitSetConversation("Staff", 2);
  bus.emitKillNPC("oldMan");
  purse.queueFree();
}

void takeDish(ObjectText& dish) {
  SignalBus& bus = signalBus(dish);
  // The flag says disabled, so false switches these three on; plimPlace is where the dish can
  // later be put down.
  bus.emitDisableCollision("exitTakeaway", false);
  bus.emitDisableCollision("quabThrow", false);
  bus.emitDisableCollision("plimPlace", false);
  bus.emitPlayAnimationDirect("home_plim", "pulse");
  bus.emitChangeVisible(true, "home_plim");
  if (Player* body = dish.player.get()) body->addItem("plimZarnQuab");
  showMessage(dish, storyText(dish, "looksTasty"));
  follow(dish, &dish);
  playPickup(&dish, "pickup", "pickup_2");
}

}  // namespace

void staffAction(ObjectText& server, int option) {
  SignalBus& bus = signalBus(server);
  if (option == 1) {
    bus.emitDisableCollision("coinPurse", false);
    bus.emitMoveNPC("Killer", "Takeaway", gloam::Vec3(0.0f, -60.0f, 0.0f));
  } else if (option == 2) {
    bus.emitDisableCollision("quabGet", false);
    bus.emitChangeVisible(true, "shop_plim");
  }
}

void menuAction(ObjectText& menu, int option) {
  switch (option) {
    case 1:
      playPickup(&menu);
      follow(menu, &menu);
      break;
    case 2:
      menu.setBillboard(kMenuFlip);
      break;
    case 3:
      playPickup(&menu, "rotate");
      break;
    case 4:
      signalBus(menu).emitTasks("Takeaway");
      menu.queueFree();
      break;
    default:
      break;
  }
}

void purseAction(ObjectText& purse, int option) {
  if (option == 1) findCoins(purse);
  if (option == 2) putPurseAway(purse);
}

void quabDamageAction(ObjectText& damage, int) {
  SignalBus& bus = signalBus(damage);
  bus.emitTasks("Home");
  bus.emitDisableCollision("CarDoor", false);
  bus.emitDisableCollision("quabDamage", true);
  bus.emitKillNPC("StreetMan");
  bus.emitChangeText("ALT", "reportQuab");
}

void quabGetAction(ObjectText& dish, int option) {
  if (option == 1) takeDish(dish);
  if (option == 2) {
    clearMessage(dish);
    signalBus(dish).emitTasks("Home");
    dish.queueFree();
  }
}

// Undoes the purse's gain for the booth: the money goes and Phonebooth falls back from
// conversation 2 to 1, as coinsGone also does.
void streetManAction(ObjectText& streetMan, int) {
  if (Player* body = streetMan.player.get()) body->removeItem("money");
  signalBus(streetMan).emitSetConversation("Phonebooth", 1);
}

void newspaperAction(ObjectText& newspaper, int option) {
  // Without the test, any other option would pass false and hide the picture.
  if (option == 1 || option == 2) setPopUpPicture(newspaper, option == 1);
}

}  // namespace pzq
