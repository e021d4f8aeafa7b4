/*
 * Holds texture pixels in memory, loads them from image files and shrinks them for smaller levels.
 * A file texture starts with only its size and path: the cache reads the image header, and
 * decode() later fills in the pixels. The size given at load is therefore a promise that decode()
 * checks against the file. The cache shares one Texture per resource name and remembers failures
 * too.
 */
#include "gloam/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "gloam/core/files.h"

namespace gloam {

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {
  // Pads a short buffer with zeros or cuts a long one, so that pixels_ matches the size and format
  // exactly.
  pixels_.resize(
      static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(bytesPerPixel()),
      0);
}

Texture::Texture(FromFile, int width, int height, std::filesystem::path file)
    : width_(width), height_(height), format_(TextureFormat::Rgba), source_(std::move(file)) {}

// Makes a single attempt: source_ is cleared on failure as well, and fault_ keeps the reason.
void Texture::decode() const {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load(source_.c_str(), &width, &height, &channels, 4);
  // The factor is 4 because stbi_load was asked for four channels, whatever number the file itself
  // has.
  const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (data && width == width_ && height == height_) {
    pixels_.assign(data, data + bytes);
  } else {
    // A failed decode still leaves a buffer of the promised size, all zeros, so code that indexes
    // by width_ and height_ stays in bounds.
    pixels_.assign(bytes, 0);
    fault_ = "cannot decode texture '" + source_.string() +
             "': " + (data ? std::string("its size changed since it was loaded") : std::string(stbi_failure_reason()));
  }
  stbi_image_free(data);
  source_.clear();
}

// Keeps the top left corner, crops what no longer fits and fills new area with zeros. Going from
// 4x4 to 6x2 copies two rows of four pixels each.
void Texture::resize(int width, int height) {
  pixels();
  const int bytes = bytesPerPixel();
  std::vector<std::uint8_t> grown(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bytes), 0);
  const int rows = std::min(height, height_);
  const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, width_) * bytes);
  // Rows are copied one at a time because the old and new buffers have different row lengths.
  for (int y = 0; y < rows; ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * bytes, rowBytes,
                grown.begin() + static_cast<std::ptrdiff_t>(y) * width * bytes);
  }
  pixels_ = std::move(grown);
  width_ = width;
  height_ = height;
  touch();
}

// Averages each 2x2 block into one pixel. Both dimensions must be at least 1 and pixels must hold
// width * height * channels bytes. An odd size above 1 loses its last row or column: width 5 gives
// 2, built from columns 0 to 3.
std::vector<std::uint8_t> halvePixels(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
  const int w = std::max(1, width / 2);
  const int h = std::max(1, height / 2);
  const auto stride = static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * stride);
  // Row pointers and byte offsets worked out once a row and once a column: this runs for every
  // level of every texture uploaded, on the frame that first draws it.
  std::vector<std::size_t> left(static_cast<std::size_t>(w));
  std::vector<std::size_t> right(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    left[static_cast<std::size_t>(x)] = static_cast<std::size_t>(std::min(2 * x, width - 1)) * stride;
    // The clamp matters when width is 1: left and right then both name column 0, and the pixel is
    // averaged with itself.
    right[static_cast<std::size_t>(x)] = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * stride;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * stride;
  std::uint8_t* to = out.data();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* top = pixels.data() + static_cast<std::size_t>(std::min(2 * y, height - 1)) * rowBytes;
    const std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * rowBytes;
    for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
      const std::size_t l = left[x];
      const std::size_t r = right[x];
      // Adding 2 before dividing rounds to nearest: samples 1, 1, 1 and 0 give 5 / 4 = 1, where
      // plain division would give 0.
      for (std::size_t c = 0; c < stride; ++c)
        *to++ = static_cast<std::uint8_t>((top[l + c] + top[r + c] + bottom[l + c] + bottom[r + c] + 2) / 4);
    }
  }
  return out;
}

// Judge success by the returned pointer, since error is not cleared when a load succeeds.
std::shared_ptr<Texture> TextureCache::load(std::string_view resource, std::string& error) {
  auto found = cache_.find(resource);
  if (found != cache_.end()) {
    // A failed load is remembered as null so a missing file is read (and reported) once.
    if (!found->second) error = "cannot load texture '" + std::string(resource) + "'";
    return found->second;
  }
  if (!files::isResourceName(resource)) {
    error = "texture '" + std::string(resource) + "' must be a resource name inside the assets folder";
    // A refused name is cached as null as well, so later requests get the shorter message above
    // instead of this one.
    cache_.emplace(std::string(resource), nullptr);
    return nullptr;
  }
  const std::filesystem::path file = root_ / std::filesystem::path(std::string(resource));
  int width = 0;
  int height = 0;
  int channels = 0;
  std::shared_ptr<Texture> texture;
  // Reads only the image header, so a file with damaged pixel data can pass here and fail later in
  // decode().
  if (stbi_info(file.c_str(), &width, &height, &channels) && width > 0 && height > 0) {
    texture.reset(new Texture(Texture::FromFile{}, width, height, file));
    texture->setResourceName(std::string(resource));
    texture->dropPixelsOnceUploaded();
  } else {
    error = "cannot load texture '" + file.string() + "': " + stbi_failure_reason();
  }
  cache_.emplace(std::string(resource), texture);
  return texture;
}

}  // namespace gloam
