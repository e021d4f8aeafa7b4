/*
 * Plays one animation at a time from a library keyed by name, with a queue for those that follow.
 * play and queue lead to start, which only sets up the head; the service then calls advance, which
 * moves the head, writes the values and calls the method keys it crossed. Tracks are bound to
 * nodes on first use. Calls made by a step can come back into the player, so generation_ changes
 * when playback is started, stopped, paused or moved, and the running step compares it to learn
 * that it was overtaken.
 */
#include "gloam/animation/animation_player.h"

#include <algorithm>
#include <cmath>

#include "animation_binding.h"
#include "animation_data.h"
#include "animation_service.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

const ClassInfo& AnimationPlayer::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<AnimationPlayer>("AnimationPlayer", &Node::staticClassInfo())
          .rawProperty(
              "animations", Variant::Type::List, [](const AnimationPlayer& p) { return p.animationData(); },
              [](AnimationPlayer& p, const Variant& v) {
                std::string error;  // reported to the console by the player itself
                return p.setAnimationData(v, error);
              })
          .checkedBy("animations", &anim::readAnimations)
          .field("autoplay", &AnimationPlayer::autoplay)
          .field("speedScale", &AnimationPlayer::speedScale)
          .field("rootNode", &AnimationPlayer::rootNode)
          .field("processInPhysics", &AnimationPlayer::processInPhysics)
          .rawProperty(
              "currentAnimation", Variant::Type::String,
              [](const AnimationPlayer& p) { return Variant(p.currentAnimation()); },
              [](AnimationPlayer& p, const Variant& v) {
                // The animation must already be in the library, so `animations` has to be set
                // before this property.
                if (v.type() != Variant::Type::String || !p.hasAnimation(v.asString())) return false;
                p.play(v.asString());
                return true;
              })
          .rawProperty(
              "currentAnimationPosition", Variant::Type::Float,
              [](const AnimationPlayer& p) { return Variant(p.currentAnimationPosition()); },
              [](AnimationPlayer& p, const Variant& v) {
                if (!v.isNumber()) return false;
                p.seek(v.asFloat());
                return true;
              })
          .readOnly("currentAnimationLength", &AnimationPlayer::currentAnimationLength)
          .readOnly("playing", &AnimationPlayer::isPlaying)
          .method("play", &AnimationPlayer::playByName)
          .method("playBackwards", &AnimationPlayer::playBackwardsByName)
          .method("queue", &AnimationPlayer::queue)
          .method("clearQueue", &AnimationPlayer::clearQueue)
          .method("stop", &AnimationPlayer::stop)
          .method("pause", &AnimationPlayer::pause)
          .method("seek", &AnimationPlayer::seekTo)
          .method("isPlaying", &AnimationPlayer::isPlaying)
          .method("getPlayingSpeed", &AnimationPlayer::getPlayingSpeed)
          .method("hasAnimation", &AnimationPlayer::hasAnimation)
          .method("getAnimationList", &AnimationPlayer::getAnimationList)
          .signal("animationFinished", &AnimationPlayer::animationFinished)
          .build();
  return info;
}

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

bool AnimationPlayer::addAnimation(Animation animation, std::string& error) {
  if (!anim::checkAnimation(animation, error)) return false;
  retireBindings();  // bindings point into the library
  // An AnimationTree compares this number with the one it bound against, so a change to the
  // library must raise it.
  ++libraryVersion_;
  std::string name = animation.name;
  animations_.insert_or_assign(std::move(name), std::move(animation));
  return true;
}

bool AnimationPlayer::removeAnimation(std::string_view name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) return false;
  // Only playback of the removed animation stops, and that clears the queue too; another animation
  // plays on and is bound again on its next step.
  if (current_ == name) stop();
  retireBindings();
  ++libraryVersion_;
  animations_.erase(it);
  return true;
}

