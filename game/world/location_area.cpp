/*
 * Turns bodies crossing trigger zones into story events. The zone's own name picks its roles, and
 * the keys are tested one after another, so a name may carry several. bodyEntered leads by the
 * body's name to carEntered or playerEntered, which call a small method for each larger event;
 * these act through the signal bus, Global's Task and car fields set by name. Parking is counted
 * on the car across zones. The murder spans two zones: leaving returnHome arms it, entering the
 * murder zone springs it, and `fired` keeps it from being armed again.
 */
#include "game/world/location_area.h"

#include "game/characters/npc.h"
#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/player/player.h"
#include "game/world/toggle_collision.h"
#include "game/world/world_nodes.h"
#include "game/world/world_texts.h"
#include "gloam/animation/animation_player.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/button.h"
#include "gloam/ui/label.h"

namespace pzq {

namespace {

constexpr const char* kZoneGroup = "locationAreas";

void playOn(const gloam::Node* holder, const std::string& animation) {
  if (gloam::AnimationPlayer* player = animationChild(holder)) player->play(animation);
}

gloam::Node* childWith(const gloam::Node& node, const char* key) {
  for (const auto& child : node.children())
    if (nameHasKey(child->name(), key)) return child.get();
  return nullptr;
}

// The car's fields belong to the vehicle subsystem; they are reached by name.
std::int64_t carParkCount(const gloam::Node& car) {
  gloam::Variant value;
  // A car without the property counts as standing in no zone.
  return gloam::getProperty(car, "parkValid", value) ? value.asInt() : 0;
}

void setCarField(gloam::Node& car, const char* field, const gloam::Variant& value) {
  gloam::setProperty(car, field, value);
}

}  // namespace

const gloam::ClassInfo& LocationArea::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<LocationArea>("LocationArea", &gloam::Area3D::staticClassInfo(), false)
          .field("fired", &LocationArea::fired)
          .method("onBodyEntered", &LocationArea::onBodyEntered)
          .method("onBodyExited", &LocationArea::onBodyExited)
          .method("onAreaEntered", &LocationArea::onAreaEntered)
          .method("onTimerTimeout", &LocationArea::onTimerTimeout)
          .build();
  return info;
}

void LocationArea::ready() {
  // murderHasFired searches this group, since the zone that asks is not the murder zone itself.
  addToGroup(kZoneGroup);
  bodyEntered.connect(this, &LocationArea::onBodyEntered);
  bodyExited.connect(this, &LocationArea::onBodyExited);
  SignalBus& bus = signalBus(*this);
  bus.inVehicle.connect(this, &LocationArea::onInVehicle);
  // Only the murder zone listens to its timer, which springMurder starts.
  if (has("murder"))
    if (auto* timer = dynamic_cast<gloam::Timer*>(findChild("Timer")))
      timer->timeout.connect(this, &LocationArea::onTimerTimeout);
  // `killer` can still be empty when an event comes, so the methods that use it test it first.
  bus.emitGetNPC("Killer", this);
}

bool LocationArea::has(const char* key) const { return nameHasKey(name(), key); }

void LocationArea::onBodyEntered(gloam::Node* body) {
  if (!body) return;
  if (nameHasKey(body->name(), "Car")) carEntered(*body);
  if (nameHasKey(body->name(), "Player"))
    if (auto* player = dynamic_cast<Player*>(body)) playerEntered(*player);
}

void LocationArea::carEntered(gloam::Node& car) {
  if (has("Park")) {
    // The count lives on the car because it adds up over several zones. It is written before
    // recolour, which reads it back.
    setCarField(car, "parkValid", carParkCount(car) + 1);
    recolour(car);
  }
  if (has("quabThrow")) throwDish(car);
  if (has("killerLean")) killerLeans();
}

void LocationArea::playerEntered(Player& player) {
  const Global& state = global(*this);
  const bool withDish = player.hasItem("plimZarnQuab");
  if (has("Menu")) menuFalls(player);
  if (has("turnAround")) tellToDrive(player);
  if (has("returnHome")) comeHome(player);
  // doorClose works as a toggle on the double door, locking it if unlocked and unlocking it if
  // locked. The zone therefore removes itself: a second pass would undo the first.
  if (has("exitTakeaway") && state.Task == gloam::Variant("Home")) {
    signalBus(*this).emitDoorClose();
    removeSelf();
  }
  const bool leavingWithDish = withDish && state.Task == gloam::Variant("Takeaway");
  if (has("rubbish") && leavingWithDish) blowRubbish();
  if (has("startWalk") && leavingWithDish) {
    signalBus(*this).emitWalkKiller("Killer");
    removeSelf();
  }
  if (has("murder")) springMurder(player);
}

