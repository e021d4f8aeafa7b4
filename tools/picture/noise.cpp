/*
 * Derives seeded noise from one integer hash, with no stored lattice. The value noise blends four
 * corner hashes, the fractal sum adds it up at doubling frequencies, and the cell noise hashes a
 * point into each cell. Lattice indices are wrapped before hashing, which is what makes the
 * results repeat over the tile.
 */
#include "noise.hpp"

#include <cmath>
#include <limits>

namespace pzq::picture {
namespace {

// C++ remainders keep the sign, hence the second step: for n = 8, -1 gives -1, then 7. n must be
// positive.
int wrapCell(int i, int n) { return ((i % n) + n) % n; }
// Slope and curvature are zero at 0 and 1, so cell borders do not show.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise::hash(int x, int y, int salt) const {
  std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^
                    (static_cast<std::uint32_t>(y) * 0xD8163841u) ^ (static_cast<std::uint32_t>(salt) * 0xCB1AB31Fu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Dividing by 2^32 keeps the largest hash below 1.
  return static_cast<double>(h) / 4294967296.0;
}

double Noise::value(double u, double v, int cells) const {
  const double x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = fade(x - x0), fy = fade(y - y0);
  // The cell count serves as salt, so octaves do not share corner values.
  auto at = [&](int i, int j) { return hash(wrapCell(i, cells), wrapCell(j, cells), cells); };
  const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double Noise::fbm(double u, double v, int cells, int octaves, double gain) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * value(u, v, cells << o);
    norm += amp;
    amp *= gain;
  }
  // Needs at least one octave, or this is 0/0.
  return sum / norm;
}

Noise::Cell Noise::worley(double u, double v, int cells) const {
  const double x = u * cells, y = v * cells;
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cell best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const int wx = wrapCell(cx + i, cells), wy = wrapCell(cy + j, cells);
      // The hash takes the wrapped cell, the position the unwrapped one, so distances stay right
      // across the tile edge.
      const double px = cx + i + hash(wx, wy, 1), py = cy + j + hash(wx, wy, 2);
      const double d = std::hypot(px - x, py - y);
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        best.id = wy * cells + wx;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  return best;
}

}  // namespace pzq::picture
