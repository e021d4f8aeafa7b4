#pragma once
// Display: the window settings the game changes at run time. A tree service, so game code finds
// it with tree()->service<Display>(); headless it only remembers the values.
#include "gloam/core/math.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class Display : public TreeService {
 public:
  virtual void setFullscreen(bool on) { fullscreen_ = on; }
  bool fullscreen() const { return fullscreen_; }
  /// 0 for no cap, else frames per second (the game uses 30).
  virtual void setFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond; }
  int frameCap() const { return frameCap_; }
  virtual void setVsync(bool on) { vsync_ = on; }
  bool vsync() const { return vsync_; }
  /// The drawable size in pixels.
  virtual Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; }

 private:
  bool fullscreen_ = false;
  int frameCap_ = 0;
  bool vsync_ = true;
  Vec2 size_{1280.0f, 720.0f};
};

}  // namespace gloam
