#pragma once
// SdlWindow: the SDL window with its OpenGL 3.3 core context, and the window settings the game
// changes at run time (exclusive full screen, vsync).
#include <SDL.h>

#include <string>

#include "gloam/core/math.h"

namespace gloam {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens a resizable window of `size` pixels and makes its GL context current.
  bool open(const std::string& title, glm::ivec2 size, std::string& error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  /// Exclusive full screen at the desktop's mode, or back to a window. On an X server without a
  /// window manager, which could not grant it, the window is laid over the display instead.
  void setFullscreen(bool on);
  /// True when the driver accepted the swap interval.
  bool setVsync(bool on);
  /// The drawable size in pixels (differs from the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  /// The window size in window pixels, the unit of pointer and touch positions.
  Vec2 windowSize() const;
  void swap() { SDL_GL_SwapWindow(window_); }
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  glm::ivec2 windowedSize_{0};
  bool coversDisplayByHand_ = false;
};

}  // namespace gloam
