#include "shadow_maps.h"

#include <algorithm>
#include <cmath>

namespace gloam::gl {

namespace {

void allocate(GLuint texture, int size, int layers) {
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
}

}  // namespace

ShadowMaps::ShadowMaps() {
  glGenTextures(1, &texture_);
  // A placeholder until a light needs a map: the full array costs the software renderer
  // milliseconds to set up at start-up.
  allocate(texture_, size_, layers_);
  // Linear filtering of a comparing sampler gives a bilinear soft edge for free.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Outside the map the border's far depth leaves everything lit (the shaders do not test).
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farDepth[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, farDepth);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

ShadowMaps::~ShadowMaps() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

int ShadowMaps::sizeFor(float renderScale) {
  const float wanted = static_cast<float>(kFullSize) * std::clamp(renderScale, 0.25f, 1.0f);
  const int size = 1 << static_cast<int>(std::ceil(std::log2(wanted) - 0.05f));
  return std::clamp(size, kFullSize / 4, kFullSize);
}

void ShadowMaps::ensure(int size, int layers) {
  layers = std::clamp(layers, 1, kLayers);
  if (size == size_ && layers <= layers_) return;
  size_ = size;
  layers_ = std::max(layers, layers_);
  allocate(texture_, size_, layers_);
  signatures_.fill(0);
}

bool ShadowMaps::needsDrawing(int layer, std::uint64_t signature) {
  auto& kept = signatures_[static_cast<std::size_t>(layer)];
  if (kept == signature && signature != 0) return false;
  kept = signature;
  return true;
}

void ShadowMaps::beginLayer(int layer) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, layer);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace gloam::gl