const Animation* AnimationPlayer::findAnimation(std::string_view name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationPlayer::getAnimationList() const {
  std::vector<std::string> names;
  for (const auto& [name, animation] : animations_) names.push_back(name);
  return names;
}

bool AnimationPlayer::setAnimationData(const Variant& data, std::string& error) {
  // Reading goes into a local list, so bad data returns false with the old library and playback
  // untouched.
  std::vector<Animation> read;
  if (!anim::readAnimations(data, read, error)) {
    if (isInsideTree()) report(error);
    return false;
  }
  stop();
  retireBindings();
  ++libraryVersion_;
  animations_.clear();
  for (auto& a : read) {
    std::string name = a.name;
    animations_.emplace(std::move(name), std::move(a));
  }
  return true;
}

Variant AnimationPlayer::animationData() const {
  std::vector<const Animation*> list;
  for (const auto& [name, animation] : animations_) list.push_back(&animation);
  return anim::writeAnimations(list);
}

void AnimationPlayer::play(const std::string& name, double customSpeed, bool fromEnd) {
  // An empty name means the current animation, so it can resume after a pause.
  const std::string& wanted = name.empty() ? current_ : name;
  if (!findAnimation(wanted)) {
    report("no animation '" + wanted + "' to play");
    return;
  }
  // fromEnd is ignored here and the queue is kept: playBackwards on this animation at 0.4 s turns
  // round at 0.4 s instead of jumping to the end.
  if (wanted == current_ && (playing_ || paused_)) {
    playSpeed_ = customSpeed;  // same animation: turn or change speed, keep the head
    playing_ = true;
    paused_ = false;
    return;
  }
  queue_.clear();
  start(wanted, customSpeed, fromEnd);
}

void AnimationPlayer::playBackwards(const std::string& name) { play(name, -1.0, true); }

void AnimationPlayer::queue(const std::string& name) {
  if (!findAnimation(name)) {
    report("no animation '" + name + "' to queue");
    return;
  }
  // Only a playing player queues; when it is paused or stopped, the animation starts at once.
  if (playing_)
    queue_.push_back(name);
  else
    start(name, 1.0, false);
}

void AnimationPlayer::start(const std::string& name, double speed, bool fromEnd) {
  const Animation* a = findAnimation(name);
  current_ = name;
  position_ = fromEnd ? a->length : 0.0;
  playSpeed_ = speed;
  pingPongSign_ = 1.0;
  playing_ = true;
  paused_ = false;
  freshStart_ = true;
  ++generation_;
  retireBinding(name);  // bind afresh: the nodes around may have changed since the last play
}

void AnimationPlayer::stop() {
  // current_ and position_ are kept, so after a stop a seek still works, and play with an empty
  // name starts the same animation over.
  playing_ = false;
  paused_ = false;
  queue_.clear();
  ++generation_;
}

void AnimationPlayer::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  ++generation_;
}

void AnimationPlayer::seek(double seconds, bool update) {
  const Animation* a = findAnimation(current_);
  if (!a) return;
  position_ = std::clamp(seconds, 0.0, a->length);
  freshStart_ = false;  // a jump crosses no keys
  ++generation_;
  if (update) applyCurrentValues();
}

double AnimationPlayer::getPlayingSpeed() const { return playing_ ? speedScale * playSpeed_ : 0.0; }

double AnimationPlayer::currentAnimationLength() const {
  const Animation* a = findAnimation(current_);
  return a ? a->length : 0.0;
}

// The binding is moved aside rather than destroyed, because advanceCurrent may be using it when a
// key's call restarts the same animation.
void AnimationPlayer::retireBinding(const std::string& name) {
  auto it = bindings_.find(name);
  if (it == bindings_.end()) return;
  retired_.push_back(std::move(it->second));
  bindings_.erase(it);
}

void AnimationPlayer::retireBindings() {
  for (auto& [name, binding] : bindings_) retired_.push_back(std::move(binding));
  bindings_.clear();
}

