#include "glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace gloam {
namespace {

constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
constexpr int kStartHeight = 256;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kStartHeight * 4, 0);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  texture_ = std::make_shared<Texture>(kWidth, kStartHeight, std::move(pixels));
  texture_->linearFilter = true;
  texture_->repeat = false;
}

bool GlyphAtlas::makeRoom(int width, int height) {
  if (width + kPadding > kWidth) return false;
  if (shelfX_ + width + kPadding > kWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  const int bottom = shelfY_ + std::max(shelfHeight_, height + kPadding);
  if (bottom <= texture_->height()) return true;
  int grown = texture_->height();
  while (grown < bottom) grown *= 2;
  if (grown > kMaxHeight) return false;
  const int oldHeight = texture_->height();
  texture_->resize(kWidth, grown);
  ++epoch_;
  // New rows start white with zero coverage, like the first ones.
  auto& pixels = texture_->editPixels();
  for (std::size_t i = static_cast<std::size_t>(oldHeight) * kWidth * 4; i < pixels.size(); i += 4) {
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    pixels[i + 3] = 0;
  }
  return true;
}

std::optional<Rect2> GlyphAtlas::insert(int width, int height, const std::uint8_t* coverage, int pitch) {
  if (!makeRoom(width, height)) return std::nullopt;
  auto& pixels = texture_->editPixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at =
          (static_cast<std::size_t>(shelfY_ + y) * kWidth + static_cast<std::size_t>(shelfX_ + x)) * 4;
      pixels[at + 3] = coverage[y * pitch + x];
    }
  texture_->touch();
  Rect2 placed{Vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)),
               Vec2(static_cast<float>(width), static_cast<float>(height))};
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return placed;
}

void GlyphAtlas::clear() {
  auto& pixels = texture_->editPixels();
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  texture_->touch();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++epoch_;
}

}  // namespace gloam
