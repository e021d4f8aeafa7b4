/*
 * Moves a door by playing its animations and keeps its state in step through useToggle, which the
 * animation keys call. Clicks arrive at onPlayAnimation, story events at the other bus handlers.
 * The busy and lock markers live in the body's name, while `open` flips at a movement's end, so
 * during a movement it still tells the state the door is leaving. lock and unlock change the flag,
 * the name, the action word and the doorway wall together.
 */
#include "game/world/door_animator.h"

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/dialogue/dialogue_text.h"
#include "game/world/world_nodes.h"
#include "game/world/world_texts.h"

namespace pzq {

namespace {
constexpr const char* kNoSelect = "|noSelect";
constexpr std::size_t kNoSelectLength = 9;

bool hasAnimationNamed(const gloam::AnimationPlayer& player, const std::string& name) {
  return player.findAnimation(name) != nullptr;
}
}  // namespace

const gloam::ClassInfo& DoorAnimator::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<DoorAnimator>("DoorAnimator", &ForceAnimations::staticClassInfo(), false)
          .field("open", &DoorAnimator::open)
          .field("locked", &DoorAnimator::locked)
          .field("lockedQueue", &DoorAnimator::lockedQueue)
          .method("useToggle", &DoorAnimator::useToggle)
          .method("onPlayAnimation", &DoorAnimator::onPlayAnimation)
          .method("onDoorClose", &DoorAnimator::onDoorClose)
          .method("onIntruderDoors", &DoorAnimator::onIntruderDoors)
          .method("onDoorBurst", &DoorAnimator::onDoorBurst)
          .build();
  return info;
}

void DoorAnimator::ready() {
  // Stored values are overwritten, so a door enters the tree shut and unlocked with no lock
  // waiting.
  open = locked = lockedQueue = false;
  SignalBus& bus = signalBus(*this);
  bus.playAnimation.connect(this, &DoorAnimator::onPlayAnimation);
  bus.Tasks.connect(this, &DoorAnimator::onTasks);
  bus.doorClose.connect(this, &DoorAnimator::onDoorClose);
  bus.intruderDoors.connect(this, &DoorAnimator::onIntruderDoors);
  bus.doorBurst.connect(this, &DoorAnimator::onDoorBurst);
  // Listens to playAnimationDirect and plays the warm-up like any prop.
  ForceAnimations::ready();
}

void DoorAnimator::onPlayAnimation(gloam::Node* clickedObject) {
  // isPlaying also turns clicks away while the warm-up started by ready is running.
  if (!clickedObject || clickedObject != body() || isPlaying() || locked) return;
  const bool opening = !open;
  if (opening)
    play(clickedAnimation());
  else
    playBackwards(clickedAnimation());
  struct Leaf {
    const char* self;
    const char* partner;
  };
  for (const Leaf leaf : {Leaf{"DoorR", "DoorL"}, Leaf{"DoorL", "DoorR"}}) {
    if (!bodyHas(leaf.self)) continue;
    // Sent only for the clicked leaf: movePartners plays the other leaf's animation directly, past
    // its onPlayAnimation, so one click advances the task by one step.
    if (opening && global(*this).Task == gloam::Variant("Takeaway")) signalBus(*this).emitTasks("Next");
    movePartners(leaf.partner, opening);
  }
}

void DoorAnimator::movePartners(const std::string& partnerKey, bool opening) const {
  const Node* pair = body() ? body()->parent() : nullptr;
  if (!pair) return;
  for (const auto& leaf : pair->children()) {
    if (leaf.get() == body() || !nameHasKey(leaf->name(), partnerKey)) continue;
    // The partner moves whatever its own state; each leaf keeps its own `open`.
    for (const auto& child : leaf->children())
      if (auto* partner = dynamic_cast<DoorAnimator*>(child.get())) {
        if (opening)
          partner->play(partner->clickedAnimation());
        else
          partner->playBackwards(partner->clickedAnimation());
      }
  }
}

// Needs no direction, because the calls alternate. A shut body "X" becomes "X~" at the first call
// and "X" with `open` true at the second; playing backwards does the same and ends with `open`
// false.
void DoorAnimator::useToggle() {
  Node* door = body();
  if (!door) return;
  std::string name = door->name();
  if (name.find('~') != std::string::npos) {
    // Only the last character goes, so the marker has to end the name: a locked door in motion
    // reads "X|noSelect~" and returns to "X|noSelect".
    name.pop_back();
    open = !open;
  } else {
    name += '~';
  }
  door->setName(name);
  // Carries out the lock that onDoorClose held back. It comes after `open` has flipped: a door
  // that was opening is now open and must be shut by force, one that was closing only needs the
  // lock.
  if (lockedQueue) {
    lockedQueue = false;
    if (open) playBackwards("doorToggleforced");
    lock();
  }
  if (locked) setContext(worldText(*this, "doorLocked"));
}

void DoorAnimator::onTasks(const gloam::Variant& id) {
  if (id == gloam::Variant("Takeaway") && bodyHas("DoubleDoor") && open && !busy()) playBackwards("doorToggle");
}

void DoorAnimator::onDoorClose() {
  signalBus(*this).emitTakeawayLights(2);
  if (!bodyHas("DoubleDoor")) return;
  if (busy()) {
    lockedQueue = true;
  } else if (locked) {
    unlock();
  } else {
    // Locked before it moves, so the lock marker stands in the name ahead of the "~" that the
    // movement adds.
    lock();
    if (open) playBackwards("doorToggle");
  }
}

void DoorAnimator::lock() {
  // A door locked again before it was unlocked keeps a single marker.
  if (!locked && body()) body()->setName(body()->name() + kNoSelect);
  locked = true;
  setContext(worldText(*this, "doorLocked"));
  signalBus(*this).emitDisableCollision("stopWall", false);
}

void DoorAnimator::unlock() {
  locked = false;
  setContext(worldText(*this, "doorOpen"));
  std::string name = body()->name();
  if (name.ends_with(kNoSelect)) name.resize(name.size() - kNoSelectLength);
  body()->setName(name);
  signalBus(*this).emitDisableCollision("stopWall", true);
}

void DoorAnimator::onIntruderDoors() {
  if (!open && (bodyHas("bedroom") || bodyHas("bathroom") || bodyHas("Front"))) play("doorToggle");
}

void DoorAnimator::onDoorBurst(const std::string& door) {
  if (open || !bodyHas(door)) return;
  // Set before play, so the whole movement runs at the burst speed.
  speedScale = kBurstSpeed;
  play("doorToggle");
}

std::string DoorAnimator::clickedAnimation() const { return nodeText(findChild("Clicked")); }

void DoorAnimator::setContext(const std::string& text) const {
  if (const Node* door = body()) setNodeText(door->findChild("context"), text);
}

// Tests the name and not isPlaying, so only a movement that calls useToggle counts as busy.
bool DoorAnimator::busy() const { return bodyHas("~"); }

bool DoorAnimator::checkStoredScene(std::string& fault) const {
  const std::string clicked = clickedAnimation();
  if (!findChild("Clicked")) {
    fault = "needs a child 'Clicked' naming its click animation";
  } else if (!hasAnimationNamed(*this, clicked)) {
    fault = "has no animation '" + clicked + "' named by 'Clicked'";
  } else if (bodyHas("DoubleDoor") && !hasAnimationNamed(*this, "doorToggleforced")) {
    fault = "a double door needs the animation 'doorToggleforced'";
  } else if (body() && !body()->findChild("context")) {
    fault = "needs a sibling 'context' for the door's action word";
  } else {
    return true;
  }
  return false;
}

}  // namespace pzq
