#pragma once
// A seedable uniform random source. The tree owns one, seeded from --seed, so runs repeat.
#include <cstdint>
#include <random>

namespace gloam {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t value) { engine_.seed(value); }

  /// A whole number in [low, high], both inclusive; low when high < low.
  std::int64_t integer(std::int64_t low, std::int64_t high);
  /// A real in [low, high).
  double real(double low, double high);

 private:
  std::mt19937_64 engine_;
};

}  // namespace gloam
