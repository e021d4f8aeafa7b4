/*
 * Runs a character: its walk along waypoints, its chase of the player, its animation states,
 * sounds and head turning. ready sets the defaults, subscribes to the signal bus and places the
 * figure; after that, bus events and the kitchen trigger change inPosition and chasingPlayer, and
 * physicsProcess reads these two flags to choose between chasing, walking and standing.
 * locationsReached holds the walk's progress, which also decides whether the kitchen trigger may
 * fire and which ending follows a catch. Parts of the figure are found by node name and tested for
 * null before use.
 */
#include "game/characters/npc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/characters/character_math.h"
#include "game/characters/needs_npc.h"
#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/menus/menu_flow.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/animation_tree.h"
#include "gloam/animation/bone_attachment3d.h"
#include "gloam/audio/audio_stream_player.h"
#include "gloam/audio/audio_stream_player_3d.h"
#include "gloam/navigation/navigation_agent_3d.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/timer.h"

namespace pzq {
namespace {

constexpr const char* kSelector = "CurrentState";
constexpr const char* kWalkPath = "/root/SceneManager/Overworld/NPCMarker_Walking";
constexpr const char* kManicFace = "Imports/Textures/KillerFaceManic.jpg";
constexpr const char* kLaugh = "Audio/evilLaugh.ogg";
constexpr const char* kHorrorDrone = "Audio/ambientHorror.ogg";
constexpr int kFaceSurface = 3;
// Both the number of waypoints the path must have and the entry in locationsReached that marks the
// walk as done.
constexpr int kWaypointCount = 6;
constexpr double kHeadYawLimit = 1.4;  // radians either way while following the player
constexpr float kAimDrop = 0.35f;      // metres below the player's eyes
const gloam::Vec3 kPathPointOffset{0.0f, 0.4f, 0.0f};
const gloam::Vec3 kKillerStart{-42.61f, 0.189f, -98.3f};
const gloam::Vec3 kStreetManStart{-63.23f, 0.125f, -75.76f};

// Node rotations are in degrees, while lerpAngle and the head limits work in radians.
gloam::Vec3 toRadians(gloam::Vec3 degrees) { return glm::radians(degrees); }
gloam::Vec3 toDegrees(gloam::Vec3 radians) { return glm::degrees(radians); }

template <class T>
T* childAs(const gloam::Node* parent, std::string_view name) {
  return parent ? dynamic_cast<T*>(parent->findChild(name)) : nullptr;
}

}  // namespace

// currentState has no field behind it: reading asks the animation tree and writing goes through
// requestState. faceTexture reads as an empty string when the figure has no face mesh.
const gloam::ClassInfo& NPC::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<NPC>("NPC", &gloam::CharacterBody3D::staticClassInfo(), false)
          .field("inPosition", &NPC::inPosition)
          .field("chasingPlayer", &NPC::chasingPlayer)
          .field("hiding", &NPC::hiding)
          .field("locationsReached", &NPC::locationsReached)
          .field("caught", &NPC::caught)
          .field("headSwivel", &NPC::headSwivel)
          .field("lookRange", &NPC::lookRange)
          .field("bonusSpeed", &NPC::bonusSpeed)
          .field("location", &NPC::location)
          .field("player", &NPC::player)
          .field("walkPath", &NPC::walkPath)
          .property("currentState", &NPC::currentState, &NPC::requestState)
          .readOnly("faceTexture",
                    [](const NPC& n) {
                      const gloam::MeshInstance3D* head = n.face();
                      return head ? head->surfaceTexture(kFaceSurface) : std::string();
                    })
          .method("requestState", &NPC::requestState)
          .method("vibrantSit", &NPC::vibrantSit)
          .method("leanEnd", &NPC::leanEnd)
          .method("toggle_animTree", &NPC::toggle_animTree)
          .method("kill", &NPC::kill)
          .method("stabbed", &NPC::stabbed)
          .build();
  return info;
}

NPC::NPC() { setPhysicsProcessing(true); }

bool NPC::hasWord(std::string_view word) const { return nameHasKey(name(), word); }

// --- Parts of the scene -------------------------------------------------------------------

