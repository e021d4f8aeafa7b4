/*
 * Forwards each display setting to the base class first, then to the shared window or frame
 * limiter that carries it out.
 */
#include "sdl_display.h"

namespace gloam {

void SdlDisplay::setFullscreen(bool on) {
  Display::setFullscreen(on);
  window_->setFullscreen(on);
}

void SdlDisplay::setFrameCap(int framesPerSecond) {
  Display::setFrameCap(framesPerSecond);
  limiter_->setCap(framesPerSecond);
}

void SdlDisplay::setVsync(bool on) {
  Display::setVsync(on);
  window_->setVsync(on);
}

Vec2 SdlDisplay::size() const { return Vec2(window_->drawableSize()); }

}  // namespace gloam
