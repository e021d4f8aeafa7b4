/*
 * Drives an AnimationPlayer's library as a state machine with cross-fades, and layers one-shot
 * animations on top. While active it takes the player over, which then stops advancing itself.
 * mix_ holds the states being blended: the last is the current one, those before it are fading
 * out, and the weights add up to about 1. Each advance shifts the weights, moves the heads, writes
 * one pose and only then calls the method keys it gathered. The index lists made by bind run
 * parallel to the states and one-shots.
 */
#include "gloam/animation/animation_tree.h"

#include <algorithm>

#include "animation_service.h"
#include "gloam/animation/animation_player.h"
#include "gloam/scene/scene_tree.h"
#include "pose_mixer.h"
#include "tree_layout.h"

namespace gloam {

namespace {
constexpr std::size_t kMaxFadingStates = 4;
constexpr double kNegligibleWeight = 1e-6;
constexpr std::string_view kParameterPrefix = "parameters/";
}  // namespace

// One state in the blend. The defaults describe a state shown alone, at full weight from time 0; a
// cross-fade starts it at weight 0 instead.
struct AnimationTree::StatePlay {
  std::size_t state = 0;
  double time = 0.0;
  double direction = 1.0;
  double weight = 1.0;
  bool fresh = true;
};

// Progress of one one-shot, at the same index as its setup in oneShotSetups_. Its weight is not
// stored but worked out from the time in oneShotWeight.
struct AnimationTree::OneShotPlay {
  bool active = false;
  bool fresh = false;
  double time = 0.0;
};

// Time that a head ran through in this step, whose keys are still to be called. The animation is
// given by its index in the mixer, not by state.
struct AnimationTree::PendingKeys {
  std::size_t animation;
  anim::Stretch stretch;
};

const ClassInfo& AnimationTree::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<AnimationTree>("AnimationTree", &Node::staticClassInfo())
                                    .field("animPlayer", &AnimationTree::animPlayer)
                                    .field("processInPhysics", &AnimationTree::processInPhysics)
                                    .property("active", &AnimationTree::active, &AnimationTree::setActive)
                                    .rawProperty(
                                        "stateMachine", Variant::Type::Map,
                                        [](const AnimationTree& t) { return anim::writeStateMachine(t.machine_); },
                                        [](AnimationTree& t, const Variant& v) {
                                          StateMachineSetup setup;
                                          std::string error;
                                          if (anim::readStateMachine(v, setup, error))
                                            return t.setStateMachine(std::move(setup), error);
                                          t.report(error);
                                          return false;
                                        })
                                    .rawProperty(
                                        "oneShots", Variant::Type::List,
                                        [](const AnimationTree& t) { return anim::writeOneShots(t.oneShotSetups_); },
                                        [](AnimationTree& t, const Variant& v) {
                                          std::vector<OneShotSetup> list;
                                          std::string error;
                                          if (anim::readOneShots(v, list, error))
                                            return t.setOneShots(std::move(list), error);
                                          t.report(error);
                                          return false;
                                        })
                                    .checkedBy("stateMachine", &anim::readStateMachine)
                                    .checkedBy("oneShots", &anim::readOneShots)
                                    .rawProperty(
                                        "currentState", Variant::Type::String,
                                        [](const AnimationTree& t) { return Variant(t.currentState(t.machine_.name)); },
                                        [](AnimationTree& t, const Variant& v) {
                                          // The state machine has to be set before this property,
                                          // as an unknown state name is refused.
                                          if (v.type() != Variant::Type::String || t.stateIndex(v.asString()) < 0)
                                            return false;
                                          t.requestCurrentState(v.asString());
                                          return true;
                                        })
                                    .readOnly("activeOneShots",
                                              [](const AnimationTree& t) {
                                                std::vector<std::string> names;
                                                for (const auto& o : t.oneShotSetups_)
                                                  if (t.isOneShotActive(o.name)) names.push_back(o.name);
                                                return names;
                                              })
                                    .method("requestTransition", &AnimationTree::requestTransition)
                                    .method("currentState", &AnimationTree::currentState)
                                    .method("fireOneShot", &AnimationTree::fireOneShot)
                                    .method("abortOneShot", &AnimationTree::abortOneShot)
                                    .method("isOneShotActive", &AnimationTree::isOneShotActive)
                                    .method("setParameter", &AnimationTree::setParameter)
                                    .method("getParameter", &AnimationTree::getParameter)
                                    .method("stateWeight", &AnimationTree::stateWeight)
                                    .method("oneShotWeight", &AnimationTree::oneShotWeight)
                                    .build();
  return info;
}

