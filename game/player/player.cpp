/*
 * Runs the first-person body: walking, looking, torch, debug modes, footsteps, the ambient drone
 * and the opening sequence. Each physics tick resets the direction and fall acceleration, lets the
 * drift, movement and debug steps change them, and has moveBody() turn the result into velocity.
 * Looking arrives from input events or the stored stick position and ends in turnView(). The
 * location, read from the floor underfoot, names the step sounds and steers the drone.
 * Global.PlayerLock holds back walking and looking by mouse or stick.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>

#include "game/core/global.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/player_sight.h"
#include "game/dialogue/screen_text.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/look_response.h"
#include "game/player/player_texts.h"
#include "gloam/animation/animation_player.h"
#include "gloam/audio/audio_server.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/core/files.h"
#include "gloam/input/input.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/render/light_3d.h"
#include "gloam/render/render_service.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

constexpr const char* kCamera = "HeadX/HeadY/Camera";
constexpr const char* kOnScreen = "HeadX/HeadY/Camera/onScreen";
constexpr const char* kInfo = "HeadX/HeadY/Camera/onScreen/Info";
constexpr const char* kDebugLabel = "HeadX/HeadY/Camera/DEBUG/DebugModeLabel";
constexpr const char* kFpsLabel = "HeadX/HeadY/Camera/DEBUG/FPSLabel";
constexpr const char* kBlackScreen = "HeadX/HeadY/Camera/BlackScreenCanvas/BlackScreen";
constexpr const char* kDroneFade = "ambientDrone/droneFade";

constexpr double kStepDistance = 1.4;
constexpr double kGravity = 20.0;
// Negative because moveBody() subtracts the fall acceleration, so flying gains 5 units per second
// of upward speed each second.
constexpr double kFlyAcceleration = -5.0;
constexpr double kBonus = 1.3;
// Share of the remaining gap covered per physics tick, so about 34 ticks halve the distance.
constexpr double kDriftShare = 0.02;
const gloam::Vec3 kEatingSpot{-53.05f, 16.42f, 66.87f};
const gloam::Vec3 kStartPosition{-46.8f, 15.98f, 69.99f};
const gloam::Vec3 kStartRotation{78.2f, 0.0f, 0.0f};
constexpr gloam::CollisionBits kGroundOnly = 2;
constexpr std::size_t kFloorPrefix = 9;  // "floor_xx_" style prefix of every floor collider
const gloam::Color kDebugOn{0.0f, 0.46f, 0.0f, 1.0f};
const gloam::Color kDebugOff{0.46f, 0.0f, 0.0f, 1.0f};

bool isIndoors(const std::string& location) { return location == "House" || location == "Takeaway"; }

}  // namespace

const gloam::ClassInfo& Player::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<Player>("Player", &gloam::CharacterBody3D::staticClassInfo(), false)
          .field("startSpeed", &Player::startSpeed)
          .field("runSpeed", &Player::runSpeed)
          .field("fall_acceleration", &Player::fall_acceleration)
          .field("touch_sensitivity", &Player::touch_sensitivity)
          .field("inventory", &Player::inventory)
          .field("intruder", &Player::intruder)
          .field("noPhone", &Player::noPhone)
          .field("lag", &Player::lag)
          .field("occupied", &Player::occupied)
          .field("location", &Player::location)
          .field("droneDirection", &Player::droneDirection)
          .field("playerSpeed", &Player::playerSpeed)
          .field("runToggle", &Player::runToggle)
          .field("debugSpeed", &Player::debugSpeed)
          .field("debugCollision", &Player::debugCollision)
          .field("stepPosition", &Player::stepPosition)
          .property(
              "currentVehicle", [](const Player& p) { return p.currentVehicle.get(); },
              [](Player& p, gloam::Node* n) { p.currentVehicle = n; })
          .method("startGame", &Player::startGame)
          .method("afterLag", &Player::afterLag)
          .method("onLagTimeout", &Player::onLagTimeout)
          .method("torchToggle", &Player::torchToggle)
          .method("stepSFX", &Player::stepSFX)
          .method("onInfoTimeout", &Player::onInfoTimeout)
          .build();
  return info;
}

Player::Player() {
  setPhysicsProcessing(true);
  setProcessing(true);
  setUnhandledInputProcessing(true);
}

bool Player::hasItem(std::string_view key) const {
  return std::find(inventory.begin(), inventory.end(), key) != inventory.end();
}

// Takes out the first match, so a duplicate item stays in the inventory.
bool Player::removeItem(std::string_view key) {
  auto it = std::find(inventory.begin(), inventory.end(), key);
  if (it == inventory.end()) return false;
  inventory.erase(it);
  return true;
}

HeadX* Player::headX() const { return getNodeAs<HeadX>("HeadX"); }
HeadY* Player::headY() const { return getNodeAs<HeadY>("HeadX/HeadY"); }
gloam::Camera3D* Player::camera() const { return getNodeAs<gloam::Camera3D>(kCamera); }
gloam::Light3D* Player::torch() const { return getNodeAs<gloam::Light3D>("HeadX/HeadY/Torch"); }
PlayerSight* Player::sight() const { return getNodeAs<PlayerSight>("HeadX/HeadY/Camera/PlayerSight"); }
ScreenText* Player::screenText() const { return getNodeAs<ScreenText>("HeadX/HeadY/Camera/onScreen/ScreenText"); }
gloam::Label* Player::info() const { return getNodeAs<gloam::Label>(kInfo); }
gloam::Node* Player::onScreen() const { return getNode(kOnScreen); }
gloam::Node* Player::startGameNode() const { return findChild("startGame"); }
gloam::AudioStreamPlayer* Player::ambientDrone() const { return getNodeAs<gloam::AudioStreamPlayer>("ambientDrone"); }
gloam::AudioStreamPlayer* Player::horrorSnare() const { return getNodeAs<gloam::AudioStreamPlayer>("horrorSnare"); }
gloam::AudioStreamPlayer* Player::shockSFX() const { return getNodeAs<gloam::AudioStreamPlayer>("shockSFX"); }
gloam::CollisionShape3D* Player::collisionShape() const { return getNodeAs<gloam::CollisionShape3D>("Collision"); }

void Player::ready() {
  Global& g = global(*this);
  g.baseScene = "Overworld";
  g.reStart();
  player = this;
  stepPosition = globalPosition();
  // Saved before a debug mode can change the mask, since leaving that mode restores this value.
  playerCollision_ = collisionMask();
  if (gloam::AudioStreamPlayer* drone = ambientDrone()) drone->setStream("Audio/ambientDrone.ogg");
  if (auto* timer = getNodeAs<gloam::Timer>(std::string(kInfo) + "/Timer"))
    timer->timeout.connect(this, &Player::onInfoTimeout);
  SignalBus& bus = signalBus(*this);
  bus.debugValues.connect(this, [this](bool value) { onDebugValues(value); });
  bus.inVehicle.connect(this, [this](gloam::Node* v, const gloam::Variant& s) { onInVehicle(v, s); });
  bus.getPlayer.connect(this, [this](gloam::Node* requester) { onGetPlayer(requester); });
  startGame(g.Debug ? 99 : 0);
}

void Player::onGetPlayer(gloam::Node* requester) {
  if (!requester) return;
  // Requesters built on NeedsPlayer get the pointer directly; others must take it through a
  // property named player.
  if (auto* needs = dynamic_cast<NeedsPlayer*>(requester))
    needs->player = this;
  else
    gloam::setProperty(*requester, "player", gloam::Variant(static_cast<const gloam::Object*>(this)));
}

void Player::onInVehicle(gloam::Node* vehicle, const gloam::Variant& status) {
  if (status.isNil() || !vehicle) return;
  occupied = status.asBool();
  signalBus(*this).emitInvisRange(occupied);
  gloam::setProperty(*vehicle, "occupied", occupied);
  // The vehicle is kept after the player gets out, so code reading currentVehicle must check
  // occupied as well, as inCabinView() does.
  if (vehicle != this) currentVehicle = vehicle;
}

void Player::onDebugValues(bool value) {
  if (auto* label = getNodeAs<gloam::Control>(kDebugLabel)) label->setVisible(value);
}

void Player::onInfoTimeout() {
  if (gloam::Label* label = info()) {
    label->text.clear();
    label->hide();
  }
}

// --- The physics tick -------------------------------------------------------------------------

void Player::physicsProcess(double delta) {
  Global& g = global(*this);
  // The yaw from the view's forward axis: Euler angles of a half turn may read as a flip instead.
  if (HeadX* yaw = headX()) {
    const gloam::Vec3 ahead = yaw->forward();
    // A forward axis of (0, 0, -1) gives 0 and (-1, 0, 0) gives a quarter turn, the angle by which
    // moveBody() rotates the input.
    currentRotation_ = std::atan2(-ahead.x, -ahead.z);
  }
  direction_ = gloam::Vec3(0.0f);
  // Set back each tick, because the drift and the flying mode below overwrite it for one tick at a
  // time; both must run before moveBody() uses it.
  fall_acceleration = kGravity;
  driftToEatingSpot();
  readMovement();
  torchPress();
  debugModes();
  if (g.headbob) headBob(delta);
  stickLook(delta);
  moveBody(delta);
  // senseLocation() goes first so that the drone rules judge the area the player stands in now.
  if (tree()->framesDrawn() % 5 == 0) {
    senseLocation();
    droneRules();
  }
}

void Player::driftToEatingSpot() {
  PlayerSight* ray = sight();
  if (!ray || !ray->SuperPlayerLock) return;
  // With the shape on, moveAndSlide() could push the body back out of whatever lies on the way,
  // and gravity would drag it off the line. This method leaves the shape off when the pull ends.
  setCollisionOn(false);
  fall_acceleration = 0.0;
  const gloam::Vec3 position = globalPosition();
  setGlobalPosition(position + (kEatingSpot - position) * static_cast<float>(kDriftShare));
}

bool Player::joyCon() const { return global(*this).inputDevice.find("Joy-Con") != std::string::npos; }

float Player::axisInput(const char* digital, const char* analog, float cap) const {
  const gloam::Input& in = tree()->input();
  // The stronger source wins and then meets the cap: strengths of 0.2 and 0.3 give 0.3, while a
  // key at 1.0 is cut to 0.45 sideways.
  return std::min(std::max(in.getActionStrength(digital), in.getActionStrength(analog)), cap);
}

double Player::bonusFactor() const {
  const Global& g = global(*this);
  const auto& record = g.totalEndings;
  // The empty test must come first, since max_element on an empty record returns end(), which
  // cannot be dereferenced.
  const bool unlocked = !record.empty() && *std::max_element(record.begin(), record.end()) >= 98;
  return unlocked && g.autoRun ? kBonus : 1.0;
}

void Player::readMovement() {
  const Global& g = global(*this);
  const gloam::Input& in = tree()->input();
  const bool joy = joyCon();
  // Returning here leaves direction_ at zero from the start of the tick, so moveBody() stops
  // sideways motion even though playerSpeed keeps its old value.
  if ((joy && in.isActionPressed("joy_Ylook_toggle")) || g.PlayerLock) return;
  const bool canStep = isOnFloor() && !location.empty();
  // Several directions may call this in one tick; stepSFX() measures distance, so no extra sound
  // results.
  auto step = [&] {
    if (canStep) stepSFX();
  };
  // A Joy-Con strafes only while joy_Ylook_LOCK is held; other devices need no such button.
  if (!joy || in.isActionPressed("joy_Ylook_LOCK")) {
    if (in.getActionStrength("move_right") != 0.0f) {
      direction_.x = axisInput("move_right", "moveanalog_right", 0.45f);
      step();
    }
    // Left is read after right and overwrites it when both are held; forward does the same to
    // back.
    if (in.getActionStrength("move_left") != 0.0f) {
      direction_.x = -axisInput("move_left", "moveanalog_left", 0.45f);
      step();
    }
  }
  if (in.getActionStrength("move_back") != 0.0f) {
    direction_.z = axisInput("move_back", "moveanalog_back", 0.45f);
    step();
  }
  if (in.getActionStrength("move_forward") != 0.0f) {
    direction_.z = -axisInput("move_forward", "moveanalog_forward", 0.7f);
    step();
  }
  if (!joy)
    runToggle = false;
  else if (in.isActionJustPressed("run"))
    runToggle = !runToggle;
  const bool running = in.isActionPressed("run") || (joy && runToggle);
  playerSpeed = running ? startSpeed * runSpeed * bonusFactor() : startSpeed;
  // moveBody() normalises the direction, so the speed has to carry the input strength. Full
  // forward gives 0.7 of the speed, full strafe 0.45, and the two together still 0.7.
  playerSpeed *= std::max(std::abs(direction_.z), std::abs(direction_.x));
}

void Player::torchPress() {
  const Global& g = global(*this);
  if (!tree()->input().isActionJustPressed("torch") || g.PlayerLock || occupied) return;
  if (hasItem("torch")) {
    torchToggle();
    return;
  }
  gloam::Label* label = info();
  if (!label || label->visible()) return;
  auto* timer = label->getNodeAs<gloam::Timer>("Timer");
  if (timer) timer->stop();
  label->text = playerText(*this, "noTorch");
  label->show();
  if (timer) timer->start();
}

void Player::torchToggle() {
  if (gloam::Light3D* light = torch()) {
    light->setVisible(!light->visible());
    if (auto* click = light->getNodeAs<gloam::AudioStreamPlayer>("TorchSFX")) {
      const float pitch = click->pitchScale();
      // Swings the click between two pitches, from 1.0 to 1.2 and back, so repeated presses do not
      // sound identical.
      click->setPitchScale(pitch > 1.0f ? pitch - 0.2f : pitch + 0.2f);
      click->play();
    }
  }
}

void Player::stepSFX() {
  const gloam::Vec3 position = globalPosition();
  if (glm::distance(stepPosition, position) <= kStepDistance) return;
  // The location becomes part of the sound's name, such as playerStep_House, so renaming a floor
  // collider changes the name sent.
  signalBus(*this).emitStepsSFX("playerStep_" + location);
  stepPosition = position;
}

void Player::setDebugLabel(const char* name, bool on) {
  auto* label = getNodeAs<gloam::Label>(std::string(kDebugLabel) + "/" + name);
  if (label) label->fontColor = on ? kDebugOn : kDebugOff;
}

void Player::debugModes() {
  const Global& g = global(*this);
  const gloam::Input& in = tree()->input();
  if (!g.Debug) {
    debugModesOff();
    return;
  }
  // The frame-rate label answers even while the player is locked.
  if (in.isActionJustPressed("debugFPS")) {
    if (auto* fps = getNodeAs<gloam::Control>(kFpsLabel)) {
      fps->setVisible(!fps->visible());
      setDebugLabel("DebugFPSLabel", fps->visible());
    }
  }
  const bool flying = in.isActionPressed("space") && !g.PlayerLock;
  if (flying) {
    fall_acceleration = kFlyAcceleration;
    // Cancels a fall already under way: a downward speed of 8 becomes 0 and the climb starts at
    // once.
    targetVelocity_.y = std::max(targetVelocity_.y, 0.0f);
  }
  setDebugLabel("DebugFlyLabel", flying);
  if (g.PlayerLock) return;
  if (in.isActionJustPressed("debugCollision")) {
    debugCollision = !debugCollision;
    setCollisionMask(debugCollision ? kGroundOnly : playerCollision_);
    setDebugLabel("DebugCollisionLabel", debugCollision);
  }
  if (in.isActionJustPressed("debugSpeed")) {
    debugSpeed = !debugSpeed;
    // The flag and the factor must change together, since the speed is scaled in place and no base
    // value is kept.
    startSpeed = debugSpeed ? startSpeed * 3.0 : startSpeed / 3.0;
    setDebugLabel("DebugSpeedLabel", debugSpeed);
  }
}

// Runs on each physics tick with Debug off; the flags make each undo happen once, or startSpeed
// would be divided by 3 again and again.
void Player::debugModesOff() {
  if (debugSpeed) {
    setDebugLabel("DebugSpeedLabel", false);
    startSpeed /= 3.0;
    debugSpeed = false;
  }
  if (debugCollision) {
    setDebugLabel("DebugCollisionLabel", false);
    setCollisionMask(playerCollision_);
    debugCollision = false;
  }
}

void Player::headBob(double delta) {
  // The phase grows with distance travelled, not time, and stops in the air. velocity is still
  // last tick's here, because moveBody() runs later.
  tBob_ += delta * glm::length(velocity) * (isOnFloor() ? 1.0 : 0.0);
  // The sideways swing runs at half the vertical rate, giving one sway for two dips.
  if (gloam::Camera3D* cam = camera())
    cam->setPosition({static_cast<float>(std::cos(tBob_ * BOB_FREQ / 2.0) * BOB_AMP),
                      static_cast<float>(std::sin(tBob_ * BOB_FREQ) * BOB_AMP), 0.0f});
}

void Player::moveBody(double delta) {
  const Global& g = global(*this);
  // Zero input is kept away from normalize, which would divide by zero. Forward input (0, 0, -1)
  // at a quarter turn (c = 0, s = 1) becomes (-1, 0, 0), the view's own forward.
  if (direction_ != gloam::Vec3(0.0f)) {
    const float c = static_cast<float>(std::cos(currentRotation_));
    const float s = static_cast<float>(std::sin(currentRotation_));
    direction_ =
        glm::normalize(gloam::Vec3(direction_.x * c + direction_.z * s, 0.0f, -direction_.x * s + direction_.z * c));
  }
  targetVelocity_.x = direction_.x * static_cast<float>(playerSpeed);
  targetVelocity_.z = direction_.z * static_cast<float>(playerSpeed);
  // The lock freezes height as well, which holds the body up while its collision shape is off.
  // With Debug on, the fall applies on the floor too, so that flying's negative value can lift
  // off; for the same reason the reset below skips Debug.
  if (g.PlayerLock)
    targetVelocity_.y = 0.0f;
  else if (!isOnFloor() || g.Debug)
    targetVelocity_.y -= static_cast<float>(fall_acceleration * delta);
  if (isOnFloor() && !g.Debug) targetVelocity_.y = 0.0f;
  velocity = targetVelocity_;
  moveAndSlide();
}

// --- Location and the drone -------------------------------------------------------------------

void Player::senseLocation() {
  auto* ray = getNodeAs<gloam::RayCast3D>("StepCheck");
  if (!ray) return;
  if (gloam::Node* floor = ray->getCollider()) {
    const std::string& name = floor->name();
    // floor_01_House gives House. A name of nine characters or fewer gives an empty area, which
    // silences footsteps and counts as outdoors.
    const std::string area = name.size() > kFloorPrefix ? name.substr(kFloorPrefix) : "";
    if (location != area) location = area;
  } else if (!location.empty() && location != "Default") {
    // An empty location stays empty while no floor is hit, rather than becoming Default.
    location = "Default";
  }
}

void Player::droneRules() {
  gloam::AudioStreamPlayer* drone = ambientDrone();
  auto* fade = getNodeAs<gloam::AnimationPlayer>(kDroneFade);
  if (!drone || !fade) return;
  const bool indoors = isIndoors(location);
  const bool droneSound = drone->stream().find("Drone") != std::string::npos;
  // In the Takeaway the fade applies just to a stream with Drone in its name; other streams play
  // on there.
  const bool fadesHere = droneSound || location != "Takeaway";
  auto play = [&](bool forward) {
    // Fading in starts the sound: the drone is silent until the player first stands outdoors.
    if (forward && !drone->playing()) drone->play();
    if (forward)
      fade->play("drone");
    else
      fade->playBackwards("drone");
    droneDirection = forward ? "Forward" : "Back";
    droneFadePlayed_ = true;
  };
  const double position = fade->currentAnimationPosition();
  // Before the first fade there is no direction to go by, so playing() decides. A game begun
  // indoors with a silent drone waits here until the player is outdoors.
  if (!droneFadePlayed_) {
    if (indoors && drone->playing() && fadesHere)
      play(false);
    else if (!indoors && !drone->playing())
      play(true);
    return;
  }
  // Requiring the opposite last direction starts each fade once; without it the animation would be
  // restarted at every check.
  if (indoors && drone->playing() && position != 0.0 && fadesHere && droneDirection == "Forward")
    play(false);
  else if (!indoors && position != fade->currentAnimationLength() && droneDirection == "Back")
    play(true);
}

// --- Looking by touch, mouse and stick --------------------------------------------------------

bool Player::freeToLook() const {
  const Global& g = global(*this);
  return !g.PlayerLock && !g.menuOpen && g.end.isNil() && !occupied && !tree()->paused();
}

void Player::process(double delta) {
  (void)delta;
  // The mouse is held for looking only while the player walks free; menus, dialogues, choices
  // and the ending get the pointer back (their own rules then choose how it shows).
  gloam::Input& in = tree()->input();
  if (freeToLook()) {
    in.setMouseMode(gloam::MouseMode::Captured);
    mouseCaptured_ = true;
  } else if (mouseCaptured_) {
    // Runs once when looking ends, and changes the mode just if it is still Captured, so a mode
    // chosen elsewhere is not overwritten.
    if (in.mouseMode() == gloam::MouseMode::Captured) in.setMouseMode(gloam::MouseMode::Visible);
    mouseCaptured_ = false;
  }
}

void Player::unhandledInput(gloam::InputEvent& event) {
  switch (event.type) {
    case gloam::InputEventType::TouchDown:
    case gloam::InputEventType::TouchUp:
    case gloam::InputEventType::Drag:
      touchLook(event);
      break;
    case gloam::InputEventType::MouseMotion:
      // freeToLook() can turn true before process() captures the pointer; the mode test drops
      // motion from a free pointer.
      if (freeToLook() && tree()->input().mouseMode() == gloam::MouseMode::Captured) mouseLook(event.relative);
      break;
    case gloam::InputEventType::PadAxis:
      // Kept as a position, since a stick held still may send no further events; stickLook()
      // applies it each tick.
      if (event.code == "rightx") rightStick_.x = event.value;
      if (event.code == "righty") rightStick_.y = event.value;
      break;
    default:
      break;
  }
}

void Player::mouseLook(gloam::Vec2 counts) {
  const Global& g = global(*this);
  const float perCount = mouseDegreesPerCount(g.sensitivity);
  // Counts are already an amount moved, so no tick time enters: 100 counts to the right at
  // sensitivity 0.45 turn the yaw by -9 degrees.
  turnView(-counts.x * perCount * (g.invertX ? -1.0f : 1.0f), -counts.y * perCount * (g.invertY ? -1.0f : 1.0f));
}

void Player::stickLook(double delta) {
  if (!freeToLook()) return;
  const Global& g = global(*this);
  const gloam::Vec2 rate = stickDegreesPerSecond(rightStick_, g.sensitivity);
  if (rate == gloam::Vec2(0.0f)) return;
  const float dt = static_cast<float>(delta);
  turnView(-rate.x * dt * (g.invertX ? -1.0f : 1.0f), -rate.y * dt * (g.invertY ? -1.0f : 1.0f));
}

void Player::touchLook(const gloam::InputEvent& event) {
  if (event.type == gloam::InputEventType::TouchDown) {
    lastTouchPos_ = event.position;
    dragging_ = true;
    return;
  }
  if (event.type == gloam::InputEventType::TouchUp) {
    dragging_ = false;
    return;
  }
  // Without a touch-down, lastTouchPos_ is stale and the first difference would make the view
  // jump.
  if (!dragging_) return;
  const gloam::Vec2 delta = event.position - lastTouchPos_;
  lastTouchPos_ = event.position;
  turnView(delta.x * static_cast<float>(touch_sensitivity), delta.y * static_cast<float>(touch_sensitivity));
}

// Shared end of the touch, mouse and stick paths, taking changes in degrees. Yaw goes to the whole
// body and pitch to the camera, leaving the stored angles of HeadX and HeadY alone.
void Player::turnView(float yawDegrees, float pitchDegrees) {
  gloam::Vec3 body = rotation();
  body.y += yawDegrees;
  setRotation(body);
  gloam::Camera3D* cam = camera();
  if (!cam) return;
  gloam::Vec3 view = cam->rotation();
  view.x = std::clamp(view.x + pitchDegrees, -90.0f, 90.0f);
  view.z = 0.0f;
  cam->setRotation(view);
  if (gloam::Light3D* light = torch()) {
    gloam::Vec3 beam = light->rotation();
    // The torch hangs beside the camera under HeadY, not below it, so the pitch is copied over to
    // keep the beam on the view.
    beam.x = view.x;
    light->setRotation(beam);
  }
}

// --- The start of a game ----------------------------------------------------------------------

void Player::setCollisionOn(bool on) {
  // Deferred because some callers run inside the physics tick, where a shape change has to wait.
  if (gloam::CollisionShape3D* shape = collisionShape()) shape->setDisabledDeferred(!on);
}

void Player::setSightEnabled(bool on) {
  if (PlayerSight* ray = sight()) ray->enabled = on;
}

void Player::setMasterVolume(float db) {
  if (auto* audio = tree()->service<gloam::AudioServer>()) audio->setBusVolumeDb(0, db);
}

// Loads sounds and textures ahead of use so that their first use does not stall play. A failed
// load is passed over: its error text is dropped.
void Player::warmResourceFolders() {
  const auto root = tree()->scenes().resourceRoot();
  auto* audio = tree()->service<gloam::AudioServer>();
  auto* render = tree()->service<gloam::RenderService>();
  for (const char* folder : {"Audio/", "Audio/Car/", "Audio/Steps/", "Shaders/", "Imports/Textures/"}) {
    for (const std::string& file : gloam::files::listFolder(root / folder)) {
      if (file.find("import") != std::string::npos) continue;
      const std::string resource = std::string(folder) + file;
      std::string error;
      // Files that are not resources of these kinds are skipped; shaders are compiled by the
      // shaderCache node drawn in view behind the black screen.
      if (audio && resource.rfind("Audio/", 0) == 0) audio->streams().load(resource, error);
      if (render && resource.rfind("Imports/", 0) == 0 && file.ends_with(".png"))
        render->textures().load(resource, error);
    }
  }
}

// ID 0 begins the opening behind a black screen, 1 switches on collision and sight and sends the
// first task, and 99 is the debug start that skips the opening. Other values do nothing.
void Player::startGame(int ID) {
  Global& g = global(*this);
  if (ID == 0) {
    g.PlayerLock = true;
    if (auto* fade = getNodeAs<gloam::AnimationPlayer>(std::string(kBlackScreen) + "/FadeBlack")) {
      fade->speedScale = 1.0;
      fade->play("Fade");
      fade->seek(5.0);
    }
    // Muted while loading and the lag animations run; afterLag() brings the level back to 0 dB.
    setMasterVolume(-80.0f);
    if (!g.afterLag) warmResourceFolders();
    // The scene's call of afterLag shortly after the start.
    if (auto* soon = getNodeAs<gloam::Timer>("startGame/afterLagTimer")) soon->start();
  } else if (ID == 1) {
    setCollisionOn(true);
    setSightEnabled(true);
    signalBus(*this).emitTasks(1);
  } else if (ID == 99) {
    if (gloam::Node* loading = getNode(std::string(kOnScreen) + "/loadingLabel")) loading->queueFree();
    setCollisionOn(true);
    setSightEnabled(true);
    if (PlayerSight* ray = sight()) ray->started = true;
    if (auto* anim = getNodeAs<gloam::AnimationPlayer>("startGame/startAnim")) {
      anim->play("start2");
      anim->seek(2.1);
    }
    g.start = true;
    if (auto* cache = getNodeAs<gloam::Node3D>(std::string(kCamera) + "/shaderCache")) cache->setVisible(false);
    signalBus(*this).emitTasks(1);
  }
}

void Player::afterLag() {
  Global& g = global(*this);
  // A first call plays the animations and returns. A call that finds lag set, or Global.afterLag
  // already true, goes on to restore the sound and start lagTimer.
  if (g.afterLag) lag = true;
  if (!lag) {
    lag = true;
    setCollisionOn(false);
    setSightEnabled(false);
    if (auto* anim = getNodeAs<gloam::AnimationPlayer>("startGame/startAnim")) {
      anim->speedScale = 3.0;
      anim->play("start1");
      anim->queue("start2");
      anim->queue("lagFix");
    }
    return;
  }
  setMasterVolume(0.0f);
  if (auto* timer = getNodeAs<gloam::Timer>("startGame/lagTimer")) timer->start();
}

void Player::onLagTimeout() {
  // Both go off here as well, because afterLag() skips that step when Global.afterLag is set;
  // startGame(1) turns them on.
  setCollisionOn(false);
  setSightEnabled(false);
  setGlobalPosition(kStartPosition);
  setGlobalRotation(kStartRotation);
  if (gloam::Node* loading = getNode(std::string(kOnScreen) + "/loadingLabel")) loading->queueFree();
  if (ScreenText* text = screenText())
    text->startDialogue(dynamic_cast<ObjectText*>(startGameNode()),
                        startGameNode() ? dynamic_cast<ObjectText*>(startGameNode())->getText() : MessageList{""});
  signalBus(*this).emitChangeVisible(false, "Blood");
  global(*this).start = true;
  if (auto* cache = getNodeAs<gloam::Node3D>(std::string(kCamera) + "/shaderCache")) cache->setVisible(false);
}

}  // namespace pzq
