/*
 * Paints shapes onto a grid of floating-point RGBA pixels and writes the result as PNG or JPEG. A
 * shape is a function giving the signed distance from a point to its edge, negative inside, and
 * shapes combine by taking the smaller or larger distance. Filling turns that distance into
 * coverage for each pixel and blends the colour in, so later fills lie over earlier ones. Colours
 * stay as floats with alpha kept apart from the channels until saving rounds them to bytes. Saving
 * creates missing folders and throws if the picture cannot be written.
 */
#include "image.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace pzq::picture {

namespace {

// Pictures of up to this many pixels are written with their pixels stored, not compressed: the
// game decodes such a file some twenty times faster, which its first frames feel (a 128x128
// surface costs 64 KiB instead of about 35). Larger ones are compressed without row filters,
// which decode faster and here come out smaller too.
constexpr std::size_t kStoredPixels = 256 * 256;

// PNG stores its numbers highest byte first: 256 becomes 0, 0, 1, 0.
void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The length field counts the data alone, while the checksum covers type and data; marking the
  // start after the length keeps the length out of the checksum.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An RGBA PNG whose zlib stream holds the rows (filter byte 0 each) uncompressed.
std::vector<unsigned char> storedPng(int width, int height, const std::vector<unsigned char>& rgba) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> rows;
  // One extra byte per row holds the filter type, so a 128x128 picture needs 513 * 128 = 65664
  // bytes.
  rows.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    const auto from = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
    rows.insert(rows.end(), from, from + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // compress2 reads this as the room available and overwrites it with the bytes used, so the
  // buffer starts at the worst case and is trimmed afterwards.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> zlib(size);
  if (compress2(zlib.data(), &size, rows.data(), static_cast<uLong>(rows.size()), Z_NO_COMPRESSION) != Z_OK)
    throw std::runtime_error("cannot store the rows of a PNG");
  zlib.resize(size);
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The header has to be the first chunk and the empty IEND the last.
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace

// Takes 0xRRGGBB: 0xC8CCD0 gives 200, 204 and 208, each divided by 255.
Rgba rgb(int hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Alpha is mixed as well, and t outside 0..1 gives one of the two ends.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  const float u = static_cast<float>(std::clamp(t, 0.0, 1.0));
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

// Alpha is kept. A factor above 1 can push a channel past 1, which bytes clamps on saving.
Rgba shade(const Rgba& c, double factor) {
  const float f = static_cast<float>(factor);
  return {c.r * f, c.g * f, c.b * f, c.a};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, fill) {}

// C++ remainders keep the sign, hence the second step: at width 256, x = -1 gives -1, then 255,
// and x = 300 gives 44.
Rgba& Image::wrap(int x, int y) {
  x = ((x % width_) + width_) % width_;
  y = ((y % height_) + height_) % height_;
  return at(x, y);
}

// Lays c over the pixel, ignoring positions outside the picture. Dividing by the resulting alpha
// undoes the weighting: half coverage of opaque red on an empty pixel stores full red with alpha
// 0.5, not dark red.
void Image::blend(int x, int y, const Rgba& c, double amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& d = at(x, y);
  const float a = static_cast<float>(std::clamp(c.a * amount, 0.0, 1.0));
  const float outA = a + d.a * (1 - a);
  // Both layers are fully transparent here, and the divisions below would be by zero.
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void Image::fill(const Sdf& sdf, const Rgba& c, Vec min, Vec max) {
  fill(
      sdf, [&c](Vec) { return c; }, min, max);
}

// min and max only limit the work, but they also clip: parts of the shape more than about a pixel
// outside them are not drawn.
void Image::fill(const Sdf& sdf, const std::function<Rgba(Vec)>& paint, Vec min, Vec max) {
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec p{x + 0.5, y + 0.5};
      // The edge is softened over one pixel: a distance of -0.5 or less gives full coverage, 0
      // gives half and 0.5 or more none.
      const double coverage = std::clamp(0.5 - sdf(p), 0.0, 1.0);
      if (coverage > 0) blend(x, y, paint(p), coverage);
    }
}

// Turns two corners into a centre and half sizes, so (x0, y0) has to be the upper left one.
void Image::fillRect(double x0, double y0, double x1, double y1, const Rgba& c) {
  fill(box({(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2, (y1 - y0) / 2), c, {x0, y0}, {x1, y1});
}

// Overwrites each pixel, alpha included, instead of blending, and passes whole pixel coordinates,
// not centres.
void Image::fillAll(const std::function<Rgba(int, int)>& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) at(x, y) = paint(x, y);
}

std::vector<unsigned char> Image::bytes(int channels) const {
  std::vector<unsigned char> out;
  out.reserve(px_.size() * static_cast<std::size_t>(channels));
  // Rounds to the nearest step, so 0.5 becomes 128.
  auto q = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Rgba& p : px_) {
    out.push_back(q(p.r));
    out.push_back(q(p.g));
    out.push_back(q(p.b));
    // With three channels alpha is dropped, not blended with a background, so a transparent pixel
    // saves its stored colour.
    if (channels == 4) out.push_back(q(p.a));
  }
  return out;
}

void Image::savePng(const std::filesystem::path& path) const {
  std::filesystem::create_directories(path.parent_path());
  const auto data = bytes(4);
  if (px_.size() <= kStoredPixels) {
    const std::vector<unsigned char> png = storedPng(width_, height_, data);
    std::ofstream file(path, std::ios::binary);
    if (!file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())))
      throw std::runtime_error(path.string() + ": cannot write PNG");
    return;
  }
  // This is a global setting of stb_image_write, so it stays in force for later PNGs too.
  stbi_write_force_png_filter = 0;
  if (!stbi_write_png(path.c_str(), width_, height_, 4, data.data(), width_ * 4))
    throw std::runtime_error(path.string() + ": cannot write PNG");
}

void Image::saveJpg(const std::filesystem::path& path, int quality) const {
  std::filesystem::create_directories(path.parent_path());
  const auto data = bytes(3);
  if (!stbi_write_jpg(path.c_str(), width_, height_, 3, data.data(), quality))
    throw std::runtime_error(path.string() + ": cannot write JPEG");
}

Sdf circle(Vec c, double r) {
  return [=](Vec p) { return std::hypot(p.x - c.x, p.y - c.y) - r; };
}

Sdf ellipse(Vec c, double rx, double ry) {
  // Scaled-circle approximation, corrected by the gradient so edges stay about a pixel wide.
  return [=](Vec p) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    const double k = std::hypot(dx, dy);
    const double grad = std::hypot(dx / rx, dy / ry);
    // At the exact centre the gradient vanishes, so the smaller radius stands in as the depth.
    return grad > 0 ? (k - 1) * k / grad : -std::min(rx, ry);
  };
}