void LocationArea::onBodyExited(gloam::Node* body) {
  if (!body) return;
  if (nameHasKey(body->name(), "Car") && has("Park")) {
    setCarField(*body, "parkValid", carParkCount(*body) - 1);
    recolour(*body);
  }
  auto* player = nameHasKey(body->name(), "Player") ? dynamic_cast<Player*>(body) : nullptr;
  if (!player) return;
  if (has("turnAround"))
    if (gloam::Label* info = player->info()) {
      info->text.clear();
      info->setVisible(false);
    }
  if (has("returnHome") && (player->hasItem("beer") || global(*this).murderFound)) armMurder();
}

void LocationArea::recolour(gloam::Node& car) {
  // Parked means exactly kParkedZones zones at once. The markers then turn magenta with a fade
  // distance of 2.0; otherwise they are blue with 10.0, and canRespawn is the opposite of parked.
  const bool parked = carParkCount(car) == kParkedZones;
  setCarField(car, "canRespawn", !parked);
  const gloam::Color colour = parked ? gloam::Color(1.0f, 0.0f, 1.0f, 0.0f) : gloam::Color(0.0f, 0.0f, 1.0f, 0.0f);
  for (const auto& child : children()) {
    auto* marker = dynamic_cast<gloam::MeshInstance3D*>(child.get());
    if (!marker || !nameHasKey(marker->name(), "Mesh")) continue;
    marker->setSurfaceShaderParameter(0, "Color", colour);
    marker->setSurfaceShaderParameter(0, "Pulse_Override", parked);
    marker->setSurfaceShaderParameter(0, "Fade_Distance", parked ? 2.0 : 10.0);
  }
}

void LocationArea::onInVehicle(gloam::Node* vehicle, const gloam::Variant& status) {
  (void)vehicle;
  // A nil status says neither in nor out, so the markers stay as they are.
  if (has("carPark") && !status.isNil()) showMarkers(status.asBool());
}

void LocationArea::showMarkers(bool shown) {
  for (const auto& child : children())
    if (auto* marker = dynamic_cast<gloam::Node3D*>(child.get()); marker && nameHasKey(marker->name(), "Mesh"))
      marker->setVisible(shown);
}

void LocationArea::menuFalls(Player& player) {
  gloam::Variant checkFood;
  const gloam::Node* sight = player.findDescendant("PlayerSight");
  // A missing sight node or a missing checkFood property counts as false, and the menu stays up.
  if (!sight || !gloam::getProperty(*sight, "checkFood", checkFood) || !checkFood.asBool()) return;
  gloam::Node* menu = childWith(*this, "Menu");
  playOn(menu, "fall");
  signalBus(*this).emitAttention(menu, true);
  // With its shapes off the zone reports no further entry, so the menu falls only once.
  switchOwnShapes(true);
}

void LocationArea::tellToDrive(Player& player) {
  const gloam::Variant& task = global(*this).Task;
  if (task != gloam::Variant("Takeaway") && task != gloam::Variant("Home")) return;
  // A player carrying the dish gets no message. onBodyExited clears the label in either case.
  if (player.hasItem("plimZarnQuab")) return;
  if (gloam::Label* info = player.info()) {
    info->text = worldText(*this, "notWalking");
    info->setVisible(true);
  }
}

void LocationArea::throwDish(gloam::Node& car) {
  setCarField(car, "canRespawn", false);
  playOn(car.getNode("carInterior/Windows"), "quabThrow");
  signalBus(*this).emitDisableCollision("afterDamage", false, true);
  // The animation belongs to the car's Windows node, so it plays on after the zone has gone.
  removeSelf();
}

void LocationArea::killerLeans() {
  if (NPC* intruder = killer.get())
    if (gloam::AnimationPlayer* animation = intruder->animationPlayer()) {
      animation->speedScale = 2.5;
      animation->play("Man_lean");
    }
  // The zone goes even when no killer was found, so the lean is not tried again.
  removeSelf();
}

void LocationArea::comeHome(Player& player) {
  SignalBus& bus = signalBus(*this);
  // This zone stays in place and runs at each homecoming, so the test on Task keeps a later one
  // from advancing a different phase.
  if (global(*this).Task == gloam::Variant("Home")) bus.emitTasks("Next");
  if (nameHasKey(player.location, "House")) bus.emitPlaySound("Fridge", "", 1.0, -15.0);
  if (nameHasKey(player.location, "Solid")) bus.emitPlaySound("STOP_Fridge");
}

