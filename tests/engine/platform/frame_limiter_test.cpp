// The frame cap holds frames apart, never holding back the first frame or one that ran long;
// no cap never waits.
#include "frame_limiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gloam {
namespace {

double secondsFor(FrameLimiter& limiter, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) limiter.wait();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(FrameLimiter, CapSpacesFramesAtLeastAPeriodApart) {
  FrameLimiter limiter;
  limiter.setCap(100);
  // The first wait returns at once; ten more take at least ten periods.
  EXPECT_GE(secondsFor(limiter, 11), 0.099);
  limiter.setCap(0);
  EXPECT_LT(secondsFor(limiter, 1000), 0.05);
  EXPECT_EQ(limiter.cap(), 0);
  limiter.setCap(-5);
  EXPECT_EQ(limiter.cap(), 0);
}

TEST(FrameLimiter, FirstFrameAndLongFramesAreNotHeldBack) {
  FrameLimiter limiter;
  limiter.setCap(4);  // a quarter of a second a frame, so a wrong wait cannot hide in the noise
  EXPECT_LT(secondsFor(limiter, 1), 0.125);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a frame longer than the period
  EXPECT_LT(secondsFor(limiter, 1), 0.125);
  // A short frame after it keeps to the period counted from the long one.
  EXPECT_GE(secondsFor(limiter, 1), 0.24);
}

}  // namespace
}  // namespace gloam
