#pragma once
// AnimationTree: a character's state machine over the animations of an AnimationPlayer. One
// selector of named states, each playing one animation, cross-faded on a transition request; over
// it one-shot layers (a stab, a pounce) that play their animation once when fired, blending over
// the tracks they move. While `active` is off the player plays animations by name as usual.
//
// Scene data (props of the node):
//   animPlayer: ".."                      # the AnimationPlayer, relative to this node
//   active: true
//   stateMachine:
//     name: CurrentState                  # the selector's name
//     start: Idle
//     crossFade: 0.2                      # seconds a transition blends over
//     states: {Idle: idle, Walk: walk, Run: run, Pounce: pounce}   # state: animation
//   oneShots:                             # layered in this order, the last on top
//     - {name: StartStab, animation: stab, fadeIn: 0.1, fadeOut: 0.2}
//
// Parameters by path, for scripts and data (setParameter/getParameter, "parameters/" optional):
//   CurrentState/transition_request = "Walk"     CurrentState/current_state -> "Walk"
//   StartStab/request = "fire" | "abort"         StartStab/active -> true
//
// Blending: reals, vectors and colours mix by weight; a track that a state leaves out keeps its
// rest value (the player's "RESET" animation, else the value when the tree bound the track).
// Method keys fire for the current state's animation and the one-shots that play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gloam/scene/node.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/service_link.h"

namespace gloam {

class AnimationPlayer;
class AnimationService;
namespace anim {
class PoseMixer;
struct BoundAnimation;
}  // namespace anim

struct StateMachineSetup {
  std::string name = "CurrentState";  ///< the selector's name
  std::string start;                  ///< the state it starts in; the first state when empty
  double crossFade = 0.2;             ///< seconds
  struct State {
    std::string name;
    std::string animation;
  };
  std::vector<State> states;
};

struct OneShotSetup {
  std::string name;
  std::string animation;
  double fadeIn = 0.1;   ///< seconds
  double fadeOut = 0.1;  ///< seconds before the animation's end
};

class AnimationTree : public Node {
  GLOAM_CLASS(AnimationTree, Node)

 public:
  AnimationTree();
  ~AnimationTree() override;

  /// The AnimationPlayer whose animations the states play, relative to this node.
  std::string animPlayer = "..";
  /// Advance per physics tick instead of per drawn frame.
  bool processInPhysics = false;

  bool active() const { return active_; }
  /// On: the tree drives the player (whose own playback waits). Off: the player is free again.
  void setActive(bool on);

  /// Replaces the state machine; false with `error` for faulty data. Resets to its start state.
  bool setStateMachine(StateMachineSetup setup, std::string& error);
  bool setOneShots(std::vector<OneShotSetup> oneShots, std::string& error);
  const StateMachineSetup& stateMachine() const { return machine_; }
  const std::vector<OneShotSetup>& oneShots() const { return oneShotSetups_; }

  /// Asks the selector for a state. The current state changes at once; its animation starts
  /// from the beginning and cross-fades in (at once while inactive). The current state again,
  /// or an unknown one (a console line), changes nothing.
  void requestTransition(const std::string& selector, const std::string& state);
  /// The selector's current state; empty for an unknown selector.
  std::string currentState(const std::string& selector) const;
  /// Plays a one-shot's animation once from its start (again from the start if it plays).
  void fireOneShot(const std::string& name);
  /// Stops a one-shot at once.
  void abortOneShot(const std::string& name);
  /// True from fire until the one-shot's animation has ended or it was aborted.
  bool isOneShotActive(const std::string& name) const;

  /// Parameters by path (see the top of this file); false for an unknown path or value.
  bool setParameter(const std::string& path, const Variant& value);
  Variant getParameter(const std::string& path) const;

  /// Blend weight of a state's animation now, 0 to 1 (the weights of all states sum to 1).
  double stateWeight(const std::string& state) const;
  /// Weight of a one-shot layer now, 0 when it does not play.
  double oneShotWeight(const std::string& name) const;

  /// Moves the states and one-shots on by `delta` seconds and writes the blended pose. Called by
  /// the animation service; tests may call it directly.
  void advance(double delta);

  void enterTree() override;
  void ready() override;
  void exitTree() override;

 private:
  struct StatePlay;
  struct OneShotPlay;
  struct PendingKeys;

  bool acquirePlayer();
  void releasePlayer();
  bool ensureBound();
  void bind(AnimationPlayer& player);
  int stateIndex(const std::string& name) const;
  int oneShotIndex(const std::string& name) const;
  void resetToStart();
  void advanceStates(double delta, std::vector<PendingKeys>& keys);
  void advanceOneShots(double delta, std::vector<PendingKeys>& keys);
  void shiftWeights(double delta);
  void writePose();
  void callKeys(const std::vector<PendingKeys>& keys);
  void report(const std::string& message) const;
  void requestCurrentState(const std::string& state) { requestTransition(machine_.name, state); }

  StateMachineSetup machine_;
  std::vector<OneShotSetup> oneShotSetups_;
  std::vector<StatePlay> mix_;  // the last entry is the current state; weights sum to 1
  std::vector<OneShotPlay> oneShotPlays_;
  std::unique_ptr<anim::PoseMixer> mixer_;
  std::unique_ptr<anim::PoseMixer> retiredMixer_;
  std::vector<int> stateAnimations_;    // per state: its animation's index in the mixer, or -1
  std::vector<int> oneShotAnimations_;  // per one-shot, likewise
  NodeRef<AnimationPlayer> player_;
  std::uint64_t boundVersion_ = 0;
  std::uint64_t generation_ = 0;
  bool active_ = false;
  ServiceLink<AnimationService> service_;
};

}  // namespace gloam
