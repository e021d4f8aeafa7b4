#pragma once
// Backend: the platform under the main loop. The SDL2 backend opens a window, reads devices and
// draws; the headless backend has no window and no sound device. Same game code on both.
#include <filesystem>
#include <string>
#include <vector>

#include "gloam/input/input.h"

namespace gloam {

class SceneTree;

/// How the window opens: a plain value, so the backend needs nothing of the layers above it.
struct WindowSettings {
  std::string title = "Gloam";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  ///< exclusive full screen at the desktop's mode
  bool paceFrames = true;   ///< false in fixed-step runs: they go as fast as they can, cap or not
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  /// Called once the tree exists, before the first scene enters it; false with `error` to abort.
  virtual bool start(SceneTree& tree, std::string& error) = 0;
  /// Appends the device events since the last call; sets `quit` when the platform asked to close.
  virtual void pollEvents(std::vector<InputEvent>& events, bool& quit) = 0;
  /// Draws the finished frame (nothing headless).
  virtual void present(SceneTree& tree) = 0;
  /// Writes the last drawn frame as PNG; false with `error` ("no renderer" headless).
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  virtual void applyMouseMode(MouseMode mode) { (void)mode; }
  /// Frame cap in frames per second; 0 for none (the backend sleeps to honour it).
  virtual void setFrameCap(int framesPerSecond) { (void)framesPerSecond; }
  virtual void stop() {}
};

}  // namespace gloam
