#pragma once
// Renderer: draws a tree's current camera view, its screen effects and the 2D lists through
// OpenGL 3.3 core. Created by the SDL backend after it made a GL context current; never headless.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gloam/core/math.h"

namespace gloam {

class SceneTree;

class Renderer {
 public:
  /// Needs a current GL 3.3 core context; shaders are read from `resourceRoot`/Shaders.
  /// nullptr with `error` when the GL is unusable.
  static std::unique_ptr<Renderer> create(const std::filesystem::path& resourceRoot, std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the frame into the window's framebuffer of `windowSize` pixels, letterboxed, and calls
  /// `present` to show it. The 3D view is drawn a frame ahead: what is shown is the view the last
  /// call drew, under the tree's current screen effects and 2D lists; then the tree's current
  /// view is drawn for the next call, so that the GL draws it while the game works out the next
  /// frame (a software renderer's threads would otherwise wait for the game, and the game for
  /// them). The first call, and the first after the tree's current camera changed, draws and
  /// shows its own view at once.
  void drawFrame(SceneTree& tree, glm::ivec2 windowSize, const std::function<void()>& present);
  /// Writes the last frame drawn (the whole window) as PNG. The frame is drawn once more off
  /// screen for it, from the tree it showed; drawFrame itself keeps no copy of the window.
  bool screenshot(const std::filesystem::path& file, std::string& error);
  /// "renderer, version" of the GL in use, for the console.
  std::string description() const;

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gloam
