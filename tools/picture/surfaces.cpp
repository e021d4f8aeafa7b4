// The surfaces of the town and the house: small tileable textures meant for nearest
// filtering. Everything here wraps: noise is periodic over the tile and patterns divide it.
#include <cmath>

#include "pictures.hpp"

namespace pzq::picture {
namespace {

// Side of each texture in pixels. Several recipes hold pixel measures that assume 128, such as the
// 64 px slabs and the centre of the blood pool, so changing this means revising them.
constexpr int kSize = 128;

// Using floor rather than truncation keeps the result in [0, 1) for negative x as well.
double fract(double x) { return x - std::floor(x); }

// A thin meandering line where the noise crosses one level: cracks and veins.
double isoLine(const Noise& n, double u, double v, int cells, double width) {
  // Gives 1 where the noise equals 0.5, falling to 0 at a difference of width: with 0.012, noise
  // of 0.506 gives 0.5. The width is in noise units, not pixels, so a line broadens where the
  // noise is flat.
  return std::clamp(1.0 - std::fabs(n.fbm(u, v, cells, 3) - 0.5) / width, 0.0, 1.0);
}

// Per-pixel grain so that nearest filtering still shows texture up close.
double grain(const Noise& n, double u, double v, int salt) {
  // paintTile passes pixel centres, so u * kSize is x + 0.5 and truncates back to x: one value per
  // pixel. Use a different salt for each purpose, or the patterns coincide.
  return n.hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), salt);
}

Image asphalt(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double tone = 0.8 + 0.4 * n.fbm(u, v, 8, 4);
    Rgba c = shade(rgb(0x2E2E31), tone * (0.85 + 0.3 * grain(n, u, v, 1)));
    const Noise::Cell stone = n.worley(u, v, 40);  // sparse pale aggregate, a pixel or two each
    // Cells are 3.2 px wide, so a radius of 0.3 is about one pixel. Both hashes take the stone's
    // id, so its pixels agree on being shown and on brightness; about 45% of the stones pass.
    if (stone.f1 < 0.3 && n.hash(stone.id, 1, 3) > 0.55) c = shade(rgb(0x5A5852), 0.7 + 0.5 * n.hash(stone.id, 0, 3));
    // Cracks are mixed in last so that they run across the stones.
    return mix(c, rgb(0x161617), 0.8 * isoLine(n, u, v, 3, 0.012));
  });
}

Image pavement(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double su = fract(u * 2), sv = fract(v * 2);  // 2 x 2 slabs per tile
    // Numbers the slabs 0 to 3, giving each its own brightness: u = 0.75, v = 0.25 is slab 1.
    const int slab = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
    // Distance to the nearest slab edge in pixels, a slab being 64 wide. Pixel centres lie at 0.5,
    // 1.5 and so on, so the 1.2 limit takes one pixel from each slab and a joint is two wide.
    const double edge = std::min({su, sv, 1 - su, 1 - sv}) * 64;
    if (edge < 1.2) return rgb(0x3A3936);
    Rgba c = shade(rgb(0x8E8A82), 0.85 + 0.2 * n.hash(slab, 0, 5) + 0.2 * (n.fbm(u, v, 8, 4) - 0.5));
    c = shade(c, 0.9 + 0.2 * grain(n, u, v, 2));
    if (edge < 3) c = shade(c, su < 0.5 && sv < 0.5 ? 1.08 : 0.9);  // worn, bevelled edges
    return c;
  });
}

Image kerb(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double row = std::floor(v * 2);
    // The second row is shifted by half a block. Since u * 2 advances by a whole number over the
    // tile, the shifted row still meets itself at the edge.
    const double bu = fract(u * 2 + row * 0.5), bv = fract(v * 2);
    if (bu * 64 < 1.5 || bv * 64 < 1.5) return rgb(0x2C2B29);
    const double g = grain(n, u, v, 3);
    Rgba c = shade(rgb(0x9A9893), 0.85 + 0.2 * n.fbm(u, v, 8, 3));
    // One grain value decides both kinds of speckle, so they cannot overlap: about 7% of the
    // pixels turn dark and 6% pale.
    if (g > 0.93)
      c = rgb(0x2A2A2A);  // granite speckle
    else if (g < 0.06)
      c = rgb(0xD8D6D0);
    return shade(c, bv < 0.12 ? 1.15 : 1.0);  // the rounded top edge catches the light
  });
}