gloam::AnimationPlayer* NPC::animationPlayer() const {
  return childAs<gloam::AnimationPlayer>(this, "AnimationPlayer");
}
// Asked for several times a tick: the last one found is kept while it still sits at its place,
// under the child of that name.
template <class T>
T* NPC::keptChild(gloam::NodeRef<T>& kept, const gloam::Node* parent, std::string_view name) {
  if (T* known = kept.get(); known && parent && known->parent() == parent && known->name() == name) return known;
  T* found = childAs<T>(parent, name);
  // A failed search is stored too, as null, so the next call searches again.
  kept = found;
  return found;
}
gloam::AnimationTree* NPC::animationTree() const {
  // The tree is expected under the AnimationPlayer, not directly under the body.
  return keptChild(animationTree_, animationPlayer(), "AnimationTree");
}
gloam::BoneAttachment3D* NPC::turnHead() const { return keptChild(turnHead_, findChild("Skeleton"), "turnHead"); }
gloam::Node3D* NPC::lookAtPoint() const { return childAs<gloam::Node3D>(turnHead(), "lookAt"); }
gloam::AudioStreamPlayer3D* NPC::humming() const {
  // The chain runs turnHead, lookAt, Humming. childAs accepts a null parent, so a gap at any link
  // simply gives null here.
  return childAs<gloam::AudioStreamPlayer3D>(lookAtPoint(), "Humming");
}
// Found once and kept: both lie deep in the figure, and the chase asks for them every tick.
gloam::MeshInstance3D* NPC::face() const {
  if (!face_) face_ = dynamic_cast<gloam::MeshInstance3D*>(findDescendant("BaseHuman"));
  return face_.get();
}
gloam::Node3D* NPC::knifeMesh() const {
  if (!knife_) knife_ = dynamic_cast<gloam::Node3D*>(findDescendant("KnifeMesh"));
  return knife_.get();
}
gloam::NavigationAgent3D* NPC::agent() const { return childAs<gloam::NavigationAgent3D>(this, "NavigationAgent3D"); }
gloam::RayCast3D* NPC::stepCheck() const { return childAs<gloam::RayCast3D>(this, "StepCheck"); }
gloam::Timer* NPC::stabbedTimer() const { return childAs<gloam::Timer>(this, "StabbedTimer"); }

// --- State machine ------------------------------------------------------------------------

void NPC::requestState(const std::string& state) {
  if (gloam::AnimationTree* states = animationTree()) states->requestTransition(kSelector, state);
}

std::string NPC::currentState() const {
  gloam::AnimationTree* states = animationTree();
  return states ? states->currentState(kSelector) : std::string();
}

void NPC::vibrantSit() { requestState("Walk"); }

void NPC::leanEnd() {
  if (gloam::AnimationTree* states = animationTree()) states->setActive(true);
  if (gloam::AnimationPlayer* animation = animationPlayer()) animation->speedScale = 1.0;
  signalBus(*this).emitMoveNPC("Killer", "Hidden");
}

void NPC::toggle_animTree(const std::string& key, const gloam::Variant& status, const gloam::Variant& anim) {
  // The event reaches each subscribed character, so the key has to pick out the one it is meant
  // for.
  if (!hasWord(key) || isObject()) return;
  if (gloam::AnimationTree* states = animationTree()) {
    // A string status flips the tree whatever its text says; other types are read as a bool.
    if (status.type() == gloam::Variant::Type::String)
      states->setActive(!states->active());
    else
      states->setActive(status.asBool(states->active()));
  }
  gloam::AnimationPlayer* animation = animationPlayer();
  if (animation && anim.type() == gloam::Variant::Type::String && !anim.asString().empty())
    animation->play(anim.asString());
}

void NPC::kill(const std::string& key) {
  if (hasWord(key)) queueFree();
}

bool NPC::walkComplete() const {
  // Looks for the value 6 itself, not for the length of the list, which starts with a 0 entry.
  return std::find(locationsReached.begin(), locationsReached.end(), kWaypointCount) != locationsReached.end();
}

std::int64_t NPC::highestReached() const {
  // Takes the maximum, not the last entry, so the order of the list does not matter. An empty list
  // counts as no waypoint reached.
  return locationsReached.empty() ? 0 : *std::max_element(locationsReached.begin(), locationsReached.end());
}

// A name holding none of these words gives an empty list, and emitTalkable then sends nothing for
// that character.
std::vector<std::string> NPC::kindKeys() const {
  std::vector<std::string> keys;
  for (const char* key : {"Staff", "oldMan", "StreetMan"})
    if (hasWord(key)) keys.emplace_back(key);
  return keys;
}

