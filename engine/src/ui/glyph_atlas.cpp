#include "glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace gloam {
namespace {

constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
// The texts of the title and of its options fit in 64 rows of each face; the atlas grows from
// there when a screen needs more, instead of holding (and uploading with its mip chain) empty
// rows from the start.
constexpr int kStartHeight = 64;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  texture_ = std::make_shared<Texture>(kWidth, kStartHeight, std::vector<std::uint8_t>{}, TextureFormat::Coverage);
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
  texture_->resize(kWidth, grown);  // new rows start with zero coverage, like the first ones
  ++epoch_;
  return true;
}

std::optional<Rect2> GlyphAtlas::insert(int width, int height, const std::uint8_t* coverage, int pitch) {
  if (!makeRoom(width, height)) return std::nullopt;
  auto& pixels = texture_->editPixels();
  for (int y = 0; y < height; ++y)
    std::copy_n(coverage + static_cast<std::ptrdiff_t>(y) * pitch, width,
                pixels.begin() + static_cast<std::ptrdiff_t>(shelfY_ + y) * kWidth + shelfX_);
  texture_->touch();
  Rect2 placed{Vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)),
               Vec2(static_cast<float>(width), static_cast<float>(height))};
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return placed;
}

void GlyphAtlas::clear() {
  auto& pixels = texture_->editPixels();
  std::fill(pixels.begin(), pixels.end(), 0);
  texture_->touch();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++epoch_;
}

}  // namespace gloam