Image grass(Noise& n) {
  Image img = paintTile(kSize, [&](double u, double v) {
    const double t = n.fbm(u, v, 4, 4);
    return mix(rgb(0x1F3A16), rgb(0x3F6224), t);
  });
  // Blades: short slanted strokes in many greens, wrapping across the edges.
  for (int k = 0; k < 2200; ++k) {
    const double x = n.hash(k, 0, 7) * kSize, y = n.hash(k, 1, 7) * kSize;
    // Blades are 3 to 7 pixels tall and lean at most 0.4 px sideways per row.
    const double len = 3 + 5 * n.hash(k, 2, 7), lean = (n.hash(k, 3, 7) - 0.5) * 0.8;
    const Rgba c = mix(rgb(0x2A4A18), rgb(0x7A9A3A), n.hash(k, 4, 7));
    for (int s = 0; s < static_cast<int>(len); ++s) {
      // Strokes climb from the root, so coordinates can leave the canvas: y = 2 at s = 3 is row
      // -1, which wraps to 127. Plain at() would index out of range here.
      Rgba& p = img.wrap(static_cast<int>(x + lean * s), static_cast<int>(y - s));
      // Blades brighten from 0.7 at the root towards 1 at the tip, and 15% of what lies beneath
      // shows through.
      p = mix(p, shade(c, 0.7 + 0.3 * s / len), 0.85);
    }
  }
  return img;
}

Image gravel(Noise& n) {
  const Rgba palette[] = {rgb(0x8C857A), rgb(0x6E675E), rgb(0xA39C90), rgb(0x7D705F), rgb(0x5E5A55)};
  return paintTile(kSize, [&](double u, double v) {
    const Noise::Cell c = n.worley(u, v, 14);
    // Zero on the border between two stones, where both points are equally near, and growing
    // inwards. This draws the gaps without any explicit outline.
    const double gap = c.f2 - c.f1;
    if (gap < 0.06) return rgb(0x2A2622);
    // The hash is below 1, so the index is 0 to 4. It depends on the id alone, which gives a stone
    // one colour throughout.
    const Rgba stone = palette[static_cast<int>(n.hash(c.id, 0, 9) * 5) % 5];
    // Rounded stones: lit in the middle, darker towards the gaps.
    return shade(stone, (0.65 + 0.5 * std::min(1.0, gap * 2.5)) * (0.9 + 0.2 * grain(n, u, v, 4)));
  });
}

Image brick(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double row = std::floor(v * 8);
    const double bu = u * 4 + (static_cast<int>(row) % 2) * 0.5;
    // Odd rows run to 4.5 bricks, and the remainder joins the half brick at the right edge to its
    // other half at the left: in row 1, u = 0.9 gives 4.1 and u = 0.1 gives 0.9, both id 4.
    const int id = static_cast<int>(std::floor(bu)) % 4 + 4 * static_cast<int>(row);
    const double lu = fract(bu) * 32, lv = fract(v * 8) * 16;
    if (lu < 2 || lv < 2) return shade(rgb(0xA8A294), 0.85 + 0.25 * grain(n, u, v, 5));
    const double burnt = n.hash(id, 0, 11);
    // Squaring favours the plain red: a hash of 0.5 mixes in just a quarter of the burnt colour.
    Rgba c = mix(rgb(0x8A3A28), rgb(0x5A2218), burnt * burnt);
    c = shade(c, 0.85 + 0.3 * n.fbm(u, v, 16, 3) + 0.1 * (grain(n, u, v, 6) - 0.5));
    return c;
  });
}

