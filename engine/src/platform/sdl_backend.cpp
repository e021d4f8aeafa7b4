/*
 * Connects the engine to SDL: it opens the window, turns SDL events into input events, presents
 * frames and sets the mouse mode. start brings up SDL, the window, the renderer and the input in
 * that order, and stop undoes it, guided by flags that record which SDL parts really started. The
 * window and the frame limiter are shared with the display service that start adds to the tree.
 * Until a renderer exists, present does nothing and screenshot reports an error.
 */
#include "gloam/platform/sdl_backend.h"

#include <SDL.h>

#include "frame_limiter.h"
#include "gloam/render/render_module.h"
#include "gloam/render/render_service.h"
#include "gloam/render/renderer.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "sdl_display.h"
#include "sdl_input.h"
#include "sdl_window.h"

namespace gloam {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Game pads start after the first frame is shown: looking for them holds up the start-up by
// several milliseconds, and pads already plugged in are announced by events all the same.
constexpr Uint32 kPads = SDL_INIT_GAMECONTROLLER;

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(WindowSettings settings) : settings_(std::move(settings)) {}
  ~SdlBackend() override { stop(); }

  const char* name() const override { return "sdl"; }
  bool start(SceneTree& tree, std::string& error) override;
  void pollEvents(std::vector<InputEvent>& events, bool& quit) override;
  void present(SceneTree& tree) override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  void applyMouseMode(MouseMode mode) override;
  void setFrameCap(int framesPerSecond) override { limiter_->setCap(framesPerSecond); }
  void stop() override;

 private:
  WindowSettings settings_;
  bool sdlStarted_ = false;
  bool padsAsked_ = false;
  bool padsStarted_ = false;
  // Shared with SdlDisplay, which the tree owns and which may live longer than this backend.
  std::shared_ptr<SdlWindow> window_ = std::make_shared<SdlWindow>();
  std::shared_ptr<FrameLimiter> limiter_ = std::make_shared<FrameLimiter>();
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlInput> input_;
};

bool SdlBackend::start(SceneTree& tree, std::string& error) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Set before the steps that can still fail, so stop shuts SDL down after a half-finished start
  // too.
  sdlStarted_ = true;
  if (!window_->open(settings_.title, {settings_.width, settings_.height}, error)) return false;
  // The renderer's GL objects live in the window's context, so the window has to be open first.
  renderer_ = Renderer::create(tree.scenes().resourceRoot(), error);
  if (!renderer_) return false;
  input_ = std::make_unique<SdlInput>();
  installRender(tree);
  auto display = std::make_unique<SdlDisplay>(window_, limiter_);
  display->setVsync(true);
  display->setFullscreen(settings_.fullscreen);
  tree.addService(std::move(display));
  tree.console().line("renderer: " + renderer_->description());
  return true;
}

void SdlBackend::stop() {
  renderer_.reset();  // its GL objects go while the context still exists
  input_.reset();
  window_->close();
  if (padsStarted_) SDL_QuitSubSystem(kPads);
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
  // The destructor calls stop again after an explicit stop. SDL counts its subsystem starts, so
  // cleared flags keep each quit matched to one start.
  sdlStarted_ = false;
  padsAsked_ = padsStarted_ = false;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& events, bool& quit) {
  SDL_Event event;
  // Read once, so every event of this batch is translated with the same window size.
  const Vec2 windowSize = window_->windowSize();
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quit = true;
      // The queue is still drained after a quit. quit is set here but not cleared, so the caller
      // must start it at false.
      continue;
    }
    if (input_) input_->translate(event, windowSize, events);
  }
}

void SdlBackend::present(SceneTree& tree) {
  if (!renderer_) return;
  renderer_->drawFrame(tree, window_->drawableSize(), [this] { window_->swap(); });
  // padsAsked_ is set whether or not the pads start, so a failure is reported once and not on
  // every frame.
  if (!padsAsked_) {
    padsAsked_ = true;
    padsStarted_ = SDL_InitSubSystem(kPads) == 0;
    if (!padsStarted_) tree.console().line(std::string("no game pads: ") + SDL_GetError());
  }
  // A frame cap has an effect here only when paceFrames is set.
  if (settings_.paceFrames) limiter_->wait();
}

bool SdlBackend::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!renderer_) {
    error = "no renderer";
    return false;
  }
  return renderer_->screenshot(file, error);
}

void SdlBackend::applyMouseMode(MouseMode mode) {
  if (!window_->isOpen()) return;
  // Each call sets relative motion, grab and cursor together, so a switch leaves nothing of the
  // old mode behind. Captured gets relative motion, Confined gets the grab with a visible cursor,
  // and Visible gets neither.
  SDL_SetRelativeMouseMode(mode == MouseMode::Captured ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(window_->handle(), mode == MouseMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(mode == MouseMode::Visible || mode == MouseMode::Confined ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const WindowSettings& window) { return std::make_unique<SdlBackend>(window); }

}  // namespace gloam
