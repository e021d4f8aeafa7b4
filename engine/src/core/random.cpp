/*
 * Draws random numbers from a shared engine_, returning low when the range is empty or reversed;
 * integer() can return high itself.
 */
#include "gloam/core/random.h"

namespace gloam {

std::int64_t Random::integer(std::int64_t low, std::int64_t high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
}

double Random::real(double low, double high) {
  // Written as a negation so that a NaN bound also returns low.
  if (!(high > low)) return low;
  return std::uniform_real_distribution<double>(low, high)(engine_);
}

}  // namespace gloam
