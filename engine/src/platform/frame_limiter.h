#pragma once
// FrameLimiter: holds the main loop to a frame rate (the game's 30-per-second cap) by sleeping
// after each presented frame; a cap of 0 never waits.
#include <cstdint>

namespace gloam {

class FrameLimiter {
 public:
  void setCap(int framesPerSecond);
  int cap() const { return cap_; }
  /// Waits until a period has passed since the last frame was let go. The first frame, and one
  /// that ran longer than a period, do not wait; the frames after them keep to the period again.
  void wait();

 private:
  int cap_ = 0;
  std::uint64_t next_ = 0;  // performance counter ticks
};

}  // namespace gloam