// --- Set-up -------------------------------------------------------------------------------

void NPC::ready() {
  // The defaults have to come first, because placeAtStart replaces headSwivel and lookRange for
  // some characters.
  setUp();
  placeAtStart();
  if (!isObject())
    if (gloam::AnimationTree* states = animationTree()) states->setActive(true);
}

void NPC::setUp() {
  inPosition = true;
  chasingPlayer = false;
  hiding = false;
  // The 0 means no waypoint reached yet, and it is also the index of the first target in
  // walkTarget.
  locationsReached = {0};
  caught = false;
  headSwivel = 1.6;
  lookRange = 25.0;
  bonusSpeed = 1.0;
  location.clear();
  // Without this node walkTarget returns false, and a character told to walk stays where it is.
  walkPath = tree() ? dynamic_cast<gloam::Node3D*>(tree()->root().getNode(kWalkPath)) : nullptr;
  if (gloam::Node3D* mesh = knifeMesh(); mesh && isKiller()) mesh->setVisible(false);
  // Read before the first tick can turn the head; aimHead later uses it to keep the head at its
  // place on the neck.
  if (gloam::BoneAttachment3D* head = turnHead(); head && head->boneNode())
    headRestPosition_ = head->boneNode()->position();
  signalBus(*this).emitGetPlayer(this);
  subscribe();
}

// Handlers run for events about any character, so each compares the key with its own name before
// acting on itself.
void NPC::subscribe() {
  SignalBus& bus = signalBus(*this);
  bus.getNPC.connect(this, &NPC::onGetNPC);
  bus.killNPC.connect(this, &NPC::kill);
  bus.chasePlayer.connect(this, &NPC::onChasePlayer);
  bus.walkKiller.connect(this, &NPC::onWalkKiller);
  bus.toggleAnimTree.connect(this, &NPC::toggle_animTree);
}

void NPC::placeAtStart() {
  if (isKiller()) {
    setGlobalPosition(kKillerStart);
    setGlobalRotation({0.0f, -15.0f, 0.0f});
    // One request after the other, so the machine has been through every state and rests in Idle.
    for (const char* state : {"Walk", "Run", "Pounce", "Idle"}) requestState(state);
    if (gloam::AnimationTree* states = animationTree()) states->fireOneShot("StartStab");
  }
  // The angle limit of 2.6 radians, about 149 degrees, decides how far to the side the player
  // still counts as seen. The head itself turns no further than kHeadYawLimit.
  if (hasWord("oldMan")) {
    headSwivel = 2.6;
    lookRange = 3.0;
  }
  if (hasWord("Street")) {
    headSwivel = 2.6;
    lookRange = 5.0;
    setGlobalPosition(kStreetManStart);
    setGlobalRotation({0.0f, 180.0f, 0.0f});
  }
}

// --- Physics tick -------------------------------------------------------------------------

void NPC::physicsProcess(double delta) {
  // Has to run before chaseStep, which multiplies the chase speed by bonusSpeed in the same tick.
  updateBonus();
  if (!isObject()) {
    // The early return skips hiding, head tracking and the floor check, so location keeps its last
    // value for the length of a chase.
    if (!inPosition && chasingPlayer) return chaseStep(delta);
    if (!inPosition) {
      walkStep(delta);
      // The head goes back to the animation first; trackHead below takes it over again if the
      // player is near enough.
      releaseHead();
    } else {
      proximityTrigger();
    }
    hidingStep();
    trackHead();
  }
  locationStep();
}

void NPC::updateBonus() {
  const Global& state = global(*this);
  // All three conditions are needed for the factor 1.3, and only the chase uses it; walking speed
  // is unaffected.
  bonusSpeed = isKiller() && bonusUnlocked(state.totalEndings) && state.autoRun ? 1.3 : 1.0;
}

void NPC::proximityTrigger() {
  Player* target = player.get();
  // Only a killer who has finished his walk and not yet caught anyone can set this off. A player
  // carrying the beer, or a murder already found, also holds it back.
  if (!isKiller() || !target || caught || target->hasItem("beer") || global(*this).murderFound || !walkComplete())
    return;
  if (glm::distance(target->globalPosition(), globalPosition()) > kTriggerDistance) return;
  sendIntruderFromKitchen(*this);
}

