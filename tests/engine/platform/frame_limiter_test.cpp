// The frame cap holds frames apart; no cap never waits.
#include "frame_limiter.h"

#include <gtest/gtest.h>

#include <chrono>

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
  // The first wait only starts the clock; ten more take at least ten periods.
  EXPECT_GE(secondsFor(limiter, 11), 0.099);
  limiter.setCap(0);
  EXPECT_LT(secondsFor(limiter, 1000), 0.05);
  EXPECT_EQ(limiter.cap(), 0);
  limiter.setCap(-5);
  EXPECT_EQ(limiter.cap(), 0);
}

}  // namespace
}  // namespace gloam
