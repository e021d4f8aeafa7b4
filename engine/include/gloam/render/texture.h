#pragma once
// Texture: pixels kept on the CPU with a version number; the renderer uploads a texture when it
// first draws it and again whenever the version changes (the glyph atlas grows so). Pixels are
// RGBA8, or one coverage byte each that draws as white with that alpha (text: a quarter of the
// memory on both sides). Loaded from PNG or JPEG by resource name
// ("Imports/Textures/Icons/bed.png") through TextureCache.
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
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Mutable pixels; call touch() after changing them so the renderer uploads again.
  std::vector<std::uint8_t>& editPixels() { return pixels_; }
  void touch() { ++version_; }
  /// Resizes (keeping the old pixels in the top-left corner; new ones are zero).
  void resize(int width, int height);
  std::uint64_t version() const { return version_; }
  /// For textures that never change (read from files): the renderer lets the CPU pixels go once
  /// its copy is uploaded. pixels() is empty after that; the size stays.
  void dropPixelsOnceUploaded() { dropOnceUploaded_ = true; }
  /// Called by the renderer after an upload.
  void uploaded() {
    if (dropOnceUploaded_) std::vector<std::uint8_t>().swap(pixels_);
  }
  /// Nearest filtering suits the game's low-resolution surfaces; text uses linear.
  bool linearFilter = false;
  bool repeat = true;
  const std::string& resourceName() const { return resource_; }
  void setResourceName(std::string name) { resource_ = std::move(name); }

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::string resource_;
  bool dropOnceUploaded_ = false;
};

/// The next smaller mip level of `width` x `height` `pixels` of `channels` bytes each:
/// max(1, width / 2) by max(1, height / 2), each byte the rounded mean of the 2x2 block it covers
/// (a 1-pixel-wide side averages pairs along the other). The renderer builds mip chains so on the
/// CPU: the software renderer's own mipmap generation costs it a tenth of a second at first use.
std::vector<std::uint8_t> halvePixels(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

/// Loads textures once per resource name; a missing or broken file gives nullptr and `error`.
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
