#pragma once
// Node: a named element of the scene tree. A node owns its children; everything else refers to
// nodes through NodeRef. Hooks (ready, process, physicsProcess, input) are called by the tree.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/core/class_info.h"
#include "gloam/core/object.h"
#include "gloam/scene/node_path.h"

namespace gloam {

class SceneTree;
struct InputEvent;

enum class ProcessMode { Inherit, Pausable, Always, Disabled };

class Node : public Object {
  GLOAM_CLASS(Node, Object)

 public:
  Node();
  explicit Node(std::string name);
  ~Node() override;

  const std::string& name() const { return name_; }
  /// Renaming is cheap and immediate; path lookups see the new name.
  void setName(std::string name) { name_ = std::move(name); }

  Node* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Node* child(std::size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  /// Position among the parent's children; 0 for a node without a parent.
  std::size_t indexInParent() const;

  /// Adds a child at the end (or at `index`); enters the tree if this node is inside it.
  /// Refuses (with a message, returning nullptr and leaving `child` with the caller) a node that
  /// would form a cycle.
  Node* addChild(std::unique_ptr<Node>&& child);
  Node* addChildAt(std::unique_ptr<Node>&& child, std::size_t index);
  template <class T, class... A>
  T* add(A&&... args) {
    return static_cast<T*>(addChild(std::make_unique<T>(std::forward<A>(args)...)));
  }
  /// Removes a child (leaving the tree if inside it) and hands it back to the caller.
  std::unique_ptr<Node> removeChild(Node* child);
  void moveChild(Node* child, std::size_t index);

  /// A direct child by name, or nullptr.
  Node* findChild(std::string_view name) const;
  /// Resolves a relative or absolute path; nullptr when any step is missing.
  Node* getNode(const NodePath& path) const;
  Node* getNode(std::string_view path) const;
  Node* getNode(const char* path) const { return getNode(std::string_view(path)); }
  Node* getNode(const std::string& path) const { return getNode(std::string_view(path)); }
  template <class T>
  T* getNodeAs(std::string_view path) const {
    return dynamic_cast<T*>(getNode(path));
  }
  /// First descendant (depth first, tree order) whose name matches exactly.
  Node* findDescendant(std::string_view name) const;
  /// The absolute path, e.g. "/root/Overworld/Player".
  std::string path() const;
  bool isAncestorOf(const Node* other) const;

  void addToGroup(std::string group);
  void removeFromGroup(std::string_view group);
  bool isInGroup(std::string_view group) const;
  const std::vector<std::string>& groups() const { return groups_; }

  ProcessMode processMode() const { return processMode_; }
  void setProcessMode(ProcessMode mode);
  /// Whether the node runs in the tree's current pause state (process mode, inherited upwards).
  bool canProcess() const;
  /// Whether it runs in a tree that is `paused` or not (the tree's walks know their own state).
  bool runsWhen(bool paused) const {
    return effectiveMode_ == ProcessMode::Always || (effectiveMode_ != ProcessMode::Disabled && !paused);
  }

  /// Which hooks the tree calls; components switch them on in their constructor.
  void setProcessing(bool on);
  void setPhysicsProcessing(bool on);
  void setInputProcessing(bool on) { wantsInput_ = on; }
  void setUnhandledInputProcessing(bool on) { wantsUnhandledInput_ = on; }
  bool isProcessing() const { return wantsProcess_; }
  bool isPhysicsProcessing() const { return wantsPhysicsProcess_; }
  bool isInputProcessing() const { return wantsInput_; }
  bool isUnhandledInputProcessing() const { return wantsUnhandledInput_; }
  /// Whether this node or any descendant has the hook switched on: the tree's walks skip the
  /// branches where neither is the case (most of a town never processes).
  bool processesInBranch() const { return processInBranch_ > 0; }
  bool physicsProcessesInBranch() const { return physicsInBranch_ > 0; }

  /// Whether this is a Node3D: the transform walks ask it of every ancestor, more cheaply than
  /// a dynamic_cast.
  bool is3D() const { return is3D_; }

  SceneTree* tree() const { return tree_; }
  bool isInsideTree() const { return tree_ != nullptr; }
  /// Frees the node at the end of the frame (immediately when not inside a tree).
  void queueFree();
  bool isQueuedForDeletion() const { return queuedForDeletion_; }

  /// The stored scene this node is the root of ("Scenes/popup"), empty otherwise.
  const std::string& sceneFile() const { return sceneFile_; }
  void setSceneFile(std::string resource) { sceneFile_ = std::move(resource); }

  /// Called while the node enters the tree, parents before children.
  virtual void enterTree() {}
  /// "Entering the tree" as the game means it: children before their parent, once per entry.
  virtual void ready() {}
  virtual void exitTree() {}
  /// Run when a stored scene has been built, before it is used: a component whose scene lacks a
  /// node it needs returns false with `fault` ("needs a child 'Clicked'"), and the scene is refused.
  virtual bool checkStoredScene(std::string& fault) const {
    (void)fault;
    return true;
  }
  /// Per frame, `delta` in seconds.
  virtual void process(double delta) { (void)delta; }
  /// Per physics tick (1/60 s by default).
  virtual void physicsProcess(double delta) { (void)delta; }
  virtual void input(InputEvent& event) { (void)event; }
  virtual void unhandledInput(InputEvent& event) { (void)event; }

 protected:
  /// Set by Node3D's constructors.
  void markAs3D() { is3D_ = true; }
  /// The space this node sits in has moved or changed (an ancestor moved, or the node changed
  /// parent): by default passed on to the children; Node3D drops its cached world transform.
  virtual void parentSpaceChanged();

 private:
  friend class SceneTree;
  void propagateEnter(SceneTree* tree);
  void propagateReady();
  void propagateExit();
  /// Adds to this node's and every ancestor's counts of hooked nodes in their branch.
  void countInBranch(int process, int physics);
  /// Works out effectiveMode_ again and passes a change on to the children that inherit it.
  void refreshEffectiveMode();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::string> groups_;
  std::string sceneFile_;
  SceneTree* tree_ = nullptr;
  ProcessMode processMode_ = ProcessMode::Inherit;
  // The process mode in force here: this node's own, else the nearest ancestor's that is not
  // Inherit, else Pausable. Kept up to date on every change of mode or parent, since the tree
  // asks every hooked node every tick and such changes are rare.
  ProcessMode effectiveMode_ = ProcessMode::Pausable;
  // Nodes of this branch (this one included) with the process or physics hook on.
  int processInBranch_ = 0;
  int physicsInBranch_ = 0;
  bool wantsProcess_ = false;
  bool wantsPhysicsProcess_ = false;
  bool wantsInput_ = false;
  bool wantsUnhandledInput_ = false;
  bool queuedForDeletion_ = false;
  bool is3D_ = false;
};

}  // namespace gloam
