#pragma once
// ShadowMaps: one depth texture array shared by the spot lights that cast shadows this frame.
// It holds as many layers as have been needed so far (up to kLayers) at the size asked for.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "gloam/core/math.h"

namespace gloam::gl {

class ShadowMaps {
 public:
  static constexpr int kLayers = 4;
  static constexpr int kFullSize = 1024;  ///< texels a side for a view drawn at full scale

  ShadowMaps();
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  /// Texels a side for a view drawn at `renderScale`: fewer for a smaller view, so a shadow's
  /// edge covers as many of its pixels (the power of two at or above 1024 x scale, within a few
  /// percent: 512 at 0.5, 256 at 0.25, 1024 from about 0.55).
  static int sizeFor(float renderScale);
  /// Makes room for `layers` maps of `size` texels a side (keeping the storage when it is
  /// already so large); a change of size drops what the maps held.
  void ensure(int size, int layers);
  /// Whether layer `layer` must be drawn again for casters with `signature` (a hash of the
  /// light's matrix and what it sees); remembers the signature for the next frame.
  bool needsDrawing(int layer, std::uint64_t signature);
  /// Binds layer `layer` for drawing depth and clears it.
  void beginLayer(int layer) const;
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 1;
  int layers_ = 1;
  std::array<std::uint64_t, kLayers> signatures_{};  // 0: not drawn since the storage was made
};

}  // namespace gloam::gl