Sdf box(Vec c, double halfW, double halfH, double radius) {
  return [=](Vec p) {
    // The radius is taken off the half sizes here and given back at the end, so corners are
    // rounded while the outer size stays as asked. It should not exceed the smaller half size.
    const double qx = std::fabs(p.x - c.x) - halfW + radius, qy = std::fabs(p.y - c.y) - halfH + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
  };
}

Sdf segment(Vec a, Vec b, double thickness) {
  return [=](Vec p) {
    const double bx = b.x - a.x, by = b.y - a.y;
    const double len2 = bx * bx + by * by;
    // h is the nearest point along the line, held between the ends, which makes them round. Equal
    // ends would divide by zero, so they give a plain dot.
    const double h = len2 > 0 ? std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - bx * h, p.y - a.y - by * h) - thickness / 2;
  };
}

// Needs at least three points, and neighbours must differ because each edge's squared length is a
// divisor. The outline closes itself: j starts at the last point.
Sdf polygon(std::vector<Vec> v) {
  return [v = std::move(v)](Vec p) {
    double d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    double s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const double wx = p.x - v[i].x, wy = p.y - v[i].y;
      const double h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
      const double bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
      // Each edge crossed by a sideways ray from p flips the sign, so an odd number of crossings
      // means inside.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

// Thickness is split across the radius: radius 20 and thickness 8 cover 16 to 24.
Sdf ring(Vec c, double r, double thickness) {
  return [=](Vec p) { return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r) - thickness / 2; };
}

// The smaller distance wins, so a point inside either shape is inside the union.
Sdf unite(Sdf a, Sdf b) {
  return [=](Vec p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, leaving the part of a that lies outside b.
Sdf subtract(Sdf a, Sdf b) {
  return [=](Vec p) { return std::max(a(p), -b(p)); };
}
// The larger distance wins: at -2 from one shape and 3 from the other the point is outside.
Sdf intersect(Sdf a, Sdf b) {
  return [=](Vec p) { return std::max(a(p), b(p)); };
}

}  // namespace pzq::picture