void NPC::hidingStep() {
  if (!hiding) return;
  if (gloam::AudioStreamPlayer3D* hum = humming()) hum->stop();
  const Player* target = player.get();
  // A missing player is treated like one outside the house.
  if (!target || target->location != "House") {
    signalBus(*this).emitMoveNPC("Killer", "Hidden");
    requestState("Pounce");
  } else {
    emitDisableCollision("BedSleep", true);
    requestState("Idle");
  }
  // Cleared at the end so that the step runs once for each time hiding is set.
  hiding = false;
}

void NPC::locationStep() {
  gloam::RayCast3D* ray = stepCheck();
  if (!ray) return;
  // A hit without a collider node counts as no floor.
  if (gloam::Node* floor = ray->isColliding() ? ray->getCollider() : nullptr) {
    std::string area = locationFromFloorName(floor->name());
    if (area != location) location = std::move(area);
  } else if (!location.empty()) {
    location = "Default";
  }
}

// --- Moving -------------------------------------------------------------------------------

void NPC::steer(double speed, double delta) {
  gloam::NavigationAgent3D* navigation = agent();
  const gloam::Vec3 next = navigation ? navigation->getNextPathPosition() : globalPosition();
  // The path point is lowered by 0.4 m before the direction is taken. The direction has unit
  // length, so the speed does not depend on how far away the point is.
  const gloam::Vec3 motion = directionOf(next - globalPosition() - kPathPointOffset) * static_cast<float>(speed);
  // Without ground movement there is no heading to turn to, so the yaw is kept.
  if (motion.x != 0.0f || motion.z != 0.0f) {
    gloam::Vec3 turn = globalRotation();
    // The weight grows with the tick length: at 60 ticks a second it is about 1/6, so each tick
    // closes a sixth of the remaining angle.
    turn.y = static_cast<float>(glm::degrees(lerpAngle(glm::radians(turn.y), facingYaw(motion), delta * 10.0)));
    setGlobalRotation(turn);
  }
  velocity = motion;
  moveAndSlide();
}

void NPC::chaseStep(double delta) {
  // trackHead does not run during a chase, so an override left from standing or walking has to be
  // cleared here.
  releaseHead();
  requestState("Run");
  // The comparison keeps the texture from being set again on each tick of the chase.
  if (gloam::MeshInstance3D* head = face(); head && head->surfaceTexture(kFaceSurface) != kManicFace)
    head->setSurfaceTexture(kFaceSurface, kManicFace);
  startChaseSounds();
  if (gloam::Node3D* knife = knifeMesh()) knife->setVisible(true);
  Player* target = player.get();
  // The run state, face, sound and knife above need no player; the movement below does.
  if (!target) return;
  gloam::NavigationAgent3D* navigation = agent();
  if (navigation) navigation->setTargetPosition(target->globalPosition());
  steer(kChaseSpeed * bonusSpeed, delta);
  const gloam::Vec3 aim = navigation ? navigation->targetPosition() : target->globalPosition();
  // Measured after steer has moved the body, so a catch counts in the tick that closes the gap.
  if (glm::distance(aim, globalPosition()) <= kCatchDistance) catchPlayer();
}

void NPC::startChaseSounds() {
  gloam::AudioStreamPlayer3D* hum = humming();
  // Called on each chase tick; while the stream is playing nothing below runs, so the laugh and
  // the snare start again only after it has ended.
  if (!hum || hum->playing()) return;
  hum->setPitchScale(1.0f);
  hum->setVolumeDb(0.0f);
  hum->maxDb = 0.0f;
  hum->maxDistance = 20.0f;
  // Loading a sound decodes it: the laugh is loaded once and replayed after that.
  if (hum->stream() != kLaugh) hum->setStream(kLaugh);
  hum->play();
  Player* target = player.get();
  if (!target) return;
  if (gloam::AudioStreamPlayer* snare = target->horrorSnare()) snare->play();
  gloam::AudioStreamPlayer* drone = target->ambientDrone();
  // The new stream's own name contains "Horror", so the switch happens once and the drone is not
  // restarted with each laugh.
  if (drone && drone->stream().find("Horror") == std::string::npos) {
    drone->setVolumeDb(-20.0f);
    drone->setStream(kHorrorDrone);
    drone->play();
  }
}

