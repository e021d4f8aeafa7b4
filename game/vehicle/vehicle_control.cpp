/*
 * Carries a car through being entered, started, driven, left and held in place. enterVehicle and
 * exitVehicle send the inVehicle event, and onInVehicle, hearing it, sets `occupied` and prepares
 * or clears the cabin. From then on the physics tick either drives the car or holds it at
 * parkPosition. The ignition climbs from 0 to 2 on SFXTimer, and until it reaches 2 the controls
 * read each tick are overruled by the hold brake. The view is turned apart from the physics, by
 * input events and by process().
 */
#include "game/vehicle/vehicle_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/dialogue_text.h"
#include "game/dialogue/message_list.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/player_sight.h"
#include "game/dialogue/screen_text.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/look_response.h"
#include "game/vehicle/driving_model.h"
#include "game/vehicle/vehicle_texts.h"
#include "game/world/radio_actions.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/input/input.h"
#include "gloam/input/input_event.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/physics/vehicle_wheel_3d.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/control.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

constexpr const char* kSwivelX = "SwivelX";
constexpr const char* kSwivelY = "SwivelX/SwivelY";
constexpr const char* kCarCamera = "SwivelX/SwivelY/CarCamera";
constexpr const char* kSight = "SwivelX/SwivelY/CarCamera/Sight";
constexpr const char* kParking = "SwivelX/SwivelY/CarCamera/onScreen/parking";
constexpr const char* kDoorOut = "carInterior/Car_DoorOut|Text";
constexpr const char* kHeadlightSwitch = "carInterior/Car_Headlight|Text";
constexpr const char* kRadio = "carInterior/Car_Radio|Text";
constexpr const char* kCarDoor = "CarDoor|Text";
constexpr const char* kGlassSmash = "CarBody/glassSmash";
constexpr const char* kWheelNodes[] = {"FL_Wheel", "FR_Wheel", "RL_Wheel", "RR_Wheel"};
constexpr const char* kWheelMeshes[] = {"FL_Wheel/FLWheel", "FR_Wheel/FRWheel", "RL_Wheel/RLWheel", "RR_Wheel/RRWheel"};
constexpr const char* kLightNodes[] = {"Lights", "carInterior/glow", "carInterior/glow2"};

constexpr double kParkedSpeed = 1.0;     // m/s: below it the parking label shows and respawn works
constexpr double kStandingSpeed = 0.1;   // m/s: a held car this slow is snapped onto its spot
constexpr double kSnapTolerance = 0.02;  // m per axis
constexpr double kRunningSnapTolerance = 0.001;
constexpr double kHoldBrake = 15.0;
constexpr double kSteerRate = 3.0;  // share of the way to the target per second
constexpr double kSquealSpeed = 3.5;
constexpr double kSlowedMaxSpeed = 6.0;
constexpr int kParked = 2;
const gloam::Vec3 kSeat{-0.15f, 1.55f, 0.15f};
const gloam::Color kParkedColour{0, 1, 0, 1};
const gloam::Color kNotParkedColour{1, 1, 0, 1};

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The car's sound players may be flat or positional; both are driven alike.
template <class F>
void withSound(gloam::Node* node, F&& f) {
  // A null node fails both casts, so a sound the scene lacks is skipped without a test at the
  // call.
  if (auto* flat = dynamic_cast<gloam::AudioStreamPlayer*>(node)) f(*flat);
  if (auto* spatial = dynamic_cast<gloam::AudioStreamPlayer3D*>(node)) f(*spatial);
}

bool soundPlaying(gloam::Node* node) {
  bool playing = false;
  withSound(node, [&](auto& s) { playing = s.playing(); });
  return playing;
}

gloam::CollisionShape3D* colliderOf(gloam::Node* object) {
  if (!object) return nullptr;
  for (const auto& child : object->children())
    if (auto* shape = dynamic_cast<gloam::CollisionShape3D*>(child.get())) return shape;
  return nullptr;
}

