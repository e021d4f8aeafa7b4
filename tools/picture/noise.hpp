// Seeded, tileable noise for the surface textures: value noise, its fractal sum and Worley
// cells. Coordinates u, v are in tile units: [0, 1) covers the texture once and wraps.
#pragma once

#include <cstdint>

namespace pzq::picture {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}

  // A hash of a lattice point in [0, 1).
  double hash(int x, int y, int salt = 0) const;
  // Smooth value noise on a lattice of `cells` x `cells` per tile, in [0, 1).
  double value(double u, double v, int cells) const;
  // Octaves of value noise, each twice as fine and `gain` as strong; in about [0, 1).
  double fbm(double u, double v, int cells, int octaves, double gain = 0.5) const;

  struct Cell {
    double f1;  // distance to the nearest feature point, in cells
    double f2;  // to the second nearest
    int id;     // stable number of the nearest point's cell
  };
  // Worley noise with one jittered point per cell, on `cells` x `cells` per tile.
  Cell worley(double u, double v, int cells) const;

 private:
  std::uint32_t seed_;
};

}  // namespace pzq::picture