void NPC::catchPlayer() {
  // These two flags end the chase: the next tick takes the standing branch, where caught stops
  // proximityTrigger from starting another.
  inPosition = true;
  chasingPlayer = false;
  requestState("Idle");
  if (gloam::AnimationTree* states = animationTree()) states->fireOneShot("StartStab");
  SignalBus& bus = signalBus(*this);
  bus.emitAttention(lookAtPoint(), true);
  bus.emitPlayAnimationDirect("BloodyDeath", "blood");
  caught = true;
  // The laugh goes on behind the ending screen, which pauses the tree.
  if (gloam::AudioStreamPlayer3D* hum = humming()) hum->setProcessMode(gloam::ProcessMode::Always);
  if (gloam::Timer* timer = stabbedTimer()) timer->start();
}

void NPC::stabbed() {
  Global& state = global(*this);
  // Ending 3 follows a catch after the whole walk was done, ending 4 a catch before that. The
  // ending and the lock are set before the scene is fetched, so they hold even if there is none to
  // show it in.
  state.end = static_cast<std::int64_t>(walkComplete() ? 3 : 4);
  state.PlayerLock = true;
  gloam::Node* scene = tree() ? tree()->currentScene() : nullptr;
  if (!scene) return;
  if (std::unique_ptr<gloam::Node> ending = instanceScene(*this, kEndingScene)) scene->addChild(std::move(ending));
}

// False leaves target untouched, and the caller must not use it then.
bool NPC::walkTarget(gloam::Vec3& target) const {
  const gloam::Node3D* path = walkPath.get();
  if (!path) return false;
  std::vector<const gloam::Node3D*> waypoints;
  for (const auto& child : path->children())
    if (auto* point = dynamic_cast<const gloam::Node3D*>(child.get())) waypoints.push_back(point);
  // Only Node3D children count, and their order in the tree is the order of the walk. Those after
  // the sixth are never chosen.
  if (waypoints.size() < kWaypointCount) return false;
  // With {0} the target is the first waypoint and with {0, 1} the second. The clamp keeps the
  // index at 5 once 6 has been reached.
  const auto index = std::clamp<std::int64_t>(highestReached(), 0, kWaypointCount - 1);
  target = waypoints[static_cast<std::size_t>(index)]->globalPosition();
  return true;
}

void NPC::walkStep(double delta) {
  gloam::Vec3 target;
  if (!walkTarget(target)) return;
  gloam::NavigationAgent3D* navigation = agent();
  if (navigation) navigation->setTargetPosition(target);
  requestState("Walk");
  if (gloam::AudioStreamPlayer3D* hum = humming(); hum && !hum->playing()) hum->play();
  steer(kWalkSpeed, delta);
  // Each arrival adds the next number, so the list grows from {0} to {0, 1, 2, 3, 4, 5, 6} over
  // six arrivals, and the 6 makes walkComplete true. It stays in the list, so a walk started again
  // later ends after one step.
  if (glm::distance(target, globalPosition()) <= kArrivalDistance) locationsReached.push_back(highestReached() + 1);
  if (walkComplete()) {
    inPosition = true;
    if (gloam::AudioStreamPlayer3D* hum = humming()) hum->stop();
    requestState("Idle");
  }
}

// --- Head tracking ------------------------------------------------------------------------

double NPC::restYaw() const { return hasWord("oldMan") ? -0.75 : 0.3; }

void NPC::releaseHead() {
  if (gloam::BoneAttachment3D* head = turnHead()) head->clearOverride();
}

// Points the head at a global position and returns the new rotation in radians. The caller may
// then replace that rotation with an eased one.
gloam::Vec3 NPC::aimHead(gloam::BoneAttachment3D& head, gloam::Vec3 target) {
  auto* skeleton = dynamic_cast<gloam::Node3D*>(head.parent());
  gloam::Node3D* bone = head.boneNode();
  // Keep the head on the neck as the body moves: its place follows the animated parent bone.
  if (auto* neck = bone ? dynamic_cast<gloam::Node3D*>(bone->parent()) : nullptr; neck && skeleton) {
    // The rest position is relative to the neck bone: it goes to world space through the neck,
    // then into the skeleton's space, where the head's own position is set.
    const gloam::Vec3 world = gloam::Vec3(neck->globalTransform() * gloam::Vec4(headRestPosition_, 1.0f));
    head.setPosition(gloam::Vec3(glm::inverse(skeleton->globalTransform()) * gloam::Vec4(world, 1.0f)));
  }
  // Has to follow the position update, because the aim is worked out from where the head is now.
  head.setRotation(faceTowards(head.parentGlobalTransform(), head.globalPosition(), target));
  head.setScale(gloam::Vec3(1.0f));
  return toRadians(head.rotation());
}