bool withinTolerance(gloam::Vec3 a, gloam::Vec3 b, double tolerance) {
  // Measured axis by axis, not as a distance: with tolerance 0.02 an offset of 0.015 on all three
  // axes passes, though it is about 0.026 m long.
  const gloam::Vec3 d = glm::abs(a - b);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace

// Built on the first call and kept for the program's life. Writing "player" goes through a cast,
// so a node of another kind leaves the pointer null instead of holding a wrong type.
const gloam::ClassInfo& VehicleControl::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<VehicleControl>("VehicleControl", &gloam::VehicleBody3D::staticClassInfo(), false)
          .field("maxSpeed", &VehicleControl::maxSpeed)
          .field("maxTorque", &VehicleControl::maxTorque)
          .field("acceleration", &VehicleControl::acceleration)
          .field("brakeLock", &VehicleControl::brakeLock)
          .field("parkValid", &VehicleControl::parkValid)
          .field("canRespawn", &VehicleControl::canRespawn)
          .field("crashVelocity", &VehicleControl::crashVelocity)
          .field("occupied", &VehicleControl::occupied)
          .field("ignition", &VehicleControl::ignition)
          .field("zoom", &VehicleControl::zoom)
          .field("targetZoom", &VehicleControl::targetZoom)
          .field("parkedLights", &VehicleControl::parkedLights)
          .field("doorLock", &VehicleControl::doorLock)
          .field("radioStation", &VehicleControl::radioStation)
          .field("last_touch_pos", &VehicleControl::last_touch_pos)
          .field("dragging", &VehicleControl::dragging)
          .field("touch_sensitivity", &VehicleControl::touch_sensitivity)
          .property(
              "player", [](const VehicleControl& c) { return static_cast<gloam::Node*>(c.player.get()); },
              [](VehicleControl& c, gloam::Node* n) { c.player = dynamic_cast<Player*>(n); })
          .method("respawn", &VehicleControl::respawn)
          .method("squeal", &VehicleControl::squeal)
          .method("lights", &VehicleControl::lights)
          .method("enterVehicle", &VehicleControl::enterVehicle)
          .method("exitVehicle", &VehicleControl::exitVehicle)
          .method("quabThrow", &VehicleControl::quabThrow)
          .method("onBodyEntered", &VehicleControl::onBodyEntered)
          .method("onIgnitionTimer", &VehicleControl::onIgnitionTimer)
          .method("onGetOutTimer", &VehicleControl::onGetOutTimer)
          .build();
  return info;
}

VehicleControl::VehicleControl() {
  setPhysicsProcessing(true);
  setProcessing(true);
  setUnhandledInputProcessing(true);
}

// --- Set-up -------------------------------------------------------------------------------------

void VehicleControl::ready() {
  global(*this).Debug = false;
  sight = getNodeAs<gloam::RayCast3D>(kSight);
  if (!camera) camera = getNodeAs<gloam::Camera3D>(kCarCamera);
  // The rig holds SwivelX's yaw to its stored angle; SwivelY keeps a yaw of its own.
  if (!heady) heady = getNodeAs<gloam::Node3D>(kSwivelY);
  SignalBus& bus = signalBus(*this);
  bus.emitGetPlayer(this);
  bus.inVehicle.connect(this, &VehicleControl::onInVehicle);
  parkPosition = globalTransform();
  acceleration = 0.0;
  parkValid = 0;
  crashVelocity = 0.0;
  bodyEntered.connect(this, &VehicleControl::onBodyEntered);
  if (auto* timer = getNodeAs<gloam::Timer>("SFXTimer")) timer->timeout.connect(this, &VehicleControl::onIgnitionTimer);
  if (auto* timer = getNodeAs<gloam::Timer>("getOut_Timer"))
    timer->timeout.connect(this, &VehicleControl::onGetOutTimer);
  // The two shapes are kept opposite: the outside one is on while the car is empty, the inside one
  // while someone is in it. enterCabin and leaveCabin swap them.
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("inCarCollision")) shape->setDisabledDeferred(true);
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("outCarCollision")) shape->setDisabledDeferred(false);
}

double VehicleControl::bonus() const {
  // The empty test comes first because max_element on an empty list gives end(), which must not be
  // read. A best total of 98 or more unlocks the bonus and autoRun switches it on, so a best of 97
  // leaves the factor at 1.0.
  const Global& g = global(*this);
  const bool unlocked =
      !g.totalEndings.empty() && *std::max_element(g.totalEndings.begin(), g.totalEndings.end()) >= 98;
  return bonusFactor(unlocked, g.autoRun);
}

double VehicleControl::speedLimit() const { return maxSpeed * bonus(); }

double VehicleControl::torque() const { return maxTorque * bonus(); }

bool VehicleControl::usingKeyboard() const { return global(*this).usingKeyboard(); }

// --- The physics tick ---------------------------------------------------------------------------

