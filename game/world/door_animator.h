#pragma once
// DoorAnimator: the animation child of a door, cupboard or other prop that the player clicks to
// move. The prop's body (this node's parent) is named with "Anim", so the sight ray sends
// playAnimation with it; the click animation (named by the text of the child `Clicked`) plays
// forwards to open and backwards to close. Each movement calls useToggle twice from its keys: at
// the first call the body gains the busy marker "~", at the second the marker goes and `open`
// flips. The leaves of a double door ("DoorR" and "DoorL", siblings) move together, and the
// right or left leaf opened during the "Takeaway" phase advances the task.
//
// The story works doors by events: the takeaway's double door ("DoubleDoor") locks or unlocks on
// doorClose (a lock that arrives while it moves waits for the movement's end, then shuts it with
// "doorToggleforced"), shuts as the "Takeaway" phase begins, and the intruder opens house doors
// ("bedroom", "bathroom", "Front") by intruderDoors and bursts them at triple speed by doorBurst.
// Locking shows the locked word (world texts, doorLocked) in the body's `context` sibling, adds
// "|noSelect" to its name and raises the "stopWall" that blocks the doorway.
#include <string>

#include "game/world/force_animations.h"
#include "gloam/core/variant.h"

namespace pzq {

class DoorAnimator : public ForceAnimations {
  GLOAM_CLASS(DoorAnimator, ForceAnimations)

 public:
  static constexpr double kBurstSpeed = 3.0;

  DoorAnimator() = default;

  bool open = false;
  bool locked = false;
  bool lockedQueue = false;

  /// Called by the door's animation keys, once as a movement starts and once as it ends.
  void useToggle();

  void onPlayAnimation(gloam::Node* clickedObject);
  void onTasks(const gloam::Variant& id);
  void onDoorClose();
  void onIntruderDoors();
  void onDoorBurst(const std::string& door);

  void ready() override;
  bool checkStoredScene(std::string& fault) const override;

 private:
  std::string clickedAnimation() const;
  void movePartners(const std::string& partnerKey, bool opening) const;
  void setContext(const std::string& text) const;
  void lock();
  void unlock();
  bool busy() const;
};

}  // namespace pzq
