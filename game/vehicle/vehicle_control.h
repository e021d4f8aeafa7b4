#pragma once
// VehicleControl: the player's car, a vehicle body driven by its rear wheels. Each physics tick
// while the player sits in it, it reads throttle, brake and steering from keyboard or pad, limits
// the speed, applies the engine force curve (driving_model.h), pitches the engine sounds by gear
// band, beeps in reverse, shows the parking label and runs the cabin's sight ray; an empty or held
// car is snapped back onto its spot so it never creeps. It also gets the player in and out,
// starts the engine in two steps, works the headlights (the torch key flashes them), turns the
// cabin view by mouse, pad stick and touch-drag and takes the dish on the windscreen.
//
// Nodes under the car that it relies on: FL_Wheel, FR_Wheel, RL_Wheel, RR_Wheel (wheel meshes
// FLWheel.. under them); CarBody with glassSmash; carInterior with Wheel, Windows, glow, glow2,
// Car_Headlight|Text, Car_Radio|Text (with Radio) and Car_DoorOut|Text; Lights; CarDoor|Text;
// SwivelX/SwivelY/CarCamera with Sight and onScreen/parking; inCarCollision, outCarCollision;
// driverSpawn; the sound players Hum, RPM, Reverse, Impact, squeal, LightSFX, InOut; the timers
// SFXTimer and getOut_Timer.
#include <string>

#include "game/player/player.h"
#include "gloam/core/math.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {
class Camera3D;
class Node3D;
class RayCast3D;
struct InputEvent;
}  // namespace gloam

namespace pzq {

class VehicleControl : public gloam::VehicleBody3D, public NeedsPlayer {
  GLOAM_CLASS(VehicleControl, gloam::VehicleBody3D)

 public:
  VehicleControl();

  // Driving.
  double maxSpeed = 8.0;           ///< m/s before the bonus
  double maxTorque = 1000.0;       ///< newtons before the bonus
  double acceleration = 0.0;       ///< throttle of this tick, -1..1
  bool brakeLock = false;          ///< held braked: set on getting out and by the dish
  gloam::Mat4 parkPosition{1.0f};  ///< the pose a standing car is snapped back to
  int parkValid = 0;               ///< parking zones the car is inside; 2 is parked
  bool canRespawn = false;
  double crashVelocity = 0.0;  ///< speed at the end of the last tick

  // Occupancy and cabin.
  bool occupied = false;
  int ignition = 0;              ///< 0 off, 1 starting, 2 running
  int zoom = 0;                  ///< view mode; 0 is the cabin view
  gloam::Vec3 targetZoom{0.0f};  ///< the in-car camera's rest position
  bool parkedLights = false;     ///< the headlights were on when the player last got out
  int doorLock = 0;              ///< exits since the windscreen was smashed
  int radioStation = 0;          ///< the car radio's station, 0 off
  gloam::NodeRef<gloam::RayCast3D> sight;
  gloam::Vec2 last_touch_pos{0.0f};
  bool dragging = false;
  double touch_sensitivity = -0.3;  ///< degrees per pixel of drag
  gloam::NodeRef<gloam::Camera3D> camera;
  gloam::NodeRef<gloam::Node3D> heady;

  /// Moves the car to the nearest node of the group "spawnPoints".
  void respawn();
  /// Plays the tyre squeal when the car is faster than 3.5 m/s.
  void squeal();
  /// "toggle", "on" or "off".
  void lights(const std::string& status = "toggle");
  /// Gets in: the player is set down in the cabin and the engine starts two timer periods later.
  void enterVehicle();
  void exitVehicle();
  /// The dish hits the windscreen: the road shows it, the car slows for good and brakes.
  void quabThrow();
  /// A body started touching the car: the impact sound, by the speed of the last tick.
  void onBodyEntered(gloam::Node* body);
  void onInVehicle(gloam::Node* vehicle, const gloam::Variant& status);
  /// SFXTimer: the starter, then the running engine.
  void onIgnitionTimer();
  /// getOut_Timer: the busy marker "~" leaves the name.
  void onGetOutTimer();

  /// The speed limit and torque of this tick, with the bonus.
  double speedLimit() const;
  double torque() const;

  void ready() override;
  void physicsProcess(double delta) override;
  void process(double delta) override;
  void unhandledInput(gloam::InputEvent& event) override;

 private:
  void drive(double delta, double limit);
  void parkingDisplay(double speed);
  void readControls();
  void applyEngine(double speed, double limit);
  void engineSounds(double speed, double limit);
  void steer(double delta, double speed, double limit);
  void standingSnap(double tolerance);
  void cabinSight();
  void torchFlash();
  void enterCabin(Player& p);
  void leaveCabin(Player& p);
  void setPlayerDown(Player& p);
  void setPlayerPresent(Player& p, bool present);
  void setCollider(const char* path, bool on);
  void setShown(const char* path, bool shown);
  bool shown(const char* path) const;
  void zeroWheelRotations();
  /// Turns the cabin view: `heady` about y, the camera up by `pitchUpDegrees` (within 90 either way).
  void turnCabinView(double yawDegrees, double pitchUpDegrees);
  bool usingKeyboard() const;
  double bonus() const;

  bool mouseCaptured_ = false;
  gloam::Vec2 rightStick_{0.0f};  ///< the pad's look stick, -1..1 on each axis
};

}  // namespace pzq
