#pragma once
// SdlDisplay: the Display tree service on a real window; each setting takes effect at once.
#include <memory>

#include "frame_limiter.h"
#include "gloam/platform/display.h"
#include "sdl_window.h"

namespace gloam {

class SdlDisplay : public Display {
 public:
  /// Shared with the backend: the tree may outlive it, and a closed window ignores the settings.
  SdlDisplay(std::shared_ptr<SdlWindow> window, std::shared_ptr<FrameLimiter> limiter)
      : window_(std::move(window)), limiter_(std::move(limiter)) {}

  void setFullscreen(bool on) override;
  void setFrameCap(int framesPerSecond) override;
  void setVsync(bool on) override;
  Vec2 size() const override;

 private:
  std::shared_ptr<SdlWindow> window_;
  std::shared_ptr<FrameLimiter> limiter_;
};

}  // namespace gloam