void VehicleControl::physicsProcess(double delta) {
  // Left alone with nobody in it, the car may sleep once it has come to rest.
  canSleep = !occupied;
  // Worked out afresh each tick, since autoRun and quabThrow can change it during play: maxSpeed 6
  // with the bonus gives 7.8 m/s.
  const double limit = speedLimit();
  if (occupied) {
    cabinSight();
    drive(delta, limit);
  } else {
    setShown(kParking, false);
    zeroWheelRotations();
    standingSnap(kSnapTolerance);
  }
  // Recorded last, so onBodyEntered can grade a hit by the speed of an earlier tick. Reading
  // speed() there could take in what the impact had already slowed.
  crashVelocity = speed();
}

// The order matters: readControls overwrites throttle and brake, the lock and the limit then
// overrule them, and applyEngine uses what is left. Overrides placed before readControls would be
// lost.
void VehicleControl::drive(double delta, double limit) {
  const double v = speed();
  const gloam::Input& in = tree()->input();
  if (!global(*this).PlayerLock && in.isActionJustPressed("respawn") && v < kParkedSpeed && canRespawn) respawn();
  torchFlash();
  parkingDisplay(v);
  readControls();
  // Throttle and pedal are ignored while the car is locked or its engine is not yet running; a
  // brake of 10 from the controls becomes 15.
  if (brakeLock || ignition != 2) {
    acceleration = 0.0;
    brake = static_cast<float>(kHoldBrake);
  }
  // The brake is left as read, so a car over its limit with the throttle held coasts rather than
  // brakes. Reverse throttle is cut too.
  if (v > limit) acceleration = 0.0;
  applyEngine(v, limit);
  if (tree()->framesDrawn() % 3 == 0) engineSounds(v, limit);
  steer(delta, v, limit);
  // After quabThrow the car is locked with the driver still inside. Coming after parkingDisplay,
  // this turns the inside handle's collider on even where the car does not count as parked, so the
  // driver can get out.
  if (brakeLock && v < kStandingSpeed) {
    zeroWheelRotations();
    standingSnap(ignition == 1 ? kSnapTolerance : kRunningSnapTolerance);
    setCollider(kDoorOut, true);
  }
}

// Besides the label, this decides each tick whether the inside handle can be used: not at speed,
// yes when parked, no elsewhere. If the car is not parked, the glass is smashed and the outside
// door's shape is disabled, the label is hidden as well.
void VehicleControl::parkingDisplay(double speed) {
  auto* label = getNodeAs<gloam::Label>(kParking);
  if (speed >= kParkedSpeed) {
    if (label) label->setVisible(false);
    setCollider(kDoorOut, false);
    return;
  }
  if (label) label->setVisible(true);
  auto* doorShape = colliderOf(getNode(kCarDoor));
  if (parkValid == kParked) {
    if (label) label->text = vehicleText(*this, "parked"), label->fontColor = kParkedColour;
    setCollider(kDoorOut, true);
  } else if (shown(kGlassSmash) && doorShape && doorShape->disabled()) {
    if (label) label->setVisible(false);
    setCollider(kDoorOut, false);
  } else {
    if (label) label->text = vehicleText(*this, "notParked"), label->fontColor = kNotParkedColour;
    setCollider(kDoorOut, false);
  }
}

void VehicleControl::readControls() {
  const gloam::Input& in = tree()->input();
  DriveControls c;
  if (usingKeyboard())
    c = keyboardControls(in.getActionStrength("move_forward"), in.getActionStrength("move_back"),
                         in.getActionStrength("space"), in.isActionPressed("space"));
  else
    c = padControls(in.getActionStrength("run"), in.getActionStrength("Brake"), in.isActionPressed("run"),
                    forwardSpeed());
  acceleration = c.acceleration;
  brake = static_cast<float>(c.brake);
}

void VehicleControl::applyEngine(double speed, double limit) {
  engineForce = static_cast<float>(acceleration * engineForceAt(speed, limit, torque()));
}

void VehicleControl::engineSounds(double speed, double limit) {
  withSound(getNode("Hum"), [&](auto& s) { s.setPitchScale(static_cast<float>(humPitch(speed, limit))); });
  withSound(getNode("RPM"), [&](auto& s) { s.setPitchScale(static_cast<float>(rpmPitch(speed, limit))); });
  const double forward = forwardSpeed();
  withSound(getNode("Reverse"), [&](auto& s) {
    s.setPitchScale(static_cast<float>(0.6 + speed / 10.0));
    // The loop is started before its volume is known, so a slow reverse starts and stops it within
    // one call. With a limit of 14 it is cut up to 2 m/s backwards and stays on above that.
    if (!s.playing() && forward < 0.0) s.play();
    const double db = reverseVolume(forward, limit);
    s.setVolumeDb(static_cast<float>(db));
    if (db <= kReverseSilentDb) s.stop();
  });
}

