#pragma once
// NPC: every non-player character, a character body that slides along the ground. Words in its
// node name choose what it does: "Killer" the intruder (walks its six waypoints, hides, chases
// the player on the navigation mesh and stabs them), "oldMan", "Staff" (the server, whose name
// holds "StaffServer") and "Street" (the man in the street, "StreetMan") turn their heads to a
// nearby player and can be talked to only while facing them, "OBJECT" a static figure that
// only takes part in the lookup and in removal.
//
// Nodes of a character scene (assets/Scenes/characters/*.yaml) that it relies on:
//   AnimationPlayer                 the animation child, with the state machine under it:
//     AnimationTree                 selector CurrentState (Idle, Walk, Run, Pounce) and the
//                                   one-shots StartStab and Pounce
//   Skeleton                        the rigid figure; under it (at any depth) BaseHuman, the
//                                   head mesh whose surface 3 is the face, and Knife/KnifeMesh
//     turnHead                      bone attachment of the head bone, with lookAt/Humming
//   NavigationAgent3D, StepCheck (a ray down at the floor), StabbedTimer (the intruder's).
// Characters face +Z at rotation zero; markers turn them by their angles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/player.h"
#include "gloam/core/math.h"
#include "gloam/core/variant.h"
#include "gloam/physics/character_body_3d.h"
#include "gloam/scene/node_ref.h"

namespace gloam {
class AnimationPlayer;
class AnimationTree;
class AudioStreamPlayer3D;
class BoneAttachment3D;
class MeshInstance3D;
class NavigationAgent3D;
class RayCast3D;
class Timer;
}  // namespace gloam

namespace pzq {

/// The house's intruder, which the markers' `dummy` and the HUD's Debug button take by path.
inline constexpr const char* kKillerPath = "/root/SceneManager/Overworld/House/Floor/KillerNPC";

class NPC : public gloam::CharacterBody3D, public NeedsPlayer {
  GLOAM_CLASS(NPC, gloam::CharacterBody3D)

 public:
  NPC();

  // Fields, given their start values when the character enters the tree.
  bool inPosition = true;                         ///< stays put; false while walking its path or chasing
  bool chasingPlayer = false;                     ///< when not in position: chase (true) or walk the path (false)
  bool hiding = false;                            ///< a request to hide, handled on the next tick not chasing
  std::vector<std::int64_t> locationsReached{0};  ///< waypoints reached; a 6 ends the walk
  bool caught = false;                            ///< the intruder has caught the player
  double headSwivel = 1.6;                        ///< radians: the largest head yaw that still faces the player
  double lookRange = 25.0;                        ///< metres: the head follows and talk opens within this
  double bonusSpeed = 1.0;                        ///< factor on the chase speed
  std::string location;                           ///< floor area under the character, for its footsteps
  gloam::NodeRef<gloam::Node3D> walkPath;         ///< NPCMarker_Walking: six waypoint children

  static constexpr double kWalkSpeed = 1.8;   ///< m/s, never with the bonus
  static constexpr double kChaseSpeed = 4.1;  ///< m/s, times bonusSpeed
  static constexpr double kCatchDistance = 3.0;
  static constexpr double kArrivalDistance = 1.0;
  static constexpr double kTriggerDistance = 15.0;
  static constexpr double kHeadRange = 25.0;  ///< beyond this the head keeps its animated pose

  /// Asks the state selector CurrentState for a state ("Idle", "Walk", "Run", "Pounce").
  void requestState(const std::string& state);
  std::string currentState() const;
  /// The street man's rocking once he has sat down: the state "Walk".
  void vibrantSit();
  /// Called by the end of the lean animation "Man_lean": the state machine on, the animation
  /// child at speed 1, and the intruder sent to its hiding place.
  void leanEnd();
  /// toggleAnimTree: switches the state machine on, off or over ("toggle") and plays `anim`.
  void toggle_animTree(const std::string& key, const gloam::Variant& status, const gloam::Variant& anim);
  /// killNPC: removed from the tree at the end of the frame when the name holds the key.
  void kill(const std::string& key);
  /// StabbedTimer's handler: records ending 3 (after the walk) or 4 and opens the ending.
  void stabbed();

  bool walkComplete() const;
  /// The largest entry of locationsReached.
  std::int64_t highestReached() const;
  /// The kind key its talk collider answers to ("Staff", "oldMan", "StreetMan"); several for a
  /// name that holds several, none for the intruder.
  std::vector<std::string> kindKeys() const;

  // Parts of the character scene, or nullptr when missing.
  gloam::AnimationPlayer* animationPlayer() const;
  gloam::AnimationTree* animationTree() const;
  gloam::BoneAttachment3D* turnHead() const;
  gloam::Node3D* lookAtPoint() const;
  gloam::AudioStreamPlayer3D* humming() const;
  gloam::MeshInstance3D* face() const;
  gloam::Node3D* knifeMesh() const;
  gloam::NavigationAgent3D* agent() const;
  gloam::RayCast3D* stepCheck() const;
  gloam::Timer* stabbedTimer() const;

  void ready() override;
  void physicsProcess(double delta) override;

 private:
  bool isKiller() const { return hasWord("Killer"); }
  bool isObject() const { return hasWord("OBJECT"); }
  bool hasWord(std::string_view word) const;
  void setUp();
  void subscribe();
  void placeAtStart();
  void updateBonus();
  void proximityTrigger();
  void hidingStep();
  void locationStep();
  void chaseStep(double delta);
  void startChaseSounds();
  void catchPlayer();
  void walkStep(double delta);
  bool walkTarget(gloam::Vec3& target) const;
  /// Steers towards the agent's next path point at `speed`, turns to face the motion and slides.
  void steer(double speed, double delta);

  // Head tracking.
  void trackHead();
  void releaseHead();
  gloam::Vec3 aimHead(gloam::BoneAttachment3D& head, gloam::Vec3 target);
  void emitTalkable(bool talkable);
  double restYaw() const;

  // Events.
  void onGetNPC(const std::string& key, gloam::Node* querent);
  void onChasePlayer(const std::string& key);
  void onWalkKiller(const std::string& key);
  void emitDisableCollision(const std::string& key, bool disabled);

  gloam::Vec3 headRestPosition_{0.0f};  ///< the head bone's place in its parent, for aiming
  mutable gloam::NodeRef<gloam::MeshInstance3D> face_;
  mutable gloam::NodeRef<gloam::AnimationTree> animationTree_;
  mutable gloam::NodeRef<gloam::BoneAttachment3D> turnHead_;
  template <class T>
  static T* keptChild(gloam::NodeRef<T>& kept, const gloam::Node* parent, std::string_view name);
  mutable gloam::NodeRef<gloam::Node3D> knife_;
};

/// What the HUD's Debug button does, and what the murder zone and the intruder's proximity
/// trigger do through it: the intruder ("dummy") onto the "Kitchen" marker, turned (0, 90, 0),
/// and set on the player from its next tick.
void sendIntruderFromKitchen(const gloam::Node& from);

}  // namespace pzq
