#include "gloam/scene/scene_tree.h"

#include "gloam/input/input.h"
#include "gloam/input/input_event.h"
#include "gloam/scene/camera3d.h"

namespace gloam {

SceneTree::SceneTree(InputMap& inputMap, Input& input, SceneLibrary& scenes)
    : inputMap_(inputMap), input_(input), scenes_(scenes), root_(std::make_unique<Node>("root")) {
  root_->propagateEnter(this);
  root_->propagateReady();
}

SceneTree::~SceneTree() {
  // Nodes leave the tree while the services they use still exist.
  root_->propagateExit();
  root_.reset();
  // Later services lean on earlier ones (the UI hands its picture to the renderer): close them
  // in reverse order.
  // A closing service that asks for another must not be given one already gone.
  while (!services_.empty()) {
    serviceAnswers_.clear();
    services_.pop_back();
  }
  serviceAnswers_.clear();
}

void SceneTree::setCurrentCamera(Camera3D* camera) { currentCamera_ = camera; }

void SceneTree::iteration(double delta) {
  input_.beginFrame(framesDrawn_);
  accumulator_ += delta;
  const double tick = 1.0 / physicsRate_;
  // At most a few ticks per frame: a long stall slows the game rather than freezing it.
  int budget = 8;
  while (accumulator_ + 1e-9 >= tick && budget-- > 0) {
    accumulator_ -= tick;
    physicsTick(tick);
  }
  if (budget < 0) accumulator_ = 0.0;
  processFrame(delta);
  endOfFrame();
  time_ += delta;
  ++framesDrawn_;
  // Input that arrives between frames belongs to the frame about to start.
  input_.beginFrame(framesDrawn_);
  updateFrameRate(delta);
}

namespace {

template <class Visit>
void walk(Node& node, const Visit& visit) {
  visit(node);
  // Index loop: hooks may add children; removals only happen at the end of the frame.
  for (std::size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), visit);
}

// The same walk over only the branches that hold a node with the hook on. The counts are read as
// the walk reaches each child, so nodes that hooks add or switch on are met as in the full walk.
template <bool (Node::*InBranch)() const, class Visit>
void walkHooked(Node& node, const Visit& visit) {
  visit(node);
  for (std::size_t i = 0; i < node.childCount(); ++i)
    if (Node& child = *node.child(i); (child.*InBranch)()) walkHooked<InBranch>(child, visit);
}

}  // namespace

void SceneTree::physicsTick(double delta) {
  inPhysicsTick_ = true;
  input_.beginPhysicsTick(physicsTicks_);
  walkHooked<&Node::physicsProcessesInBranch>(*root_, [this, delta](Node& n) {
    if (n.isPhysicsProcessing() && !n.isQueuedForDeletion() && n.runsWhen(paused_)) n.physicsProcess(delta);
  });
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->physicsTick(delta);
  input_.endPhysicsTick();
  ++physicsTicks_;
  inPhysicsTick_ = false;
}

void SceneTree::processFrame(double delta) {
  walkHooked<&Node::processesInBranch>(*root_, [this, delta](Node& n) {
    if (n.isProcessing() && !n.isQueuedForDeletion() && n.runsWhen(paused_)) n.process(delta);
  });
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->frame(delta);
}

void SceneTree::endOfFrame() {
  for (auto& s : services_) s->endOfFrame();
  // Deferred calls may queue more calls and frees; run until both queues settle.
  for (int round = 0; round < 16 && (!deferred_.empty() || !freeQueue_.empty()); ++round) {
    std::vector<Deferred> calls;
    calls.swap(deferred_);
    for (auto& call : calls)
      if (!call.owned || call.owner) call.fn();
    std::vector<NodeRef<Node>> frees;
    frees.swap(freeQueue_);
    for (auto& ref : frees) {
      Node* node = ref.get();
      if (!node) continue;
      if (Node* parent = node->parent()) parent->removeChild(node);  // dropped here
    }
  }
  frameEnded.emit();
}

void SceneTree::updateFrameRate(double delta) {
  fpsWindow_ += delta;
  ++fpsFrames_;
  if (fpsWindow_ >= 0.5) {
    framesPerSecond_ = static_cast<double>(fpsFrames_) / fpsWindow_;
    fpsWindow_ = 0.0;
    fpsFrames_ = 0;
  }
}

void SceneTree::dispatchInput(InputEvent event) {
  input_.parseEvent(event);
  inputHandled_ = false;
  std::vector<NodeRef<Node>> handlers;
  walk(*root_, [&](Node& n) {
    if (n.isInputProcessing() || n.isUnhandledInputProcessing()) handlers.emplace_back(&n);
  });
  for (auto& ref : handlers) {
    if (inputHandled_) return;
    Node* n = ref.get();
    if (n && n->isInputProcessing() && n->isInsideTree() && n->canProcess()) n->input(event);
  }
  if (inputHandled_) return;
  if (guiSink_ && guiSink_->guiInput(event)) return;
  for (auto& ref : handlers) {
    if (inputHandled_) return;
    Node* n = ref.get();
    if (n && n->isUnhandledInputProcessing() && n->isInsideTree() && n->canProcess()) n->unhandledInput(event);
  }
}

void SceneTree::callDeferred(std::function<void()> fn, const Object* owner) {
  deferred_.push_back({std::move(fn), ObjectHandle(owner), owner != nullptr});
}

void SceneTree::queueFree(Node* node) {
  if (node == root_.get()) {
    console_.line("cannot free the root node");
    return;
  }
  freeQueue_.emplace_back(node);
}

std::vector<Node*> SceneTree::nodesInGroup(std::string_view group) {
  std::vector<Node*> out;
  walk(*root_, [&](Node& n) {
    if (n.isInGroup(group)) out.push_back(&n);
  });
  return out;
}

void SceneTree::callGroup(std::string_view group, std::string_view method) {
  for (Node* n : nodesInGroup(group)) {
    Variant ignored;
    callMethod(*n, method, {}, ignored);
  }
}

void SceneTree::quit(int code) {
  if (!quitRequested_) exitCode_ = code;
  quitRequested_ = true;
}

}  // namespace gloam
