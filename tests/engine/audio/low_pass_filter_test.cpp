// The master's low-pass filter on its own: its response at frequencies around the cutoff.
#include "low_pass_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace gloam {
namespace {

constexpr double kRate = 48000.0;

// Gain in dB of a steady sine through the filter, measured after the filter has settled.
double responseDb(double cutoff, double hz) {
  LowPassFilter filter;
  filter.setCutoff(cutoff, kRate);
  const int frames = 48000;
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) left[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
  std::vector<float> right = left;
  filter.process(left.data(), right.data(), frames);
  double in = 0.0;
  double out = 0.0;
  for (int i = frames / 2; i < frames; ++i) {
    const double x = std::sin(2.0 * std::numbers::pi * hz * i / kRate);
    in += x * x;
    out += double{left[i]} * left[i];
  }
  return 10.0 * std::log10(out / in);
}

struct ResponseCase {
  double cutoff;
  double hz;
  double expectedDb;
  double toleranceDb;
};

class LowPassResponseTest : public ::testing::TestWithParam<ResponseCase> {};

// Two cascaded Butterworth sections: -6 dB at the cutoff, then 24 dB per octave.
TEST_P(LowPassResponseTest, FollowsTheFourthOrderButterworthCurve) {
  const ResponseCase& c = GetParam();
  EXPECT_NEAR(responseDb(c.cutoff, c.hz), c.expectedDb, c.toleranceDb) << c.hz << " Hz at cutoff " << c.cutoff;
}

INSTANTIATE_TEST_SUITE_P(
    Curve, LowPassResponseTest,
    ::testing::Values(ResponseCase{1000.0, 100.0, 0.0, 0.05}, ResponseCase{1000.0, 1000.0, -6.02, 0.1},
                      ResponseCase{1000.0, 2000.0, -24.6, 1.0}, ResponseCase{1000.0, 4000.0, -48.2, 1.5},
                      ResponseCase{3000.0, 440.0, 0.0, 0.05}, ResponseCase{100.0, 440.0, -51.5, 1.5},
                      ResponseCase{20000.0, 1000.0, 0.0, 0.05}));

TEST(LowPassFilterTest, ChangingTheCutoffEveryBlockStaysStable) {
  // The muffling at an ending lowers the cutoff a little every tick, down to nothing.
  LowPassFilter filter;
  std::vector<float> left(256, 0.5f);
  std::vector<float> right(256, 0.5f);
  float peak = 0.0f;
  for (double cutoff = 3000.0; cutoff >= 0.0; cutoff -= 3.7) {
    filter.setCutoff(cutoff, kRate);
    std::fill(left.begin(), left.end(), 0.5f);
    std::fill(right.begin(), right.end(), -0.5f);
    filter.process(left.data(), right.data(), 256);
    for (float v : left) peak = std::max(peak, std::fabs(v));
    ASSERT_TRUE(std::isfinite(left.back())) << "at cutoff " << cutoff;
  }
  EXPECT_LT(peak, 0.6f);
  filter.setCutoff(0.0, kRate);
  filter.process(left.data(), right.data(), 256);
  EXPECT_EQ(left.back(), 0.0f);
}

}  // namespace
}  // namespace gloam
