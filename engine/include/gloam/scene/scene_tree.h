#pragma once
// SceneTree: the root, the current scene, pause, the fixed physics tick and the end-of-frame work
// (deferred calls and queued frees). One per run; owned by the engine's main loop.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "gloam/core/console.h"
#include "gloam/core/random.h"
#include "gloam/scene/node.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/signal.h"

namespace gloam {

class Camera3D;
class Input;
class InputMap;
class SceneLibrary;

/// An engine subsystem that rides on the tree's clock (physics world, audio mixer, animation,
/// renderer). Services are called in the order they were added.
class TreeService {
 public:
  virtual ~TreeService() = default;
  /// Once per physics tick, after the nodes' physics hooks.
  virtual void physicsTick(double delta) { (void)delta; }
  /// Once per frame, after the nodes' process hooks.
  virtual void frame(double delta) { (void)delta; }
  /// At the end of the frame, before queued nodes are freed.
  virtual void endOfFrame() {}
};

/// What the focused UI control does with an event; set by the UI subsystem.
class GuiInputSink {
 public:
  virtual ~GuiInputSink() = default;
  /// True when a control consumed the event.
  virtual bool guiInput(InputEvent& event) = 0;
};

class SceneTree {
 public:
  static constexpr double kDefaultPhysicsRate = 60.0;

  SceneTree(InputMap& inputMap, Input& input, SceneLibrary& scenes);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& root() { return *root_; }
  Node* currentScene() const { return currentScene_.get(); }
  /// Marks an existing node as the current scene (it must already be in the tree).
  void setCurrentScene(Node* scene) { currentScene_ = scene; }

  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  /// Advances one frame of `delta` seconds: due physics ticks, per-frame hooks, then the
  /// end-of-frame work. Input events queued before are dispatched first.
  void iteration(double delta);
  /// Dispatches an input event now: input handlers, the focused control, unhandled handlers.
  void dispatchInput(InputEvent event);
  /// Called by input handlers to stop the event from travelling further.
  void setInputHandled() { inputHandled_ = true; }
  bool inputHandled() const { return inputHandled_; }

  /// Runs `fn` at the end of the frame; skipped if `owner` (when given) has been freed.
  void callDeferred(std::function<void()> fn, const Object* owner = nullptr);
  void queueFree(Node* node);

  double physicsRate() const { return physicsRate_; }
  void setPhysicsRate(double ticksPerSecond) { physicsRate_ = ticksPerSecond; }
  bool inPhysicsTick() const { return inPhysicsTick_; }

  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t physicsTicks() const { return physicsTicks_; }
  double framesPerSecond() const { return framesPerSecond_; }
  double time() const { return time_; }  ///< game seconds since start

  /// Nodes of a group in tree order.
  std::vector<Node*> nodesInGroup(std::string_view group);
  /// Calls a method by name on every node of a group.
  void callGroup(std::string_view group, std::string_view method);

  InputMap& inputMap() { return inputMap_; }
  Input& input() { return input_; }
  SceneLibrary& scenes() { return scenes_; }
  Console& console() { return console_; }
  Random& random() { return random_; }

  /// The first service that is a T, or nullptr. Nodes ask every tick, so each type's answer is
  /// remembered until a service is added or goes.
  template <class T>
  T* service() const {
    const std::type_info& info = typeid(T);
    // The same type_info object first: comparing types by name costs a string compare per miss.
    for (const auto& known : serviceAnswers_)
      if (known.info == &info) return static_cast<T*>(known.service);
    const std::type_index type(info);
    for (const auto& known : serviceAnswers_)
      if (known.type == type) return static_cast<T*>(known.service);
    T* found = nullptr;
    for (const auto& s : services_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    serviceAnswers_.push_back({type, &info, found});
    return found;
  }
  template <class T>
  T* addService(std::unique_ptr<T> service) {
    T* raw = service.get();
    serviceAnswers_.clear();
    services_.push_back(std::move(service));
    return raw;
  }
  void setGuiInputSink(GuiInputSink* sink) { guiSink_ = sink; }

  /// The camera that draws the 3D view and hears positional sound; nullptr when none.
  Camera3D* currentCamera() const { return currentCamera_.get(); }
  void setCurrentCamera(Camera3D* camera);

  /// Emitted at the end of every frame, after deferred calls and frees.
  Signal<> frameEnded;
  /// Asks the main loop to stop after this frame with an exit code.
  void quit(int code = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  void physicsTick(double delta);
  void processFrame(double delta);
  void endOfFrame();
  void updateFrameRate(double delta);

  InputMap& inputMap_;
  Input& input_;
  SceneLibrary& scenes_;
  Console console_;
  Random random_;
  std::unique_ptr<Node> root_;
  NodeRef<Node> currentScene_;
  NodeRef<Camera3D> currentCamera_;
  std::vector<std::unique_ptr<TreeService>> services_;
  struct ServiceAnswer {
    std::type_index type;
    const std::type_info* info;
    void* service;  // the T* that service<T>() found, or nullptr
  };
  mutable std::vector<ServiceAnswer> serviceAnswers_;
  GuiInputSink* guiSink_ = nullptr;

  struct Deferred {
    std::function<void()> fn;
    ObjectHandle owner;
    bool owned;
  };
  std::vector<Deferred> deferred_;
  std::vector<NodeRef<Node>> freeQueue_;

  double physicsRate_ = kDefaultPhysicsRate;
  double accumulator_ = 0.0;
  double time_ = 0.0;
  double fpsWindow_ = 0.0;
  std::uint64_t fpsFrames_ = 0;
  double framesPerSecond_ = 0.0;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t physicsTicks_ = 0;
  bool paused_ = false;
  bool inPhysicsTick_ = false;
  bool inputHandled_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace gloam