void VehicleControl::steer(double delta, double speed, double limit) {
  const gloam::Input& in = tree()->input();
  const double input = usingKeyboard()
                           ? in.getActionStrength("move_left") - in.getActionStrength("move_right")
                           : in.getActionStrength("moveanalog_left") - in.getActionStrength("moveanalog_right");
  const double target = input * steeringLock(speed, limit);
  // Goes part of the way to the target, so the wheels ease over instead of jumping. At a tick of
  // 1/60 s the share is 0.05: from 0 towards 0.5 rad the first step is 0.025. A tick longer than a
  // third of a second would overshoot.
  steering = static_cast<float>(steering + (target - steering) * kSteerRate * delta);
  if (auto* wheel = getNodeAs<gloam::Node3D>("carInterior/Wheel")) {
    gloam::Vec3 r = wheel->rotation();
    r.z = static_cast<float>(steeringWheelDegrees(steering));
    wheel->setRotation(r);
  }
  if (gloam::Camera3D* cam = camera.get()) cam->setPosition(targetZoom);
}

void VehicleControl::zeroWheelRotations() {
  for (const char* name : kWheelNodes)
    if (auto* wheel = getNodeAs<gloam::Node3D>(name)) wheel->setRotation(gloam::Vec3(0.0f));
}

// Holds a standing car against slow creep. Within the tolerance the car is put back on its spot,
// so drifts of 5 mm a tick at tolerance 0.02 do not add up; a bigger shift, such as 50 mm, is
// taken as a real move and becomes the new spot.
void VehicleControl::standingSnap(double tolerance) {
  const gloam::Vec3 spot(parkPosition[3]);
  if (!withinTolerance(globalPosition(), spot, tolerance)) {
    parkPosition = globalTransform();
    return;
  }
  // Only the pose: its velocity stays, so the wheels keep their grip in the next step (a car
  // stopped dead by hand loses it for that step and slides on a slope).
  setGlobalTransform(parkPosition);
  // An occupied car gets its throttle and brake from drive(), so just the empty one is braked
  // here.
  if (occupied) return;
  engineForce = 0.0f;
  acceleration = 0.0;
  brake = static_cast<float>(kHoldBrake);
}

// --- Respawn, squeal, impacts -------------------------------------------------------------------

void VehicleControl::respawn() {
  // The strict comparison below keeps the first of two equally near points. Without a point in the
  // group the car stays where it is and keeps its velocity.
  gloam::Node3D* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (gloam::Node* node : tree()->nodesInGroup("spawnPoints")) {
    auto* point = dynamic_cast<gloam::Node3D*>(node);
    if (!point) continue;
    const float d = glm::distance(point->globalPosition(), globalPosition());
    if (d < best) best = d, nearest = point;
  }
  if (!nearest) return;
  setGlobalPosition(nearest->globalPosition());
  // In the "Takeaway" task the car takes the point's whole rotation. Otherwise it keeps its own
  // tilt and faces the opposite way to the point: a yaw of 90 gives 270.
  if (global(*this).Task.asString() == "Takeaway") {
    setGlobalRotation(nearest->globalRotation());
  } else {
    gloam::Vec3 r = globalRotation();
    r.y = nearest->globalRotation().y + 180.0f;
    setGlobalRotation(r);
  }
  setLinearVelocity(gloam::Vec3(0.0f));
  setAngularVelocity(gloam::Vec3(0.0f));
  parkPosition = globalTransform();
}

void VehicleControl::squeal() {
  if (speed() > kSquealSpeed) withSound(getNode("squeal"), [](auto& s) { s.play(); });
}

