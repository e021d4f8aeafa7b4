#pragma once
// RenderTarget: a framebuffer with a colour texture (and optionally depth), or a multisampled one
// with renderbuffers that is resolved into a texture target. Resized on demand.
#include <epoxy/gl.h>

#include "gloam/core/math.h"

namespace gloam::gl {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget() { release(); }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// (Re)creates the buffers when the size, sample count or depth need differ. samples 0: a
  /// texture target; 4: multisampled renderbuffers (resolve with resolveInto).
  void ensure(glm::ivec2 size, int samples, bool depth);
  void bind() const;
  void resolveInto(const RenderTarget& target) const;
  GLuint texture() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_; }
  glm::ivec2 size() const { return size_; }

 private:
  void release();

  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  glm::ivec2 size_{0};
  int samples_ = -1;
  bool depth_ = false;
};

}  // namespace gloam::gl
