#pragma once
// GpuTextures: GL copies of CPU textures, uploaded on first use and again when the texture's
// version changes; released once the texture is gone.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gloam/render/texture.h"

namespace gloam::gl {

class GpuTextures {
 public:
  GpuTextures();
  ~GpuTextures();
  /// The GL texture of `texture` (a 1x1 white one for null).
  GLuint get(const std::shared_ptr<Texture>& texture);
  GLuint white() const { return white_; }
  void collect();
  /// Why textures uploaded since the last call could not be decoded (each drawn as transparent
  /// black), for the console.
  std::vector<std::string> takeFailures() { return std::exchange(failures_, {}); }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba;
  };
  static void upload(Entry& entry, Texture& texture);
  std::map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace gloam::gl
