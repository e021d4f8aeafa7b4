#include "gloam/app/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "gloam/animation/animation_module.h"
#include "gloam/app/headless_backend.h"
#include "gloam/app/script_runner.h"
#include "gloam/audio/audio_module.h"
#include "gloam/core/files.h"
#include "gloam/model/model_module.h"
#include "gloam/navigation/navigation_module.h"
#include "gloam/physics/physics_module.h"
#include "gloam/platform/sdl_backend.h"
#include "gloam/render/render_module.h"
#include "gloam/scene/scene_types.h"
#include "gloam/ui/ui_module.h"
#include "gloam/ui/ui_service.h"

#if defined(__SANITIZE_ADDRESS__)
#define GLOAM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define GLOAM_LEAK_CHECKED 1
#endif
#endif
#ifndef GLOAM_LEAK_CHECKED
#define GLOAM_LEAK_CHECKED 0
#endif

namespace gloam {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  registerSceneTypes(classes_);
  registerPhysicsTypes(classes_);
  registerNavigationTypes(classes_);
  registerAnimationTypes(classes_);
  registerAudioTypes(classes_);
  registerRenderTypes(classes_);
  registerModelTypes(classes_);
  registerUiTypes(classes_);
  scenes_ = std::make_unique<SceneLibrary>(classes_, files::findResourceRoot());
  installModels(*scenes_);
  input_ = std::make_unique<Input>(inputMap_);
  tree_ = std::make_unique<SceneTree>(inputMap_, *input_, *scenes_);
  if (options_.seedGiven) tree_->random().seed(options_.seed);
  // Services in the order they run each tick and frame: physics, paths, animation, sound, picture, UI
  // (the UI needs the renderer's service to hand it the 2D picture).
  installPhysics(*tree_);
  installNavigation(*tree_);
  installAnimation(*tree_);
  installAudio(*tree_, options_.headless);
  installRender(*tree_);
  installUi(*tree_);
  scripts_ = std::make_unique<ScriptRunner>(*this);
  if (options_.headless)
    backend_ = std::make_unique<HeadlessBackend>();
  else
    backend_ =
        makeSdlBackend(WindowSettings{options_.windowTitle, 1280, 720, options_.fullscreen, options_.fixedFps == 0});
}

Engine::~Engine() {
  // The tree goes first: its nodes may still talk to services and the backend while leaving.
  tree_.reset();
  if (backend_) backend_->stop();
}

void Engine::setBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

bool Engine::boot(const std::vector<Autoload>& autoloads, const std::string& mainScene, std::string& error) {
  // Without the assets nothing else can start, so that fault is the one to tell.
  if (scenes_->resourceRoot().empty()) {
    error = "cannot find the assets folder next to the executable (set GLOAM_ASSETS)";
    return false;
  }
  // A module that cannot run asks to quit while installing.
  auto subsystemFailed = [&] {
    if (!tree_->quitRequested()) return false;
    const auto& lines = tree_->console().lines();
    error = lines.empty() ? "a subsystem could not start" : lines.back();
    return true;
  };
  if (subsystemFailed()) return false;
  auto mapFile = scenes_->resourceRoot() / "input_map.yaml";
  if (auto text = files::readText(mapFile)) {
    if (!inputMap_.loadYaml(*text, "input_map.yaml", error)) return false;
  }
  if (!backend_->start(*tree_, error)) return false;
  // The fonts have loaded while the window opened; the UI cannot run without them.
  if (auto* ui = tree_->service<UiService>()) ui->waitForFonts();
  if (subsystemFailed()) return false;
  if (!options_.scriptFile.empty() && !scripts_->loadFile(options_.scriptFile, error)) return false;
  for (const auto& a : autoloads) {
    const ClassInfo* cls = classes_.find(a.className);
    std::unique_ptr<Object> object = cls ? cls->create() : nullptr;
    auto* node = dynamic_cast<Node*>(object.get());
    if (!node) {
      error = "autoload '" + a.name + "': no node class '" + a.className + "'";
      return false;
    }
    object.release();
    node->setName(a.name);
    tree_->root().addChild(std::unique_ptr<Node>(node));
  }
  const std::string& start = options_.scene.empty() ? mainScene : options_.scene;
  if (start.empty()) return true;
  std::unique_ptr<Node> scene = scenes_->instance(start, error);
  if (!scene) return false;
  tree_->setCurrentScene(tree_->root().addChild(std::move(scene)));
  return true;
}

double Engine::frameDelta() {
  if (options_.fixedFps > 0) return 1.0 / options_.fixedFps;
  using Clock = std::chrono::steady_clock;
  double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  double delta = lastTime_ < 0 ? 1.0 / 60.0 : now - lastTime_;
  lastTime_ = now;
  // A stall (loading, a debugger) must not throw the game forward by seconds.
  return std::clamp(delta, 1e-4, 0.1);
}

bool Engine::step() {
  std::vector<InputEvent> events;
  bool quit = false;
  backend_->pollEvents(events, quit);
  if (quit) tree_->quit(0);
  for (auto& e : events) tree_->dispatchInput(std::move(e));
  double delta = frameDelta();
  scripts_->runDue(delta);
  if (tree_->quitRequested()) return false;
  tree_->iteration(delta);
  backend_->present(*tree_);
  if (input_->mouseMode() != appliedMouseMode_) {
    appliedMouseMode_ = input_->mouseMode();
    backend_->applyMouseMode(appliedMouseMode_);
  }
  return !tree_->quitRequested();
}

int Engine::run() {
  while (step()) {
  }
  const int code = tree_->exitCode();
#if !GLOAM_LEAK_CHECKED
  // Quitting, the operating system frees the memory and closes the window and the sound device
  // faster than a tear-down of every node and service. Files are written whole as they change,
  // so only the console's output is left to flush. Leak-checked builds tear down in full.
  std::fflush(nullptr);
  std::_Exit(code);
#endif
  return code;
}

}  // namespace gloam
