/*
 * Builds and frees the GL objects behind an off-screen target, with colour going to a texture or
 * to a multisampled renderbuffer depending on the sample count. ensure has to run before bind or
 * resolveInto, since until then the framebuffer id is 0, which names the default framebuffer.
 * Recreating replaces the ids, so a texture id fetched earlier must be fetched again.
 */
#include "render_target.h"

namespace gloam::gl {

// Zeroing the ids makes a second call harmless, and a target that was never built makes no GL call
// here.
void RenderTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  framebuffer_ = texture_ = colorBuffer_ = depthBuffer_ = 0;
}

void RenderTarget::ensure(glm::ivec2 size, int samples, bool depth) {
  // Clamped before the comparison, so a 0x0 request becomes 1x1 and asking for it again still
  // matches size_.
  size = glm::max(size, glm::ivec2(1));
  if (framebuffer_ && size == size_ && samples == samples_ && depth == depth_) return;
  release();
  size_ = size;
  samples_ = samples;
  depth_ = depth;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (samples > 0) {
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  } else {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // With samples 0 this allocates ordinary single-sample storage, so depth matches the colour
    // attachment in both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

// Copies colour but not depth. A multisampled source needs equal source and target sizes, so both
// must be ensured alike first. Afterwards the read and draw bindings differ, until the next
// bind().
void RenderTarget::resolveInto(const RenderTarget& target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, target.size_.x, target.size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace gloam::gl