void VehicleControl::onBodyEntered(gloam::Node* body) {
  if (!body || has(body->name(), "Player")) return;
  gloam::Node* impact = getNode("Impact");
  // Contacts that come while an impact sound still plays are dropped, so a scrape with many
  // contacts does not keep restarting it.
  if (!impact || soundPlaying(impact)) return;
  gloam::Random& random = tree()->random();
  // The bounds belong to the harder band: 2 is "Light" at -8 dB, 5 is "Med" at -4 dB, and 7 is
  // already "Hvy" at -8 dB.
  const char* kind = crashVelocity < 3.0 ? "Light" : crashVelocity < 7.0 ? "Med" : "Hvy";
  const float db = crashVelocity < 3.0 ? -8.0f : crashVelocity < 7.0 ? -4.0f : -8.0f;
  const float pitch = static_cast<float>(random.real(0.9, 1.2));
  const std::string file = std::string("Audio/Car/car_Impact") + kind + std::to_string(random.integer(1, 2)) + ".ogg";
  withSound(impact, [&](auto& s) {
    s.setPitchScale(pitch);
    s.setVolumeDb(db);
    s.setStream(file);
    s.play();
  });
}

// --- Small helpers ------------------------------------------------------------------------------

void VehicleControl::setCollider(const char* path, bool on) {
  // The flag turns round here, since the shape stores "disabled". A missing node, or one without a
  // shape child, is passed over.
  if (auto* shape = colliderOf(getNode(path))) shape->setDisabledDeferred(!on);
}

void VehicleControl::setShown(const char* path, bool on) {
  gloam::Node* found = getNode(path);  // looked up once: the tick shows and hides several
  if (auto* node = dynamic_cast<gloam::Node3D*>(found)) node->setVisible(on);
  if (auto* control = dynamic_cast<gloam::Control*>(found)) control->setVisible(on);
}

bool VehicleControl::shown(const char* path) const {
  gloam::Node* found = getNode(path);
  if (auto* node = dynamic_cast<gloam::Node3D*>(found)) return node->visible();
  if (auto* control = dynamic_cast<gloam::Control*>(found)) return control->visible();
  return false;
}

// --- Getting in and out -------------------------------------------------------------------------

void VehicleControl::enterVehicle() {
  // Handles the camera, the view and the player's body; the car's own side is done by onInVehicle.
  // That handler accepts the event just when the player's currentVehicle is this car, so it has to
  // be set by the time the event arrives.
  Player* p = player.get();
  if (!p || occupied) return;
  if (gloam::Camera3D* cam = camera.get()) tree()->setCurrentCamera(cam);
  signalBus(*this).emitInVehicle(this, true);
  // The rig turns SwivelX back to the angle stored in v, so v and the rotation have to be zeroed
  // together. The pitch below is treated the same way.
  if (auto* yaw = getNodeAs<HeadX>(kSwivelX)) {
    yaw->v = gloam::Vec3(0.0f);
    yaw->setRotation({yaw->rotation().x, 0.0f, yaw->rotation().z});
  }
  if (auto* pitch = getNodeAs<HeadY>(kSwivelY)) {
    pitch->v = gloam::Vec3(0.0f);
    pitch->setRotation({0.0f, pitch->rotation().y, pitch->rotation().z});
  }
  // The cabin's own mouse and touch look turn heady and the camera: the driver faces the road again.
  if (gloam::Node3D* yaw = heady.get()) yaw->setRotation({yaw->rotation().x, 0.0f, yaw->rotation().z});
  if (gloam::Camera3D* cam = camera.get()) cam->setRotation({0.0f, cam->rotation().y, 0.0f});
  // Until this lock is lifted, respawn, the interact key and the stick look do nothing in the
  // cabin, and process() does not capture the mouse.
  global(*this).PlayerLock = true;
  setPlayerPresent(*p, false);
  // Each entry starts the engine anew: the first timeout of SFXTimer needs to find 0 here.
  ignition = 0;
}

void VehicleControl::onInVehicle(gloam::Node* vehicle, const gloam::Variant& status) {
  (void)vehicle;
  Player* p = player.get();
  // Events about another vehicle are told apart by the player's currentVehicle, not by the
  // argument. A nil status changes nothing.
  if (status.isNil() || !p || p->currentVehicle.get() != this) return;
  occupied = status.asBool();
  p->occupied = occupied;
  if (occupied)
    enterCabin(*p);
  else
    leaveCabin(*p);
}

