#pragma once
// Player: the first-person body (a character body whose name contains "Player", instanced into
// the overworld as Overworld/Player from Scenes/player). Each physics tick it walks and runs from
// the move actions, falls, bobs the camera, triggers footsteps every 1.4 m, senses the floor area
// under it and fades the ambient drone to match, works the torch and offers the debug movement
// modes. It holds the inventory and the story flags that the story actions read and write, turns
// the view by touch-drag, mouse and right stick, mirrors whether it sits in a vehicle, answers the
// getPlayer handshake and drives the start of every game (startGame, afterLag, the lag timer).
//
// Nodes under the body that the game relies on: Collision, HeadX/HeadY (the look rig) with the
// Camera and Torch (with TorchSFX and Torch2) under HeadY; under the camera PlayerSight, the HUD
// onScreen (Info with its Timer, ScreenText, dialogueOptionsControl, Tasks, ...), DEBUG and
// BlackScreenCanvas/BlackScreen; StepCheck, ambientDrone, startGame, horrorSnare, shockSFX.
#include <string>
#include <string_view>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/physics/character_body_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {
class AnimationPlayer;
class AudioStreamPlayer;
class Camera3D;
class CollisionShape3D;
class Label;
class Light3D;
class RayCast3D;
class Timer;
struct InputEvent;
}  // namespace gloam

namespace pzq {

class HeadX;
class HeadY;
class Player;
class PlayerSight;
class ScreenText;

/// Mixed into every component that asks for the player with the getPlayer event (interactable
/// objects, characters, markers, the car): the player's listener writes itself into `player`.
/// A requester without this mix-in gets it through a reflected property named "player".
class NeedsPlayer {
 public:
  virtual ~NeedsPlayer() = default;
  gloam::NodeRef<Player> player;
};

class Player : public gloam::CharacterBody3D, public NeedsPlayer {
  GLOAM_CLASS(Player, gloam::CharacterBody3D)

 public:
  Player();

  // Tuning, in metres and seconds; the scene may override startSpeed.
  double startSpeed = 4.0;  ///< walking speed at full input strength before the 0.7/0.45 caps
  double runSpeed = 2.0;    ///< run multiplier
  double fall_acceleration = 20.0;
  double touch_sensitivity = -0.3;  ///< degrees of turn per pixel of touch-drag
  double BOB_FREQ = 4.0;
  double BOB_AMP = 0.04;

  // Story state read and written by the story actions.
  std::vector<std::string> inventory{"placeholder"};  ///< item keys: "money", "torch", "beer", "plimZarnQuab"
  bool intruder = false;                              ///< the intruder was seen in the house
  bool noPhone = false;                               ///< the phone rang out unanswered
  bool lag = false;  ///< the hidden run-through of the opening has started in this game

  // Vehicle state, written by the inVehicle listener.
  bool occupied = false;                       ///< the player sits in a vehicle
  gloam::NodeRef<gloam::Node> currentVehicle;  ///< the vehicle sat in last (it exposes `occupied` and `zoom`)

  // Per-tick state, readable by scripts and tests.
  std::string location;        ///< floor area under the player ("" none seen yet, "Default" none below)
  std::string droneDirection;  ///< "Forward" or "Back": the way the drone fade played last
  double playerSpeed = 0.0;    ///< horizontal speed of the last tick, m/s
  bool runToggle = false;      ///< run latch of Joy-Con controllers
  bool debugSpeed = false;
  bool debugCollision = false;
  gloam::Vec3 stepPosition{0.0f};  ///< where the last footstep fired

  bool hasItem(std::string_view key) const;
  void addItem(std::string key) { inventory.push_back(std::move(key)); }
  /// Removes the first entry equal to `key`; false when there is none.
  bool removeItem(std::string_view key);

  /// 0 begins a game (black, muted, resources warmed), 1 hands control over, 99 the debug start.
  void startGame(int ID);
  /// Called by the opening's animation keys: starts the hidden run-through the first time in a
  /// run, otherwise brings the sound back and starts the lag timer.
  void afterLag();
  /// The lag timer's handler: places the player and starts the opening dialogue.
  void onLagTimeout();
  void torchToggle();
  /// Fires a footstep once the body is more than 1.4 m from the last one.
  void stepSFX();
  /// The Info message timer's handler: clears and hides Info.
  void onInfoTimeout();

  // The nodes of the player scene, or nullptr when missing.
  HeadX* headX() const;
  HeadY* headY() const;
  gloam::Camera3D* camera() const;
  gloam::Light3D* torch() const;
  PlayerSight* sight() const;
  ScreenText* screenText() const;
  gloam::Label* info() const;
  gloam::Node* onScreen() const;
  gloam::Node* startGameNode() const;
  gloam::AudioStreamPlayer* ambientDrone() const;
  gloam::AudioStreamPlayer* horrorSnare() const;
  gloam::AudioStreamPlayer* shockSFX() const;
  gloam::CollisionShape3D* collisionShape() const;

  void ready() override;
  void physicsProcess(double delta) override;
  void process(double delta) override;
  void unhandledInput(gloam::InputEvent& event) override;

 private:
  void driftToEatingSpot();
  void readMovement();
  float axisInput(const char* digital, const char* analog, float cap) const;
  bool joyCon() const;
  double bonusFactor() const;
  void torchPress();
  void debugModes();
  void debugModesOff();
  void setDebugLabel(const char* label, bool on);
  void headBob(double delta);
  void moveBody(double delta);
  void senseLocation();
  void droneRules();
  void onInVehicle(gloam::Node* vehicle, const gloam::Variant& status);
  void onGetPlayer(gloam::Node* requester);
  void onDebugValues(bool value);
  void touchLook(const gloam::InputEvent& event);
  bool freeToLook() const;
  void mouseLook(gloam::Vec2 counts);
  void stickLook(double delta);
  void turnView(float yawDegrees, float pitchDegrees);
  void setCollisionOn(bool on);
  void setSightEnabled(bool on);
  void setMasterVolume(float db);
  void warmResourceFolders();

  gloam::Vec3 direction_{0.0f};
  gloam::Vec3 targetVelocity_{0.0f};
  gloam::Vec2 lastTouchPos_{0.0f};
  bool dragging_ = false;
  double currentRotation_ = 0.0;  ///< radians, HeadX's global yaw at the start of the tick
  double tBob_ = 0.0;
  gloam::CollisionBits playerCollision_ = 0;
  bool droneFadePlayed_ = false;
  bool mouseCaptured_ = false;
  gloam::Vec2 rightStick_{0.0f};  ///< the pad's right stick, -1..1 per axis
};

}  // namespace pzq
