#include "frame_limiter.h"

#include <SDL.h>

namespace gloam {

void FrameLimiter::setCap(int framesPerSecond) {
  cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
  next_ = 0;
}

void FrameLimiter::wait() {
  if (cap_ <= 0) return;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t period = frequency / static_cast<std::uint64_t>(cap_);
  std::uint64_t now = SDL_GetPerformanceCounter();
  // next_ is when the last frame was let go. The first frame, and one that took longer than a
  // period since then, go at once: holding them back would only add to a long frame (the first
  // one builds the shaders) and delay the next picture for nothing.
  if (next_ == 0 || now > next_ + period) {
    next_ = now;
    return;
  }
  next_ += period;
  while (now < next_) {
    const std::uint64_t remainingMs = (next_ - now) * 1000 / frequency;
    // Sleep most of the wait; the last two milliseconds spin because sleeps overshoot.
    if (remainingMs > 2) SDL_Delay(static_cast<Uint32>(remainingMs - 2));
    now = SDL_GetPerformanceCounter();
  }
}

}  // namespace gloam