// The zone itself is kept: freeing it would take its child `trash` along before the animation had
// played.
void LocationArea::blowRubbish() {
  playOn(findChild("trash"), "blow");
  // The shape goes for good, so the rubbish blows only once.
  for (const auto& child : children())
    if (dynamic_cast<gloam::CollisionShape3D*>(child.get())) child->queueFree();
}

void LocationArea::springMurder(Player& player) {
  if (fired) return;
  // Set before the signals go out, so another entry reported meanwhile does nothing and armMurder
  // finds the attack already sprung.
  fired = true;
  // The HUD's Debug button puts the intruder in the kitchen and sets it on the player.
  if (gloam::Node* hud = player.onScreen())
    if (auto* debug = dynamic_cast<gloam::Button*>(hud->findDescendant("Debug"))) debug->pressed.emit();
  signalBus(*this).emitChasePlayer("Killer");
  if (auto* timer = dynamic_cast<gloam::Timer*>(findChild("Timer"))) timer->start();
  // Switches direct children only. The shapes under murderWall lie one level deeper, so they are
  // untouched here and are switched on by the loop below.
  switchOwnShapes(true);
  if (gloam::Node* wall = findChild("murderWall"))
    for (const auto& child : wall->children())
      if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(child.get())) shape->setDisabledDeferred(false);
}

void LocationArea::armMurder() {
  // Arming the zone again after it sprang would replay the attack: the intruder back in the
  // kitchen and the wall up again.
  if (murderHasFired()) return;
  // As with the doors' "stopWall", false switches the shapes on, which lets the murder zone notice
  // the player.
  signalBus(*this).emitDisableCollision("murder", false);
  if (NPC* intruder = killer.get()) intruder->hiding = true;
}

// Searches the whole group, because the zone being left is returnHome while the flag that matters
// belongs to the murder zone.
bool LocationArea::murderHasFired() const {
  for (gloam::Node* node : tree()->nodesInGroup(kZoneGroup))
    if (auto* zone = dynamic_cast<LocationArea*>(node); zone && zone->has("murder") && zone->fired) return true;
  return false;
}

// Comes when the timer started by springMurder runs out, so the player's attention turns to lookAt
// after the attack has begun, not at once.
void LocationArea::onTimerTimeout() {
  if (gloam::Node* lookAt = findChild("lookAt")) signalBus(*this).emitAttention(lookAt, true);
}

// The keys are looked for in the entering area's name, not in this zone's. The word sent with
// doorBurst then picks the doors by their body's name, and a door that is already open ignores it.
void LocationArea::onAreaEntered(gloam::Node* area) {
  if (!area) return;
  SignalBus& bus = signalBus(*this);
  if (nameHasKey(area->name(), "returnHome")) bus.emitDoorBurst("Front");
  if (nameHasKey(area->name(), "enterBedroom")) bus.emitDoorBurst("bedroom");
  if (nameHasKey(area->name(), "enterBathroom")) bus.emitDoorBurst("bathroom");
}

// Deferred, because the callers run while a body's entry is still being reported.
void LocationArea::switchOwnShapes(bool disabled) {
  for (const auto& child : children())
    if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(child.get())) shape->setDisabledDeferred(disabled);
}

void LocationArea::removeSelf() { queueFree(); }

bool LocationArea::checkStoredScene(std::string& fault) const {
  if (has("murder")) {
    // These children are proved first because the wall loop below uses murderWall without a null
    // test. While the game runs, a missing child would merely be skipped, so the scene is refused
    // here instead.
    for (const char* needed : {"murderWall", "lookAt", "Timer"})
      if (!findChild(needed)) {
        fault = std::string("the murder zone needs a child '") + needed + "'";
        return false;
      }
    // The wall must not answer the "murder" key that arms the zone, or arming would raise it.
    for (const auto& child : findChild("murderWall")->children())
      if (dynamic_cast<const ToggleCollision*>(child.get())) {
        fault = "the shape of 'murderWall' must not be a toggleCollision: it would answer the \"murder\" key";
        return false;
      }
  }
  if (has("rubbish") && !findChild("trash")) {
    fault = "the rubbish zone needs a child 'trash'";
    return false;
  }
  return true;
}

}  // namespace pzq