void VehicleControl::enterCabin(Player& p) {
  targetZoom = gloam::Vec3(0.0f);
  if (auto* yaw = getNodeAs<gloam::Node3D>(kSwivelX)) yaw->setPosition(kSeat);
  for (const char* mesh : kWheelMeshes) setShown(mesh, false);
  setShown("CarBody", false);
  setShown("carInterior", true);
  if (shown(kGlassSmash) && parkValid != kParked) canRespawn = true;
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("inCarCollision")) shape->setDisabledDeferred(false);
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("outCarCollision")) shape->setDisabledDeferred(true);
  if (p.hasItem("plimZarnQuab")) signalBus(*this).emitKillNPC("Staff");
  if (auto* timer = getNodeAs<gloam::Timer>("SFXTimer")) timer->start();
  // Releases the lock, yet drive() keeps the hold brake on until the ignition reaches 2.
  brakeLock = false;
  if (parkValid != kParked) setCollider(kDoorOut, false);
}

void VehicleControl::leaveCabin(Player& p) {
  for (const char* mesh : kWheelMeshes) setShown(mesh, true);
  setShown("CarBody", true);
  setShown("carInterior", false);
  setCollider(kDoorOut, false);
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("inCarCollision")) shape->setDisabledDeferred(true);
  if (auto* shape = getNodeAs<gloam::CollisionShape3D>("outCarCollision")) shape->setDisabledDeferred(false);
  for (const char* name : {"RPM", "Hum", "Reverse"}) withSound(getNode(name), [](auto& s) { s.stop(); });
  brakeLock = true;
  // Must be read before lights("off") hides the node; onIgnitionTimer uses it to bring the
  // headlights back at the next start.
  parkedLights = shown("Lights");
  lights("off");
  withSound(getNode(std::string(kRadio) + "/Radio"), [](auto& s) { s.stop(); });
  setPlayerDown(p);
  acceleration = 0.0;
}

void VehicleControl::setPlayerDown(Player& p) {
  if (auto* spawn = getNodeAs<gloam::Node3D>("driverSpawn")) p.setGlobalPosition(spawn->globalPosition());
  // The body fell with its collision off while it sat in the car; it steps out standing.
  p.velocity = gloam::Vec3(0.0f);
  const gloam::Vec3 car = globalRotation();
  // Each head angle is written twice, as the rotation and as the stored v, so that the two agree
  // when the player looks round again. With a car yaw of 90 the head's yaw becomes -60, and a car
  // pitch of 5 gives a head pitch of -25.
  if (HeadX* yaw = p.headX()) {
    const float y = car.y - 150.0f;
    const gloam::Vec3 r = yaw->globalRotation();
    yaw->setGlobalRotation({r.x, y, r.z});
    yaw->v.y = y * static_cast<float>(yaw->invert);
  }
  if (HeadY* pitch = p.headY()) {
    const float x = -car.x - 20.0f;
    const gloam::Vec3 r = pitch->globalRotation();
    pitch->setGlobalRotation({x, r.y, r.z});
    pitch->v.x = x * static_cast<float>(pitch->invert);
  }
}

void VehicleControl::setPlayerPresent(Player& p, bool present) {
  p.setVisible(present);
  // Back at once on getting out, so the body's first step beside the car meets the road.
  if (gloam::CollisionShape3D* shape = p.collisionShape()) {
    if (present)
      shape->setDisabledNow(false);
    else
      shape->setDisabledDeferred(true);
  }
  if (PlayerSight* ray = p.sight()) ray->enabled = present;
}

void VehicleControl::exitVehicle() {
  Player* p = player.get();
  // Exits before the glass is smashed are not counted, because the increment is skipped when the
  // first test fails. The count must be exactly 2, so the steps below run on the second counted
  // exit and not on later ones.
  if (shown(kGlassSmash) && ++doorLock == 2) {
    SignalBus& bus = signalBus(*this);
    bus.emitChangeVisible(true, "Blood");
    bus.emitPlayAnimationDirect("flashingLight", "flash");
    bus.emitDisableCollision("deadBodies", false);
    bus.emitDisableCollision("CarDoor", true);
    if (auto* door = getNodeAs<ObjectText>(kCarDoor)) door->textBox = 2;
  }
  // The "~" marks the car's name until getOut_Timer runs out and onGetOutTimer strips it.
  setName(name() + "~");
  if (auto* timer = getNodeAs<gloam::Timer>("getOut_Timer")) timer->start();
  // Has to be sent before currentVehicle is reset below: onInVehicle compares it with this car and
  // would otherwise ignore the exit, leaving `occupied` set.
  signalBus(*this).emitInVehicle(this, false);
  if (p) {
    if (gloam::Camera3D* own = p->camera()) tree()->setCurrentCamera(own);
    setPlayerPresent(*p, true);
    p->currentVehicle.reset();
  }
  setCollider(kRadio, false);
  setCollider(kHeadlightSwitch, false);
}

