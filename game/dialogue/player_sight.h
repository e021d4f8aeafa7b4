#pragma once
// PlayerSight: the ray from the player's camera straight ahead. Each tick it finds the object in
// front, tests its reach (3 m, or its `range` child), shows the reticle and the object's name and
// action word on the HUD, and on "interact" starts the object's dialogue ("Text" in the name) or
// plays its animation ("Anim"). It fires the one-time sightings (the bodies, the jump scare),
// notes a look at food, makes the front door usable for the takeaway trip, shows the advert at
// the house phone, and releases the player's lock once nothing holds it.
#include "gloam/physics/ray_cast_3d.h"

namespace gloam {
class Control;
class Label;
}  // namespace gloam

namespace pzq {

class ObjectText;
class Player;
class ScreenText;

class PlayerSight : public gloam::RayCast3D {
  GLOAM_CLASS(PlayerSight, gloam::RayCast3D)

 public:
  PlayerSight();

  bool started = false;          ///< the opening has handed control over
  bool checkFood = false;        ///< the player has looked at food within reach
  bool SuperPlayerLock = false;  ///< the meal: the lock stays and the body drifts

  /// Default reach in metres, for objects without a `range` child.
  static constexpr double kReach = 3.0;

  void ready() override;
  void physicsProcess(double delta) override;

 private:
  gloam::Node* hud(const char* name) const;
  Player* body() const;
  ScreenText* screenText() const;
  void setLabel(const char* name, const std::string& text) const;
  bool inReach(const gloam::Node& object) const;
  void frontDoor(gloam::Node& object) const;
  void sightings(gloam::Node& object);
  void interact(gloam::Node& object);
  void reticle(bool seen, const std::string& name) const;
  void releaseLock();
};

}  // namespace pzq
