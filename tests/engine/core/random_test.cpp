/*
 * Draws 2000 pairs of whole and real numbers from two generators with the same seed and checks
 * that they agree and stay in range.
 */
#include "gloam/core/random.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(Random, SameSeedGivesTheSameSequenceAndRangesHold) {
  Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    std::int64_t x = a.integer(1, 3);
    EXPECT_EQ(x, b.integer(1, 3));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 3);
    sawLow |= x == 1;
    sawHigh |= x == 3;  // the upper bound is inclusive
    double r = a.real(0.5, 1.5);
    EXPECT_EQ(r, b.real(0.5, 1.5));
    EXPECT_GE(r, 0.5);
    EXPECT_LT(r, 1.5);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.integer(5, 5), 5);
  // An upper bound below the lower one gives the lower bound.
  EXPECT_EQ(a.integer(5, 1), 5);
}

}  // namespace
}  // namespace gloam