void VehicleControl::onGetOutTimer() {
  if (!name().empty() && name().back() == '~') setName(name().substr(0, name().size() - 1));
}

// --- Ignition and headlights ----------------------------------------------------------------------

void VehicleControl::onIgnitionTimer() {
  // The player may have got out before the timer ran down; without this test the engine would
  // start in an empty car.
  if (!occupied) return;
  // The first timeout plays the starter and restarts the timer; the second starts the engine loops
  // and frees the controls by setting 2.
  if (ignition == 0) {
    withSound(getNode("InOut"), [](auto& s) {
      s.setStream("Audio/Car/car_Start.ogg");
      s.play();
    });
    if (auto* timer = getNodeAs<gloam::Timer>("SFXTimer")) timer->start();
    ignition = 1;
    return;
  }
  for (const char* name : {"RPM", "Hum"}) withSound(getNode(name), [](auto& s) { s.play(); });
  ignition = 2;
  if (parkedLights) lights("on");
  if (radioStation != 0)
    withSound(getNode(std::string(kRadio) + "/Radio"), [&](auto& s) {
      // The stream is set first because its length is needed to work out the position to play
      // from.
      s.setStream(stationSound(radioStation));
      s.play(liveStationPosition(*tree(), s.streamLength()));
    });
  setCollider(kRadio, true);
  setCollider(kHeadlightSwitch, true);
}

void VehicleControl::lights(const std::string& status) {
  withSound(getNode("LightSFX"), [](auto& s) { s.play(); });
  // A toggle flips each node by its own state, so the three stay together if they start alike. A
  // status other than "toggle" or "on" switches them off.
  if (status == "toggle") {
    for (const char* path : kLightNodes) setShown(path, !shown(path));
  } else {
    for (const char* path : kLightNodes) setShown(path, status == "on");
  }
  // Read after the change: the hint offers the opposite of the present state, "lightsOff" while
  // the lights show.
  if (auto* context = getNode(std::string(kHeadlightSwitch) + "/context"))
    gloam::setProperty(*context, "text",
                       gloam::Variant(vehicleText(*this, shown("Lights") ? "lightsOff" : "lightsOn")));
}

void VehicleControl::torchFlash() {
  if (ignition != 2) return;
  const gloam::Input& in = tree()->input();
  // Press and release each toggle once, so holding the key flashes the lights and letting go
  // restores them, whether they were on or off before.
  if (in.isActionJustPressed("torch")) lights();
  if (in.isActionJustReleased("torch")) lights();
}

// --- The cabin's sight ray and touch look -------------------------------------------------------

void VehicleControl::cabinSight() {
  Player* p = player.get();
  gloam::RayCast3D* ray = sight.get();
  if (!p || !ray || zoom != 0) return;
  gloam::Node* hud = p->onScreen();
  auto label = [&](const char* name) { return hud ? dynamic_cast<gloam::Label*>(hud->findChild(name)) : nullptr; };
  auto reticles = [&](bool idle, bool select) {
    if (auto* c = hud ? dynamic_cast<gloam::Control*>(hud->findChild("ReticleIdle")) : nullptr) c->setVisible(idle);
    if (auto* c = hud ? dynamic_cast<gloam::Control*>(hud->findChild("ReticleSelect")) : nullptr) c->setVisible(select);
  };
  const bool locked = global(*this).PlayerLock;
  gloam::Node* seen = ray->isColliding() ? ray->getCollider() : nullptr;
  if (!seen) {
    reticles(true, false);
    if (gloam::Label* l = label("Context")) l->text.clear();
    return;
  }
  if (gloam::Label* l = label("Object"); l && seen->findChild("itemName"))
    l->text = nodeText(seen->findChild("itemName"));
  if (gloam::Label* l = label("Context"); l && seen->findChild("context"))
    l->text = nodeText(seen->findChild("context"));
  if (locked) {
    reticles(false, false);
    for (const char* name : {"Object", "Context"})
      if (gloam::Label* l = label(name)) l->text.clear();
  } else {
    reticles(false, true);
  }
  if (!tree()->input().isActionJustPressed("interact") || locked) return;
  auto* object = dynamic_cast<ObjectText*>(seen);
  if (!object || !has(object->name(), "Text") || has(object->name(), "~")) return;
  ScreenText* screen = p->screenText();
  if (!screen) return;
  // Target and messages are filled in before newDialogue is raised, so the flag stands over
  // finished contents.
  screen->textTarget = object;
  screen->messages = messagesOf(nodeText(object->getNode("Conversation1/Text1")));
  screen->newDialogue = true;
}