Image plaster(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    Rgba c = shade(rgb(0xD6D0C2), 0.9 + 0.15 * n.fbm(u, v, 4, 5) + 0.05 * (grain(n, u, v, 7) - 0.5));
    // Two noise cells per tile and a very small width give a few long hairlines, at half strength
    // so that the plaster shows through.
    return mix(c, rgb(0x8A8478), 0.5 * isoLine(n, u, v, 2, 0.006));
  });
}

Image wallpaper(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double x = u * kSize, y = v * kSize;
    // The stripes repeat every 32 px, four to the tile: 20 px broad, then 12 px narrow with a dark
    // line near each side.
    const double sx = std::fmod(x, 32.0);
    Rgba c = sx < 20 ? rgb(0xB8B48A) : rgb(0xA3A077);
    if (std::fabs(sx - 21) < 0.8 || std::fabs(sx - 30) < 0.8) c = rgb(0x6E6A4A);
    // A small faded flower in every broad stripe, two per stripe height.
    const double fy = std::fmod(y + (static_cast<int>(x / 32) % 2) * 16, 32.0);
    const double d = std::hypot(sx - 10, fy - 16);
    // Petals form a ring from 2.5 to 5 px around a centre of 1.5 px, with bare paper between.
    if (d < 5 && d > 2.5) c = mix(c, rgb(0x7A5A4A), 0.55);
    if (d < 1.5) c = mix(c, rgb(0x8A6A3A), 0.6);
    // Age: yellowing blotches and grime.
    const double stain = n.fbm(u, v, 4, 4);
    return shade(mix(c, rgb(0x8A7A50), std::max(0.0, stain - 0.55) * 1.5), 0.92 + 0.08 * grain(n, u, v, 8));
  });
}

Image woodFloor(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const int row = static_cast<int>(v * 8);
    // Each row gets its own random shift, so the butt joints do not line up.
    const double offset = n.hash(row, 0, 13);
    const double pu = fract(u * 2 + offset);
    // The remainder gives a plank that crosses the tile edge one id on both sides: with offset
    // 0.4, u = 0.9 gives 2.2 and u = 0.1 gives 0.6, both plank 0 of the row.
    const int plank = row * 2 + static_cast<int>(u * 2 + offset) % 2;
    const double lv = fract(v * 8) * 16;
    if (lv < 1 || pu * 64 < 1) return rgb(0x24160C);
    const double warp = n.fbm(u, v, 4, 3);
    // Three dark bands per plank height, 24 over the tile, so the phase closes at the edge. The
    // warp bends the bands, and the plank hash shifts them so that neighbours do not continue each
    // other.
    const double rings = 0.5 + 0.5 * std::sin((v * 8 * 6 + warp * 10 + n.hash(plank, 0, 14) * 20) * 3.14159);
    const Rgba base = mix(rgb(0x6A4226), rgb(0x8A5A34), n.hash(plank, 1, 14));
    return shade(mix(base, rgb(0x4A2C16), rings * 0.45), 0.9 + 0.15 * grain(n, u, v, 9));
  });
}

Image kitchenTiles(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double tu = fract(u * 4) * 32, tv = fract(v * 4) * 32;
    const int id = static_cast<int>(u * 4) + 4 * static_cast<int>(v * 4);
    if (tu < 2 || tv < 2) return shade(rgb(0x8A877E), 0.8 + 0.3 * n.fbm(u, v, 16, 2));  // grimy grout
    Rgba c = shade(rgb(0xE6E2D4), 0.95 + 0.05 * n.hash(id, 0, 15));
    if (tu < 6 && tv < 6) c = shade(c, 1.05);  // glaze highlight
    // Noise up to 0.6 leaves the tile alone; 0.7 mixes in about a tenth of the stain.
    c = mix(c, rgb(0xA89E80), 0.35 * std::max(0.0, n.fbm(u, v, 8, 3) - 0.6) * 3);
    // Tile 6 is column 2, row 1. The id test confines the crack to it, so the line stops at the
    // grout.
    return mix(c, rgb(0x6A665C), 0.7 * (id == 6 ? isoLine(n, u, v, 3, 0.01) : 0.0));  // one cracked tile
  });
}

