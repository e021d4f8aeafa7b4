#include "gpu_textures.h"

#include <algorithm>
#include <vector>

namespace gloam::gl {

GpuTextures::GpuTextures() {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextures::~GpuTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &white_);
}

void GpuTextures::upload(Entry& entry, Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool sameSize =
      entry.width == texture.width() && entry.height == texture.height() && entry.format == texture.format();
  const bool coverage = texture.format() == TextureFormat::Coverage;
  const GLint internalFormat = coverage ? GL_R8 : GL_RGBA8;
  const GLenum format = coverage ? GL_RED : GL_RGBA;
  // The mip chain is built here rather than by glGenerateMipmap, which costs the software
  // renderer ~0.1 s the first time (at start-up).
  std::vector<std::uint8_t> level;
  const std::vector<std::uint8_t>* pixels = &texture.pixels();
  int width = texture.width();
  int height = texture.height();
  GLint mip = 0;
  for (;; ++mip) {
    if (sameSize) {
      glTexSubImage2D(GL_TEXTURE_2D, mip, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels->data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, mip, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels->data());
    }
    if (width == 1 && height == 1) break;
    level = halvePixels(*pixels, width, height, texture.bytesPerPixel());
    pixels = &level;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  // Levels left from an earlier, larger size would leave the chain incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mip);
  // Mipmaps keep distant surfaces from shimmering; magnified texels stay crisp unless asked.
  // One mip level per sample (no blend between levels) halves the texture cost in software.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  texture.linearFilter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.linearFilter ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Coverage samples as white with that alpha, as the RGBA texture it stands for would.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, coverage ? GL_RED : GL_ALPHA};
  const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? swizzle : identity);
  entry.version = texture.version();
  entry.format = texture.format();
  entry.width = texture.width();
  entry.height = texture.height();
  texture.uploaded();
}

GLuint GpuTextures::get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
  auto found = entries_.find(texture.get());
  if (found != entries_.end() && found->second.texture.lock() != texture) {
    glDeleteTextures(1, &found->second.id);  // a new texture at the address of a freed one
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    Entry entry;
    entry.texture = texture;
    glGenTextures(1, &entry.id);
    found = entries_.emplace(texture.get(), entry).first;
  }
  if (found->second.version != texture->version()) {
    upload(found->second, *texture);
    if (!texture->fault().empty()) failures_.push_back(texture->fault());
  }
  return found->second.id;
}

void GpuTextures::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gloam::gl