void VehicleControl::unhandledInput(gloam::InputEvent& event) {
  using gloam::InputEventType;
  if (event.type == InputEventType::TouchDown) {
    // Storing the touch point here keeps the first drag from jumping from where an earlier touch
    // ended.
    last_touch_pos = event.position;
    dragging = true;
  } else if (event.type == InputEventType::TouchUp) {
    dragging = false;
  } else if (event.type == InputEventType::Drag && dragging) {
    const gloam::Vec2 delta = event.position - last_touch_pos;
    last_touch_pos = event.position;
    // The camera faces the car's +z, turned half round in its rig: a turn about its parent's x
    // axis by a changes its own x angle by -a.
    turnCabinView(delta.x * touch_sensitivity, delta.y * touch_sensitivity);
  } else if (event.type == InputEventType::MouseMotion && occupied &&
             tree()->input().mouseMode() == gloam::MouseMode::Captured) {
    // Desktop play looks round the cabin with the mouse as on foot.
    const Global& g = global(*this);
    const double perCount = mouseDegreesPerCount(g.sensitivity);
    // Mouse and stick carry a minus sign where dragging has none, so without inversion a drag to
    // the right and a mouse move to the right turn the view opposite ways.
    turnCabinView(-event.relative.x * perCount * (g.invertX ? -1.0 : 1.0),
                  -event.relative.y * perCount * (g.invertY ? -1.0 : 1.0));
  } else if (event.type == InputEventType::PadAxis) {
    // The stick is just stored here; process() applies it by delta, so a stick held still goes on
    // turning the view.
    if (event.code == "rightx") rightStick_.x = event.value;
    if (event.code == "righty") rightStick_.y = event.value;
  }
}

void VehicleControl::process(double delta) {
  // The mouse and the pad's right stick look round the cabin while the player drives free, as they
  // do on foot; dialogues and menus get the pointer back.
  const Global& g = global(*this);
  const bool free = occupied && !g.PlayerLock && !g.menuOpen && g.end.isNil() && !tree()->paused();
  if (free) {
    const gloam::Vec2 rate = stickDegreesPerSecond(rightStick_, g.sensitivity);
    turnCabinView(-rate.x * delta * (g.invertX ? -1.0 : 1.0), -rate.y * delta * (g.invertY ? -1.0 : 1.0));
  }
  gloam::Input& in = tree()->input();
  if (free && usingKeyboard()) {
    in.setMouseMode(gloam::MouseMode::Captured);
    // Remembers that the car took the pointer, so one captured elsewhere is not released here. The
    // mode test below leaves alone a mode that something else has set since.
    mouseCaptured_ = true;
  } else if (mouseCaptured_) {
    if (in.mouseMode() == gloam::MouseMode::Captured) in.setMouseMode(gloam::MouseMode::Visible);
    mouseCaptured_ = false;
  }
}

void VehicleControl::turnCabinView(double yawDegrees, double pitchUpDegrees) {
  if (gloam::Node3D* yaw = heady.get()) {
    gloam::Vec3 r = yaw->rotation();
    r.y += static_cast<float>(yawDegrees);
    yaw->setRotation(r);
  }
  if (gloam::Camera3D* cam = camera.get()) {
    gloam::Vec3 r = cam->rotation();
    // Pitch stops at straight up and straight down: 80 plus 15 gives 90. Yaw has no stop.
    r.x = std::clamp(r.x + static_cast<float>(pitchUpDegrees), -90.0f, 90.0f);
    r.z = 0.0f;
    cam->setRotation(r);
  }
}

// --- The dish on the windscreen -----------------------------------------------------------------

void VehicleControl::quabThrow() {
  SignalBus& bus = signalBus(*this);
  bus.emitChangeVisible(true, "road_plim");
  bus.emitDisableCollision("CarDoor", true);
  bus.emitDisableCollision("quabDamage", false);
  bus.emitTasks(gloam::Variant(6));
  maxSpeed = kSlowedMaxSpeed;
  // Makes drive() brake to a stand even with the throttle held; the next enterCabin releases it.
  brakeLock = true;
}

}  // namespace pzq