Image carpet(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double fibre = grain(n, u, v, 10);
    Rgba c = shade(rgb(0x5A2328), 0.75 + 0.45 * fibre);
    // A faint diamond lattice woven in.
    const double du = std::fabs(fract(u * 4) - 0.5), dv = std::fabs(fract(v * 4) - 0.5);
    if (std::fabs(du + dv - 0.35) < 0.03) c = mix(c, rgb(0x8A6A3A), 0.6);
    return mix(c, rgb(0x7A4A48), std::max(0.0, n.fbm(u, v, 4, 3) - 0.55) * 1.6);  // worn paths
  });
}

Image roofTiles(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const int row = static_cast<int>(v * 4);
    const double x = fract(u * 4 + (row % 2) * 0.5) * 32, y = fract(v * 4) * 32;
    // As with the bricks, the remainder gives the halves of a tile cut by the texture's edge the
    // same id and so the same clay. The row count must stay even for the stagger to match from top
    // to bottom.
    const int id = static_cast<int>(u * 4 + (row % 2) * 0.5) % 4 + 4 * row;
    // Each tile's rounded lower edge overlaps the row below.
    const double edge = 22 + 8 * std::sqrt(std::max(0.0, 1 - std::pow((x - 16) / 16, 2)));
    const Rgba clay = mix(rgb(0x8A3E26), rgb(0x5E2A1C), n.hash(id, 0, 16));
    double light = 0.6 + 0.5 * y / 32;
    // Replaces the gradient instead of scaling it, so the shadow is equally dark everywhere below
    // the arc. The side darkening that follows still applies.
    if (y > edge) light = 0.35;  // shadow under the tile above
    if (x < 1 || x > 31) light *= 0.6;
    Rgba c = shade(clay, light * (0.9 + 0.2 * grain(n, u, v, 11)));
    return mix(c, rgb(0x3E4A22), std::max(0.0, n.fbm(u, v, 8, 3) - 0.62) * 2.5);  // moss
  });
}

Image concrete(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    Rgba c = shade(rgb(0x8A8985), 0.85 + 0.25 * n.fbm(u, v, 8, 5) + 0.08 * (grain(n, u, v, 12) - 0.5));
    // About 1.5% of the pixels, some 250 per tile. Salt 13 keeps the pores independent of the
    // grain above.
    if (grain(n, u, v, 13) > 0.985) c = rgb(0x4A4946);  // pores
    return mix(c, rgb(0x5E5A50), std::max(0.0, n.fbm(u, v, 2, 4) - 0.6) * 1.5);
  });
}

Image paintedMetal(Noise& n) {
  return paintTile(kSize, [&](double u, double v) {
    const double streak = n.fbm(u, v * 0.25, 8, 3);  // brush marks run sideways
    Rgba c = shade(rgb(0x2F4A3A), 0.85 + 0.25 * streak);
    // Two thresholds on one noise field: above 0.66 is solid rust, and the band from 0.63 forms a
    // stained rim around each patch.
    const double rust = n.fbm(u, v, 4, 5);
    if (rust > 0.66)
      c = mix(rgb(0x7A3E1A), rgb(0x4A2410), grain(n, u, v, 14));
    else if (rust > 0.63)
      c = mix(c, rgb(0x6A4A2A), 0.6);
    // Applied after the rust, so scratches cross paint and rust alike.
    return mix(c, rgb(0x9A9C98), 0.8 * isoLine(n, u, v, 6, 0.006));  // scratches to bare metal
  });
}

