#pragma once
// AnimationPlayer: plays the named animations it holds on the nodes around it. Property tracks
// write node properties through reflection; method keys call methods by name, once each time the
// play head crosses them, forwards or backwards, however long the frame. Track paths are relative
// to `rootNode`, the player's parent by default.
//
// Scene data (props of the node):
//   animations:
//     - name: open
//       length: 1.0
//       loop: none                     # none | linear | pingpong
//       tracks:
//         - path: "Door:rotation"      # node path and property, relative to rootNode
//           interp: linear             # default for the track: linear | nearest | cubic
//           keys: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 90, 0], interp: linear}]
//         - method: "Door"             # the node whose methods the keys call
//           keys: [{time: 0.5, method: useToggle, args: []}]
//   autoplay: ""                       # an animation started when the player enters the tree
//   speedScale: 1
//
// The player advances once per frame (or per physics tick with processInPhysics) through the
// animation service (installAnimation), and not while the tree's pause stops it.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/animation/animation.h"
#include "gloam/scene/node.h"
#include "gloam/scene/service_link.h"
#include "gloam/scene/signal.h"

namespace gloam {

class AnimationService;
namespace anim {
struct BoundAnimation;
struct Stretch;
}  // namespace anim

class AnimationPlayer : public Node {
  GLOAM_CLASS(AnimationPlayer, Node)

 public:
  AnimationPlayer();
  ~AnimationPlayer() override;

  /// Multiplies every play speed; 1 is normal, 3 triple speed. Negative values play backwards.
  double speedScale = 1.0;
  /// Started by ready() when not empty.
  std::string autoplay;
  /// The node that track paths start from, relative to this player; ".." (the parent) by default.
  std::string rootNode = "..";
  /// Advance per physics tick instead of per drawn frame.
  bool processInPhysics = false;

  // The library of animations.
  /// Adds or replaces (by name) an animation. False with `error` when its data is inconsistent.
  bool addAnimation(Animation animation, std::string& error);
  bool removeAnimation(std::string_view name);
  const Animation* findAnimation(std::string_view name) const;
  bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
  /// Names in alphabetical order.
  std::vector<std::string> getAnimationList() const;
  /// Replaces every animation from scene data (the `animations` prop). False with `error` naming
  /// the animation and track at fault; the player keeps its old animations then.
  bool setAnimationData(const Variant& data, std::string& error);
  Variant animationData() const;

  // Playback.
  /// Plays `name` (empty: the current animation) at `customSpeed` (negative: backwards), from the
  /// start, or from the end when `fromEnd`. Playing the animation that already plays only changes
  /// its speed and direction, keeping the play head; a paused one resumes. A new start clears the
  /// queue. Unknown names are refused with a console line.
  void play(const std::string& name = "", double customSpeed = 1.0, bool fromEnd = false);
  /// play(name, -1, true): from the end towards the start.
  void playBackwards(const std::string& name = "");
  /// Starts `name` forwards when the current animation ends (at once when nothing plays).
  /// A looping animation never ends, so what is queued after it waits until stop() or play().
  void queue(const std::string& name);
  const std::deque<std::string>& queued() const { return queue_; }
  void clearQueue() { queue_.clear(); }
  /// Ends playback and the queue; nodes keep their pose and the next play() starts afresh.
  void stop();
  /// Holds the play head; the next play() of the same animation resumes from it.
  void pause();
  /// Moves the play head to `seconds` without calling method keys; with `update` the properties
  /// take the values of that moment at once.
  void seek(double seconds, bool update = true);

  bool isPlaying() const { return playing_; }
  /// speedScale times the play speed while playing (negative backwards); 0 when not playing.
  double getPlayingSpeed() const;
  /// The animation last started; it stays after the animation has ended. Empty before any play.
  const std::string& currentAnimation() const { return current_; }
  /// Seconds from the start of the current animation (its length once it has played to the end).
  double currentAnimationPosition() const { return position_; }
  double currentAnimationLength() const;

  /// Emitted with the animation's name each time a non-looping animation plays to its end
  /// (before a queued one starts).
  Signal<std::string> animationFinished;

  /// Moves playback on by `delta` seconds of game time. Called by the animation service; tests
  /// may call it directly. Does nothing while an active AnimationTree drives this player.
  void advance(double delta);
  /// The node track paths start from, or nullptr when `rootNode` does not resolve.
  Node* rootTarget() const;
  /// Counts changes of the library, so holders of bound animations know when to bind again.
  std::uint64_t libraryVersion() const { return libraryVersion_; }
  /// True while an active AnimationTree plays this player's animations.
  bool drivenByTree() const { return drivenByTree_; }

  void enterTree() override;
  void exitTree() override;
  void ready() override;

 private:
  friend class AnimationTree;

  void start(const std::string& name, double speed, bool fromEnd);
  const anim::BoundAnimation* bound(const std::string& name);
  void applyCurrentValues();
  /// Runs one stretch of playback; returns the time (in animation seconds) left over when a
  /// non-looping animation ended inside the step, or a negative number otherwise.
  double advanceCurrent(double step);
  void finishCurrent();
  // Bindings a method key's call replaced live on until the next advance, as playback may still
  // be reading them when the call returns.
  void retireBinding(const std::string& name);
  void retireBindings();
  void report(const std::string& message) const;
  void playByName(const std::string& name) { play(name); }
  void playBackwardsByName(const std::string& name) { playBackwards(name); }
  void seekTo(double seconds) { seek(seconds); }

  std::map<std::string, Animation, std::less<>> animations_;
  std::map<std::string, std::unique_ptr<anim::BoundAnimation>, std::less<>> bindings_;
  std::vector<std::unique_ptr<anim::BoundAnimation>> retired_;
  std::vector<anim::Stretch> stretches_;  // reused by every advance
  std::deque<std::string> queue_;
  std::string current_;
  double position_ = 0.0;
  double playSpeed_ = 1.0;
  double pingPongSign_ = 1.0;
  bool playing_ = false;
  bool paused_ = false;
  bool freshStart_ = false;  // keys at the start position still fire
  bool drivenByTree_ = false;
  /// Bumped by every start, stop and seek, so playback notices when a method key's call changed it.
  std::uint64_t generation_ = 0;
  std::uint64_t libraryVersion_ = 1;
  ServiceLink<AnimationService> service_;
};

}  // namespace gloam