void NPC::trackHead() {
  gloam::BoneAttachment3D* head = turnHead();
  gloam::AnimationTree* states = animationTree();
  Player* target = player.get();
  const std::string state = currentState();
  // The head is steered only in Idle or Walk with the tree running. Other states, and the stab,
  // keep their own head movement.
  if (!head || !states || !target || !states->active() || (state != "Idle" && state != "Walk") ||
      states->isOneShotActive("StartStab")) {
    releaseHead();
    return;
  }
  const double d = glm::distance(globalPosition(), target->globalPosition());
  // Two ranges apply: from kHeadRange on the animation has the head, while between lookRange and
  // kHeadRange it is eased back to its rest yaw.
  if (d >= kHeadRange) return releaseHead();
  // Must be read before aimHead overwrites the rotation, since the easing below starts from the
  // old yaw.
  const gloam::Vec3 old = toRadians(head->rotation());
  if (!states->isOneShotActive("Pounce")) head->setOverridePose(true);
  gloam::Camera3D* eyes = target->camera();
  const gloam::Vec3 eyePoint = eyes ? eyes->globalPosition() : target->globalPosition();
  const gloam::Vec3 fresh = aimHead(*head, eyePoint - gloam::Vec3(0.0f, kAimDrop, 0.0f));
  // The test uses the yaw before clamping. With a headSwivel of 2.6, a player at 2.0 radians is
  // still followed and can be talked to, though the head stops at 1.4.
  if (d < lookRange && std::abs(fresh.y) <= headSwivel) {
    // Covers a quarter of the remaining angle per tick: from 0 towards 1.4 the first step reaches
    // 0.35. Pitch and roll are taken over at once.
    const double yaw = lerpAngle(old.y, std::clamp<double>(fresh.y, -kHeadYawLimit, kHeadYawLimit), 0.25);
    head->setRotation(toDegrees({fresh.x, static_cast<float>(yaw), fresh.z}));
    emitTalkable(true);
  } else {
    // Too far to the side, or out of range: back towards rest, and no talking.
    head->setRotation(toDegrees({old.x, static_cast<float>(lerpAngle(old.y, restYaw(), 0.15)), old.z}));
    emitTalkable(false);
  }
}

void NPC::emitTalkable(bool talkable) {
  // The signal carries "disabled", so the flag is turned round.
  for (const std::string& key : kindKeys()) emitDisableCollision(key, !talkable);
}

// --- Events -------------------------------------------------------------------------------

void NPC::emitDisableCollision(const std::string& key, bool disabled) {
  signalBus(*this).emitDisableCollision(key, disabled);
}

void NPC::onGetNPC(const std::string& key, gloam::Node* querent) {
  // The answer is written into the querent during this call, which is what lets it read its field
  // as soon as the emit returns.
  if (querent && hasWord(key)) answerLookup(*querent, key, *this);
}

void NPC::onChasePlayer(const std::string& key) {
  for (const char* object : {"housePhone", "Phonebooth", "BedSleep"}) emitDisableCollision(object, true);
  // Set on each character that hears the event, but only the one named by the key leaves its
  // place, and physicsProcess needs both flags to chase.
  chasingPlayer = true;
  if (hasWord(key)) inPosition = false;
}

void NPC::onWalkKiller(const std::string& key) {
  // This always moves "Killer", whatever the key says; the key only decides who starts walking.
  signalBus(*this).emitMoveNPC("Killer", "Walking");
  if (hasWord(key)) inPosition = false;
}

void sendIntruderFromKitchen(const gloam::Node& from) {
  signalBus(from).emitMoveNPC("dummy", "Kitchen", gloam::Vec3(0.0f, 90.0f, 0.0f));
  auto* killer = dynamic_cast<NPC*>(from.tree() ? from.tree()->root().getNode(kKillerPath) : nullptr);
  if (!killer) return;
  // The flags are set directly on the node at kKillerPath, not through the chasePlayer event, so
  // the handlers of that event do not run. The killer's next physics tick starts the chase.
  killer->chasingPlayer = true;
  killer->inPosition = false;
}

}  // namespace pzq
