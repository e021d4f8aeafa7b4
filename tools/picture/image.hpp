// An RGBA float canvas with antialiased shape filling by signed distance, and PNG/JPEG output
// through stb_image_write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace pzq::picture {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(int hex, float alpha = 1.0f);  // 0xRRGGBB
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba shade(const Rgba& c, double factor);  // scales r, g, b

struct Vec {
  double x = 0, y = 0;
};

// Signed distance to a shape, in pixels: negative inside.
using Sdf = std::function<double(Vec)>;

class Image {
 public:
  Image(int width, int height, Rgba fill = {0, 0, 0, 0});
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  // Wrapping access, for tileable textures.
  Rgba& wrap(int x, int y);

  // "Over" compositing of `c` with extra coverage `amount` (0..1).
  void blend(int x, int y, const Rgba& c, double amount = 1.0);
  // Fills where `sdf` < 0 with a one-pixel antialiased edge, inside the given bounds.
  void fill(const Sdf& sdf, const Rgba& c, Vec min, Vec max);
  // Same, with the colour chosen per pixel.
  void fill(const Sdf& sdf, const std::function<Rgba(Vec)>& paint, Vec min, Vec max);
  void fillRect(double x0, double y0, double x1, double y1, const Rgba& c);
  void fillAll(const std::function<Rgba(int x, int y)>& paint);

  void savePng(const std::filesystem::path& path) const;
  void saveJpg(const std::filesystem::path& path, int quality) const;

 private:
  std::vector<unsigned char> bytes(int channels) const;
  int width_, height_;
  std::vector<Rgba> px_;
};

// Distance functions for the usual shapes.
Sdf circle(Vec c, double r);
Sdf ellipse(Vec c, double rx, double ry);
Sdf box(Vec c, double halfW, double halfH, double radius = 0);
Sdf segment(Vec a, Vec b, double thickness);
Sdf polygon(std::vector<Vec> points);
Sdf ring(Vec c, double r, double thickness);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);

}  // namespace pzq::picture