// A splash of blood for the floors and walls: a clotted pool, spatter and drops, on
// transparency.
Image blood(Noise& n) {
  Image img(kSize, kSize);
  const Rgba dark = rgb(0x4A0306), wet = rgb(0x8A0A0E);
  // Colour depends on position alone, so the pool, drops and streaks blend without seams where
  // they overlap.
  auto paint = [&](Vec p) { return mix(dark, wet, n.fbm(p.x / kSize, p.y / kSize, 4, 3)); };
  const Sdf pool = [&](Vec p) {
    const double a = std::atan2(p.y - 64, p.x - 64);
    // The noise is sampled along a circle rather than by angle, so the outline closes where atan2
    // jumps from pi to -pi. The pool's radius varies between 26 and 34.
    const double wobble = 8 * n.fbm(0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a), 4, 3);
    return std::hypot(p.x - 64, p.y - 64) - 26 - wobble;
  };
  img.fill(pool, paint, {0, 0}, {kSize, kSize});
  for (int k = 0; k < 40; ++k) {
    // Drops are centred 34 to 62 px out, at or beyond the pool's rim. The decal does not wrap, so
    // those near the border may be cut off.
    const double a = n.hash(k, 0, 17) * 6.2832, r = 34 + 28 * n.hash(k, 1, 17);
    const Vec c{64 + r * std::cos(a), 64 + r * std::sin(a)};
    // Squaring makes small drops more common: a hash of 0.5 gives a radius of about 1.7. The
    // largest is 4.3, which with its soft edge still fits the 5 px bounds below.
    const double size = 0.8 + 3.5 * std::pow(n.hash(k, 2, 17), 2);
    img.fill(circle(c, size), paint, {c.x - 5, c.y - 5}, {c.x + 5, c.y + 5});
    // Every fifth drop, eight in all, gets a streak. It starts 24 px out, inside the smallest pool
    // radius of 26, so it joins the pool.
    if (k % 5 == 0)
      img.fill(segment({64 + 24 * std::cos(a), 64 + 24 * std::sin(a)}, c, size * 0.8), paint, {0, 0}, {kSize, kSize});
  }
  return img;
}

}  // namespace

// Stores the recipes without running them, so building the list paints nothing; each runs when its
// make is called.
void addSurfaces(PictureList& list) {
  list.push_back({"Imports/Textures/asphalt.png", "road asphalt with aggregate and cracks, tileable 128", asphalt});
  list.push_back({"Imports/Textures/pavement.png", "paving slabs, 2x2 per tile, tileable 128", pavement});
  list.push_back({"Imports/Textures/kerb.png", "granite kerb stones, tileable 128", kerb});
  list.push_back({"Imports/Textures/grass.png", "night grass, tileable 128", grass});
  list.push_back({"Imports/Textures/gravel.png", "gravel, tileable 128", gravel});
  list.push_back({"Imports/Textures/brick.png", "red brick in running bond, tileable 128", brick});
  list.push_back({"Imports/Textures/plaster.png", "off-white plaster with hairline cracks, tileable 128", plaster});
  list.push_back(
      {"Imports/Textures/wallpaper.png", "faded striped wallpaper with small flowers, tileable 128", wallpaper});
  list.push_back({"Imports/Textures/woodFloor.png", "wooden floor planks, tileable 128", woodFloor});
  list.push_back(
      {"Imports/Textures/kitchenTiles.png", "cream kitchen tiles with grimy grout, tileable 128", kitchenTiles});
  list.push_back({"Imports/Textures/carpet.png", "worn maroon carpet, tileable 128", carpet});
  list.push_back({"Imports/Textures/roofTiles.png", "clay roof tiles with moss, tileable 128", roofTiles});
  list.push_back({"Imports/Textures/concrete.png", "concrete, tileable 128", concrete});
  list.push_back(
      {"Imports/Textures/paintedMetal.png", "green painted metal, scratched and rusting, tileable 128", paintedMetal});
  list.push_back({"Imports/Textures/blood.png", "blood splash decal on transparency, 128", blood});
}

}  // namespace pzq::picture