Node* AnimationPlayer::rootTarget() const { return getNode(rootNode); }

// Binds on first use and keeps the result, so problems are reported once per binding rather than
// at each step. Null means the name is not in the library.
const anim::BoundAnimation* AnimationPlayer::bound(const std::string& name) {
  auto it = bindings_.find(name);
  if (it != bindings_.end()) return it->second.get();
  const Animation* a = findAnimation(name);
  if (!a) return nullptr;
  std::vector<std::string> problems;
  auto binding = anim::bindAnimation(*a, rootTarget(), problems);
  for (const auto& p : problems) report(p);
  return bindings_.emplace(name, std::move(binding)).first->second.get();
}

void AnimationPlayer::applyCurrentValues() {
  if (const anim::BoundAnimation* b = bound(current_)) anim::applyValues(*b, position_);
}

void AnimationPlayer::advance(double delta) {
  // Comes before the test below so that a player driven by an AnimationTree frees its retired
  // bindings as well.
  retired_.clear();
  if (drivenByTree_) return;
  double seconds = delta;
  // Each lap plays one animation: a long step runs on into the queued ones.
  for (int lap = 0; playing_ && lap < 64; ++lap) {
    const double rate = speedScale * playSpeed_;
    const double leftover = advanceCurrent(seconds * rate);
    if (leftover < 0.0) return;
    // The leftover is in animation time, and dividing by the rate turns it back into clock time:
    // at a rate of -2, a leftover of 0.5 gives the next lap 0.25 s.
    seconds = rate != 0.0 ? leftover / std::abs(rate) : 0.0;
    finishCurrent();
  }
}

// Returns the animation time left over once the end is reached, or -1 when this step is done: the
// animation is still going, could not be bound, or was overtaken by a key's call.
double AnimationPlayer::advanceCurrent(double step) {
  const anim::BoundAnimation* b = bound(current_);
  if (!b) {
    playing_ = false;
    return -1.0;
  }
  std::vector<anim::Stretch>& stretches = stretches_;
  const anim::HeadMove move =
      anim::moveHead(position_, step, pingPongSign_, b->animation->length, b->animation->loop, freshStart_, stretches);
  // The new head is stored and the values are written before any key is called, so a called method
  // sees the new time, and a seek it makes is not overwritten afterwards.
  const std::uint64_t generation = ++generation_;
  position_ = move.position;
  pingPongSign_ = move.direction;
  freshStart_ = false;
  anim::applyValues(*b, position_);
  auto unchanged = [&] { return generation_ == generation; };
  auto fault = [&](const std::string& message) { report(message); };
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const anim::Stretch s = stretches[i];  // a copy: a call that advances this player refills the buffer
    anim::callCrossedKeys(*b, s, unchanged, fault);
    if (!unchanged()) return -1.0;  // a key's call started, stopped or moved playback
  }
  return move.ended ? move.leftover : -1.0;
}

void AnimationPlayer::finishCurrent() {
  const std::uint64_t generation = ++generation_;
  // Cleared before the signal so that a listener can play the same animation again from the start
  // instead of only changing its speed.
  playing_ = false;
  animationFinished.emit(current_);
  // If a listener has started something, the loop in advance carries the remaining time into it.
  if (generation_ != generation || queue_.empty()) return;  // a listener took over, or nothing queued
  std::string next = queue_.front();
  queue_.pop_front();
  start(next, 1.0, false);
}

void AnimationPlayer::report(const std::string& message) const {
  if (tree()) tree()->console().line("AnimationPlayer " + path() + ": " + message);
}

void AnimationPlayer::enterTree() {
  if (!service_.join(*this)) report("the animation service is not installed, so animations will not advance");
}

void AnimationPlayer::exitTree() { service_.leave(*this); }

void AnimationPlayer::ready() {
  // autoplay gives way to an animation that is already playing.
  if (!autoplay.empty() && !playing_) play(autoplay);
}

}  // namespace gloam