AnimationTree::AnimationTree() = default;
AnimationTree::~AnimationTree() = default;

void AnimationTree::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  ++generation_;
  // Turning off hands the player back, so it advances itself again. Turning on outside the scene
  // tree only sets the flag, and ready takes the player later.
  if (!on)
    releasePlayer();
  else if (isInsideTree())
    acquirePlayer();
}

bool AnimationTree::setStateMachine(StateMachineSetup setup, std::string& error) {
  if (!anim::checkStateMachine(setup, error)) return false;
  machine_ = std::move(setup);
  // stateAnimations_ is indexed by state and no longer fits the new machine; resetting the version
  // asks ensureBound to bind again.
  boundVersion_ = 0;
  resetToStart();
  return true;
}

bool AnimationTree::setOneShots(std::vector<OneShotSetup> oneShots, std::string& error) {
  if (!anim::checkOneShots(oneShots, error)) return false;
  oneShotSetups_ = std::move(oneShots);
  // One inactive record for each setup: one-shots running until now are dropped, even those whose
  // names are in the new list.
  oneShotPlays_.assign(oneShotSetups_.size(), OneShotPlay{});
  boundVersion_ = 0;
  return true;
}

void AnimationTree::resetToStart() {
  mix_.clear();
  if (machine_.states.empty()) return;
  int start = machine_.start.empty() ? 0 : stateIndex(machine_.start);
  // No start name, or one that is not found, gives the first state; max turns the -1 of a failed
  // search into 0.
  mix_.push_back(StatePlay{static_cast<std::size_t>(std::max(start, 0))});
}

