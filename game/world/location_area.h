#pragma once
// LocationArea: a trigger zone. Words in its node name choose what it does when the player (a
// body named with "Player") or the car (named with "Car") enters or leaves it; one zone may hold
// several words and every matching rule runs:
//   "Park"         the car counts itself in and out of parking zones (`parkValid`); standing in
//                  exactly two at once is parked: the bay's markers pulse magenta, no respawn
//   "carPark"      its markers (children named with "Mesh") show only while the player drives
//   "Menu"         once the player has looked at food, the menu (`Menu|Text`) falls, once
//   "turnAround"   without the dish in a trip phase: the walking complaint on the HUD until the player leaves
//   "quabThrow"    the dish hits the car's windscreen, once
//   "killerLean"   the intruder leans out at the passing car, once
//   "returnHome"   "Next" in the "Home" phase, the fridge hums or stops; leaving with the beer
//                  or after the bodies arms the murder zone, until the murder has happened
//   "exitTakeaway" leaving the takeaway with the dish locks it behind the player, once
//   "rubbish"      the rubbish blows about as the player passes with the dish, once
//   "startWalk"    the intruder starts its walk, once
//   "murder"       the intruder attacks: once in a game, with the wall `murderWall` up behind
//                  the player and, when `Timer` fires, the view dragged to `lookAt`
// The zone that the intruder carries bursts the house doors it reaches ("returnHome",
// "enterBedroom", "enterBathroom") through its onAreaEntered connection.
#include <string>

#include "game/characters/needs_npc.h"
#include "gloam/core/variant.h"
#include "gloam/physics/area_3d.h"

namespace pzq {

class Player;

class LocationArea : public gloam::Area3D, public NeedsNPC {
  GLOAM_CLASS(LocationArea, gloam::Area3D)

 public:
  static constexpr int kParkedZones = 2;

  LocationArea() = default;

  /// The murder zone has sprung; it never springs again in this game.
  bool fired = false;

  void onBodyEntered(gloam::Node* body);
  void onBodyExited(gloam::Node* body);
  void onAreaEntered(gloam::Node* area);
  void onInVehicle(gloam::Node* vehicle, const gloam::Variant& status);
  /// The murder zone's Timer: the view turns to the attack.
  void onTimerTimeout();

  void ready() override;
  bool checkStoredScene(std::string& fault) const override;

 private:
  bool has(const char* key) const;
  void playerEntered(Player& player);
  void carEntered(gloam::Node& car);
  void carExited(gloam::Node& car);
  void recolour(gloam::Node& car);
  void showMarkers(bool shown);
  void menuFalls(Player& player);
  void tellToDrive(Player& player);
  void throwDish(gloam::Node& car);
  void killerLeans();
  void comeHome(Player& player);
  void blowRubbish();
  void springMurder(Player& player);
  void armMurder();
  bool murderHasFired() const;
  void switchOwnShapes(bool disabled);
  void removeSelf();
};

}  // namespace pzq
