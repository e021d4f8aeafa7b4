/*
 * Maintains the node hierarchy, in which each parent owns its children and parent_ and tree_ are
 * plain back pointers. Adding a child links it, settles its effective process mode, adds its
 * processing counts to the ancestors and, inside a tree, runs enterTree and then ready over the
 * branch. Removal runs exitTree first and then undoes the rest. Code that changes parent_ must
 * keep effectiveMode_ and the branch counts in step with it. Name and path lookups only read these
 * links.
 */
#include "gloam/scene/node.h"

#include <algorithm>

#include "gloam/core/enum_names.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

namespace {
// Scene files and scripts name process modes by word.
constexpr EnumName<ProcessMode> kProcessModes[] = {{"inherit", ProcessMode::Inherit},
                                                   {"pausable", ProcessMode::Pausable},
                                                   {"always", ProcessMode::Always},
                                                   {"disabled", ProcessMode::Disabled}};

Variant processModeName(const Node& node) {
  return std::string(enumToText<ProcessMode>(node.processMode(), kProcessModes));
}

// A value that is not a string, or an unknown word, returns false and leaves the mode as it was.
bool setProcessModeByName(Node& node, const Variant& name) {
  ProcessMode mode{};
  if (name.type() != Variant::Type::String ||
      !enumFromText<ProcessMode>(std::string_view(name.asString()), mode, kProcessModes))
    return false;
  node.setProcessMode(mode);
  return true;
}
}  // namespace

const ClassInfo& Node::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<Node>("Node", &Object::staticClassInfo())
          .property("name", &Node::name, &Node::setName)
          .rawProperty("processMode", Variant::Type::String, processModeName, setProcessModeByName)
          .method("queueFree", &Node::queueFree)
          .build();
  return info;
}

Node::Node() = default;
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first, deepest first, so that their handles die before their parent's.
  while (!children_.empty()) children_.pop_back();
}

// A node without a parent also gets 0, so the result alone does not tell a root from a first
// child.
std::size_t Node::indexInParent() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

Node* Node::addChild(std::unique_ptr<Node>&& child) { return addChildAt(std::move(child), children_.size()); }

namespace {
void reportMisuse(const Node& where, const std::string& message) {
  if (SceneTree* tree = where.tree())
    tree->console().line(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}
}  // namespace

// On refusal the caller's unique_ptr is not moved from, so the caller still owns the child. An
// index past the end appends.
Node* Node::addChildAt(std::unique_ptr<Node>&& child, std::size_t index) {
  if (!child) return nullptr;
  // Accepting such a child would close a loop of owners, and the upward walks along parent_ would
  // never end.
  if (child.get() == this || child->isAncestorOf(this)) {
    reportMisuse(*this, "cannot add node '" + child->name() + "' to itself or to its own descendant");
    return nullptr;
  }
  Node* raw = child.get();
  raw->parent_ = this;
  // Needs parent_ set already, because an inheriting child takes its mode from there.
  raw->refreshEffectiveMode();
  countInBranch(raw->processInBranch_, raw->physicsInBranch_);
  raw->parentSpaceChanged();
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  if (tree_) {
    // The whole branch enters before any of it is told it is ready, so ready() can rely on nodes
    // elsewhere in the branch having their tree.
    raw->propagateEnter(tree_);
    raw->propagateReady();
  }
  return raw;
}

std::unique_ptr<Node> Node::removeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) {
    reportMisuse(*this, "cannot remove a node that is not a child of '" + name_ + "'");
    return nullptr;
  }
  // Runs while the child is still linked, so exitTree() can still reach its parent and the tree.
  if (tree_) child->propagateExit();
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->refreshEffectiveMode();
  // The removed branch keeps its own counts; only this node and its ancestors subtract them. A
  // branch with three processing nodes lowers each of them by 3.
  countInBranch(-owned->processInBranch_, -owned->physicsInBranch_);
  owned->parentSpaceChanged();
  return owned;
}

// The index applies after the child is taken out: moving A to 1 in A, B, C gives B, A, C. The node
// stays in the tree, so no enter or exit calls run.
void Node::moveChild(Node* child, std::size_t index) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Node* Node::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getNode(const NodePath& path) const {
  const Node* at = this;
  if (path.isAbsolute()) {
    while (at->parent_) at = at->parent_;
    const auto& names = path.names();
    // An absolute path begins with the root's own name, so that name is checked and the walk
    // starts at the second.
    if (names.empty() || names.front() != at->name_) return nullptr;
    for (std::size_t i = 1; at && i < names.size(); ++i) at = names[i] == ".." ? at->parent_ : at->findChild(names[i]);
    return const_cast<Node*>(at);
  }
  for (const auto& name : path.names()) {
    at = name == ".." ? at->parent_ : at->findChild(name);
    if (!at) return nullptr;
  }
  return const_cast<Node*>(at);
}