int AnimationTree::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < machine_.states.size(); ++i)
    if (machine_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationTree::oneShotIndex(const std::string& name) const {
  for (std::size_t i = 0; i < oneShotSetups_.size(); ++i)
    if (oneShotSetups_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimationTree::requestTransition(const std::string& selector, const std::string& state) {
  if (selector != machine_.name) return report("no selector '" + selector + "'");
  const int index = stateIndex(state);
  if (index < 0) return report("selector '" + selector + "' has no state '" + state + "'");
  const auto next = static_cast<std::size_t>(index);
  // Asking for the current state again does not restart it. A state that is only fading out is not
  // the current one, so it gets a second entry from time 0.
  if (!mix_.empty() && mix_.back().state == next) return;
  ++generation_;
  // With the tree inactive or no fade time there is no fade to run, so the new state replaces the
  // whole blend at weight 1.
  if (!active_ || machine_.crossFade <= 0.0 || mix_.empty()) {
    mix_.assign(1, StatePlay{next});
    return;
  }
  if (mix_.size() >= kMaxFadingStates) {
    // Requests faster than the fade: the faintest state goes and the strongest takes its weight.
    auto faintest = std::min_element(mix_.begin(), mix_.end(), [](auto& a, auto& b) { return a.weight < b.weight; });
    // With weights 0.5, 0.3, 0.15 and 0.05 the last is dropped and the first becomes 0.55, so the
    // sum stays 1.
    const double gone = faintest->weight;
    mix_.erase(faintest);
    std::max_element(mix_.begin(), mix_.end(), [](auto& a, auto& b) { return a.weight < b.weight; })->weight += gone;
  }
  mix_.push_back(StatePlay{next, 0.0, 1.0, 0.0, true});
}

std::string AnimationTree::currentState(const std::string& selector) const {
  if (selector != machine_.name || mix_.empty()) return "";
  return machine_.states[mix_.back().state].name;
}

void AnimationTree::fireOneShot(const std::string& name) {
  const int index = oneShotIndex(name);
  if (index < 0) return report("no one-shot '" + name + "'");
  // A one-shot already running starts again from time 0, fade-in included.
  oneShotPlays_[static_cast<std::size_t>(index)] = OneShotPlay{true, true, 0.0};
  ++generation_;
}

void AnimationTree::abortOneShot(const std::string& name) {
  const int index = oneShotIndex(name);
  if (index < 0) return report("no one-shot '" + name + "'");
  // Ends it without the fade-out: writePose skips an inactive one-shot.
  oneShotPlays_[static_cast<std::size_t>(index)].active = false;
  ++generation_;
}

bool AnimationTree::isOneShotActive(const std::string& name) const {
  const int index = oneShotIndex(name);
  return index >= 0 && oneShotPlays_[static_cast<std::size_t>(index)].active;
}

bool AnimationTree::setParameter(const std::string& path, const Variant& value) {
  std::string_view p = path;
  if (p.starts_with(kParameterPrefix)) p.remove_prefix(kParameterPrefix.size());
  // The split is at the last slash, so a node name may itself contain slashes. With or without the
  // prefix, "locomotion/transition_request" gives the node "locomotion" and the request
  // "transition_request".
  const auto slash = p.rfind('/');
  if (slash == std::string_view::npos || value.type() != Variant::Type::String) return false;
  const std::string node(p.substr(0, slash));
  const std::string_view what = p.substr(slash + 1);
  const std::string& text = value.asString();
  // Names are checked here so that a wrong one returns false, without the console message the
  // direct calls give.
  if (what == "transition_request" && node == machine_.name && stateIndex(text) >= 0) {
    requestTransition(node, text);
    return true;
  }
  if (what == "request" && oneShotIndex(node) >= 0 && (text == "fire" || text == "abort")) {
    if (text == "fire")
      fireOneShot(node);
    else
      abortOneShot(node);
    return true;
  }
  return false;
}

Variant AnimationTree::getParameter(const std::string& path) const {
  std::string_view p = path;
  if (p.starts_with(kParameterPrefix)) p.remove_prefix(kParameterPrefix.size());
  const auto slash = p.rfind('/');
  if (slash == std::string_view::npos) return Variant();
  const std::string node(p.substr(0, slash));
  const std::string_view what = p.substr(slash + 1);
  // These two can only be read, while the requests setParameter takes can only be written; other
  // paths give a default Variant.
  if (what == "current_state" && node == machine_.name) return currentState(node);
  if (what == "active" && oneShotIndex(node) >= 0) return isOneShotActive(node);
  return Variant();
}

double AnimationTree::stateWeight(const std::string& state) const {
  // Summed, because the same state may be in the blend both fading out and as the current one.
  double weight = 0.0;
  for (const auto& e : mix_)
    if (machine_.states[e.state].name == state) weight += e.weight;
  return weight;
}

double AnimationTree::oneShotWeight(const std::string& name) const {
  const int index = oneShotIndex(name);
  if (index < 0 || !oneShotPlays_[static_cast<std::size_t>(index)].active) return 0.0;
  const OneShotSetup& setup = oneShotSetups_[static_cast<std::size_t>(index)];
  const double t = oneShotPlays_[static_cast<std::size_t>(index)].time;
  const AnimationPlayer* player = player_.get();
  const Animation* a = player ? player->findAnimation(setup.animation) : nullptr;
  const double length = a ? a->length : 0.0;
  // The lower of the two ramps wins. With length 1, fadeIn 0.2 and fadeOut 0.4, time 0.1 gives
  // min(0.5, 2.25) = 0.5 and time 0.9 gives min(4.5, 0.25) = 0.25.
  double w = setup.fadeIn > 0.0 ? t / setup.fadeIn : 1.0;
  if (setup.fadeOut > 0.0) w = std::min(w, (length - t) / setup.fadeOut);
  return std::clamp(w, 0.0, 1.0);
}

bool AnimationTree::acquirePlayer() {
  if (player_) return true;
  auto* player = dynamic_cast<AnimationPlayer*>(getNode(animPlayer));
  if (!player) {
    report("no AnimationPlayer at '" + animPlayer + "'");
    return false;
  }
  player_ = player;
  // From here the player's own advance returns early, so the two do not both write to the nodes.
  player->drivenByTree_ = true;
  boundVersion_ = 0;
  return true;
}

void AnimationTree::releasePlayer() {
  if (AnimationPlayer* player = player_.get()) player->drivenByTree_ = false;
  player_.reset();
  mixer_.reset();
}

bool AnimationTree::ensureBound() {
  if (!player_ && !acquirePlayer()) return false;
  AnimationPlayer* player = player_.get();
  if (!player) return false;
  // The mixer is built from animations in the player's library, so it is built again when the
  // version there has changed.
  if (!mixer_ || boundVersion_ != player->libraryVersion()) bind(*player);
  return true;
}

void AnimationTree::bind(AnimationPlayer& player) {
  auto mixer = std::make_unique<anim::PoseMixer>();
  Node* root = player.rootTarget();
  const Animation* reset = player.findAnimation("RESET");
  std::vector<std::string> problems;
  stateAnimations_.clear();
  oneShotAnimations_.clear();
  auto addAnimation = [&](const std::string& owner, const std::string& name, std::vector<int>& out) {
    const Animation* a = player.findAnimation(name);
    if (!a) problems.push_back(owner + ": the player has no animation '" + name + "'");
    // The -1 keeps the list parallel to the setups when an animation is missing; the loops that
    // use it skip such entries.
    out.push_back(a ? static_cast<int>(mixer->add(*a, root, reset, problems)) : -1);
  };
  for (const auto& s : machine_.states) addAnimation("state '" + s.name + "'", s.animation, stateAnimations_);
  for (const auto& o : oneShotSetups_) addAnimation("one-shot '" + o.name + "'", o.animation, oneShotAnimations_);
  for (const auto& p : problems) report(p);
  retiredMixer_ = std::move(mixer_);  // a key's call may bind again while the old mixer is in use
  mixer_ = std::move(mixer);
  boundVersion_ = player.libraryVersion();
}

void AnimationTree::advance(double delta) {
  retiredMixer_.reset();
  if (!active_ || !ensureBound()) return;
  // Keys are gathered and not called on the spot, because a called method may request a transition
  // and so change mix_ while it is being walked.
  std::vector<PendingKeys> keys;
  advanceStates(delta, keys);
  advanceOneShots(delta, keys);
  writePose();
  callKeys(keys);
}

void AnimationTree::shiftWeights(double delta) {
  if (mix_.size() < 2) return;
  StatePlay& current = mix_.back();
  const double before = current.weight;
  current.weight = machine_.crossFade > 0.0 ? std::min(1.0, before + delta / machine_.crossFade) : 1.0;
  // Scales the other weights so that the sum stays 1. With a crossFade of 0.4 s and a delta of 0.1
  // s, a current weight of 0.25 becomes 0.5, the scale is 0.5 / 0.75, and a fading 0.75 becomes
  // 0.5.
  const double scale = before < 1.0 ? (1.0 - current.weight) / (1.0 - before) : 0.0;
  for (std::size_t i = 0; i + 1 < mix_.size(); ++i) mix_[i].weight *= scale;
  // The current state is taken out during the sweep, as its own weight may still be near 0 when a
  // fade begins. It has to go back at the end, which is what marks it as current.
  StatePlay last = mix_.back();
  mix_.pop_back();
  std::erase_if(mix_, [](const StatePlay& e) { return e.weight < kNegligibleWeight; });
  mix_.push_back(last);
  if (mix_.size() == 1) mix_.back().weight = 1.0;
}

void AnimationTree::advanceStates(double delta, std::vector<PendingKeys>& keys) {
  shiftWeights(delta);
  std::vector<anim::Stretch> stretches;
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    StatePlay& e = mix_[i];
    const int index = stateAnimations_[e.state];
    if (index < 0) continue;
    const Animation& a = *mixer_->bound(static_cast<std::size_t>(index)).animation;
    // States fading out keep moving as well. delta is used as it is, without the player's
    // speedScale.
    const anim::HeadMove move = anim::moveHead(e.time, delta, e.direction, a.length, a.loop, e.fresh, stretches);
    e.time = move.position;
    e.direction = move.direction;
    e.fresh = false;
    if (i + 1 == mix_.size())  // only the current state's keys call
      for (const auto& s : stretches) keys.push_back({static_cast<std::size_t>(index), s});
  }
}

void AnimationTree::advanceOneShots(double delta, std::vector<PendingKeys>& keys) {
  std::vector<anim::Stretch> stretches;
  for (std::size_t i = 0; i < oneShotPlays_.size(); ++i) {
    OneShotPlay& play = oneShotPlays_[i];
    const int index = oneShotAnimations_[i];
    if (!play.active || index < 0) continue;
    const Animation& a = *mixer_->bound(static_cast<std::size_t>(index)).animation;
    // LoopMode::None is passed whatever the animation's own loop mode is, so that a one-shot can
    // end.
    const anim::HeadMove move = anim::moveHead(play.time, delta, 1.0, a.length, LoopMode::None, play.fresh, stretches);
    play.time = move.position;
    play.fresh = false;
    // A one-shot that ends adds nothing to this step's pose, but the keys it crossed on the way
    // are still gathered and called.
    if (move.ended) play.active = false;
    for (const auto& s : stretches) keys.push_back({static_cast<std::size_t>(index), s});
  }
}

void AnimationTree::writePose() {
  mixer_->begin();
  for (const auto& e : mix_)
    if (const int index = stateAnimations_[e.state]; index >= 0)
      mixer_->addBase(static_cast<std::size_t>(index), e.time, e.weight);
  // The states are resolved into one base first; the one-shots then go over it in list order, each
  // with its fade weight at the time just reached.
  mixer_->resolveBase();
  for (std::size_t i = 0; i < oneShotPlays_.size(); ++i)
    if (oneShotPlays_[i].active && oneShotAnimations_[i] >= 0)
      mixer_->addLayer(static_cast<std::size_t>(oneShotAnimations_[i]), oneShotPlays_[i].time,
                       oneShotWeight(oneShotSetups_[i].name));
  mixer_->write();
}

void AnimationTree::callKeys(const std::vector<PendingKeys>& keys) {
  // A call that starts a transition, or fires or aborts a one-shot, changes generation_, and the
  // keys left in this step are then dropped.
  const std::uint64_t generation = generation_;
  anim::PoseMixer* mixer = mixer_.get();
  auto unchanged = [&] { return generation_ == generation; };
  auto fault = [&](const std::string& message) { report(message); };
  for (const auto& k : keys) {
    anim::callCrossedKeys(mixer->bound(k.animation), k.stretch, unchanged, fault);
    if (!unchanged()) return;
  }
}

void AnimationTree::report(const std::string& message) const {
  if (tree()) tree()->console().line("AnimationTree " + path() + ": " + message);
}

void AnimationTree::enterTree() {
  if (!service_.join(*this)) report("the animation service is not installed, so the state machine will not advance");
}

void AnimationTree::ready() {
  // If the lookup fails here, ensureBound tries again on a later advance.
  if (active_) acquirePlayer();
}

void AnimationTree::exitTree() {
  // Lets the player run by itself while this node is out of the tree; a later advance takes it
  // over again.
  releasePlayer();
  service_.leave(*this);
}

}  // namespace gloam
