#pragma once
// Texture: pixels kept on the CPU with a version number; the renderer uploads a texture when it
// first draws it and again whenever the version changes (the glyph atlas grows so). Pixels are
// RGBA8, or one coverage byte each that draws as white with that alpha (text: a quarter of the
// memory on both sides). Loaded from PNG or JPEG by resource name
// ("Imports/Textures/Icons/bed.png") through TextureCache, which reads only the file's header at
// once: the pixels are decoded when first asked for, so a texture loaded but never drawn (the
// studio card when it is skipped) costs neither the decoding nor the memory.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

enum class TextureFormat { Rgba, Coverage };

class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format = TextureFormat::Rgba);
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Rgba ? 4 : 1; }
  /// Decodes a file's pixels on the first call; a file that turns out broken past its header
  /// gives transparent black of the announced size, and fault() says why.
  const std::vector<std::uint8_t>& pixels() const {
    if (!source_.empty()) decode();
    return pixels_;
  }
  /// Mutable pixels; call touch() after changing them so the renderer uploads again.
  std::vector<std::uint8_t>& editPixels() {
    pixels();
    return pixels_;
  }
  void touch() { ++version_; }
  /// Empty unless decoding the file failed: then the file and the reason, for the renderer to tell.
  const std::string& fault() const { return fault_; }
  /// Resizes (keeping the old pixels in the top-left corner; new ones are zero).
  void resize(int width, int height);
  std::uint64_t version() const { return version_; }
  /// For textures that never change (read from files): the renderer lets the CPU pixels go once
  /// its copy is uploaded. pixels() is empty after that; the size stays.
  void dropPixelsOnceUploaded() { dropOnceUploaded_ = true; }
  /// Called by the renderer after an upload.
  void uploaded() {
    if (!dropOnceUploaded_) return;
    std::vector<std::uint8_t>().swap(pixels_);
    source_.clear();
  }
  /// Nearest filtering suits the game's low-resolution surfaces; text uses linear.
  bool linearFilter = false;
  bool repeat = true;
  const std::string& resourceName() const { return resource_; }
  void setResourceName(std::string name) { resource_ = std::move(name); }

 private:
  friend class TextureCache;
  struct FromFile {};
  /// RGBA pixels of `width` x `height` still in `file`.
  Texture(FromFile, int width, int height, std::filesystem::path file);
  void decode() const;

  int width_;
  int height_;
  TextureFormat format_;
  // Filled from source_ on first use (pixels() is const to its callers).
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::filesystem::path source_;
  mutable std::string fault_;
  std::uint64_t version_ = 1;
  std::string resource_;
  bool dropOnceUploaded_ = false;
};

/// The next smaller mip level of `width` x `height` `pixels` of `channels` bytes each:
/// max(1, width / 2) by max(1, height / 2), each byte the rounded mean of the 2x2 block it covers
/// (a 1-pixel-wide side averages pairs along the other). The renderer builds mip chains so on the
/// CPU: the software renderer's own mipmap generation costs it a tenth of a second at first use.
std::vector<std::uint8_t> halvePixels(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

/// Loads textures once per resource name; a missing file, or one whose header is not that of a
/// PNG or JPEG picture, gives nullptr and `error`.
/// Their CPU pixels go once the renderer has uploaded them (dropPixelsOnceUploaded).
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path resourceRoot) : root_(std::move(resourceRoot)) {}
  std::shared_ptr<Texture> load(std::string_view resource, std::string& error);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
};

}  // namespace gloam