// An empty path gives this node, and empty parts and "." are skipped, so "a//b" equals "a/b".
// Climbing above the root gives null.
Node* Node::getNode(std::string_view path) const {
  // Walks the text directly: lookups happen every frame in game code and should not allocate.
  const Node* at = this;
  if (!path.empty() && path.front() == '/') {
    while (at->parent_) at = at->parent_;
    path.remove_prefix(1);
    std::size_t slash = path.find('/');
    if (path.substr(0, slash) != at->name_) return nullptr;
    // For "/Main/Player" the root must be called Main, and "Player" is left for the loop below.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..")
      at = at->parent_;
    else if (!part.empty() && part != ".")
      at = at->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
Node* Node::findDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

std::string Node::path() const {
  if (!parent_) return "/" + name_;
  return parent_->path() + "/" + name_;
}

// A node does not count as its own ancestor, and null gives false.
bool Node::isAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void Node::addToGroup(std::string group) {
  if (!isInGroup(group)) groups_.push_back(std::move(group));
}

void Node::removeFromGroup(std::string_view group) {
  std::erase_if(groups_, [&](const std::string& g) { return g == group; });
}

bool Node::isInGroup(std::string_view group) const {
  return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::setProcessing(bool on) {
  // Only a real change is counted; setting the same value twice would otherwise skew the totals of
  // every ancestor.
  if (on != wantsProcess_) countInBranch(on ? 1 : -1, 0);
  wantsProcess_ = on;
}

void Node::setPhysicsProcessing(bool on) {
  if (on != wantsPhysicsProcess_) countInBranch(0, on ? 1 : -1);
  wantsPhysicsProcess_ = on;
}

void Node::parentSpaceChanged() {
  for (const auto& c : children_) c->parentSpaceChanged();
}

// Each node's totals cover itself and everything below it, so a change has to travel up to the
// root.
void Node::countInBranch(int process, int physics) {
  if (process == 0 && physics == 0) return;
  for (Node* n = this; n; n = n->parent_) {
    n->processInBranch_ += process;
    n->physicsInBranch_ += physics;
  }
}

void Node::setProcessMode(ProcessMode mode) {
  processMode_ = mode;
  refreshEffectiveMode();
}

// A root set to inherit counts as pausable. When a parent turns to always, an inheriting child
// follows, while a disabled child stops the walk because its mode does not depend on the parent.
void Node::refreshEffectiveMode() {
  const ProcessMode inherited = parent_ ? parent_->effectiveMode_ : ProcessMode::Pausable;
  const ProcessMode mode = processMode_ == ProcessMode::Inherit ? inherited : processMode_;
  // The branch below always agrees with this node, so it is right already when this is.
  if (mode == effectiveMode_) return;
  effectiveMode_ = mode;
  for (const auto& c : children_)
    if (c->processMode_ == ProcessMode::Inherit) c->refreshEffectiveMode();
}

// Outside a tree the node is judged as if nothing were paused.
bool Node::canProcess() const { return runsWhen(tree_ && tree_->paused()); }

// A repeated call does nothing. In the parent-only case this object is destroyed before the
// function returns, so no member may be touched after that call.
void Node::queueFree() {
  if (queuedForDeletion_) return;
  queuedForDeletion_ = true;
  if (tree_) {
    tree_->queueFree(this);
  } else if (parent_) {
    parent_->removeChild(this);  // the returned owner frees it
  }
  // A node with neither tree nor parent is owned by whoever holds its unique_ptr.
}

// Parents enter before their children, and tree_ is set first so that enterTree() can use it.
void Node::propagateEnter(SceneTree* tree) {
  tree_ = tree;
  enterTree();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateEnter(tree);
}

// Children come first, so a parent's ready() finds them prepared. The check on tree_ passes over a
// node that has left the tree meanwhile.
void Node::propagateReady() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateReady();
  if (tree_) ready();
}

// Goes in the reverse order of entering, and clears tree_ last because exitTree() may still need
// it, as the camera's does.
void Node::propagateExit() {
  for (std::size_t i = children_.size(); i-- > 0;) children_[i]->propagateExit();
  exitTree();
  tree_ = nullptr;
}

}  // namespace gloam
