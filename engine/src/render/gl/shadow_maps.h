#pragma once
// ShadowMaps: one depth texture array shared by the spot lights that cast shadows this frame.
#include <epoxy/gl.h>

#include "gloam/core/math.h"

namespace gloam::gl {

class ShadowMaps {
 public:
  static constexpr int kLayers = 4;
  static constexpr int kSize = 1024;

  ShadowMaps();
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  /// Binds layer `layer` for drawing depth and clears it.
  void beginLayer(int layer) const;
  GLuint texture() const { return texture_; }

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace gloam::gl
