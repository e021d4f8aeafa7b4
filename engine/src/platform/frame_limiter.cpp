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
  if (next_ == 0 || now > next_ + period) next_ = now;  // first frame, or more than a frame late
  next_ += period;
  while (now < next_) {
    const std::uint64_t remainingMs = (next_ - now) * 1000 / frequency;
    // Sleep most of the wait; the last two milliseconds spin because sleeps overshoot.
    if (remainingMs > 2) SDL_Delay(static_cast<Uint32>(remainingMs - 2));
    now = SDL_GetPerformanceCounter();
  }
}

}  // namespace gloam
