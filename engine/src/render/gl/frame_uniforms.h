#pragma once
// Values every mesh shader reads once per frame, worked out on the CPU from the environment.
#include "gloam/core/math.h"
#include "gloam/render/visible_set.h"

namespace gloam::gl {

struct FrameUniforms {
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  float time = 0.0f;
  Vec3 ambientLight{0.0f};
  bool fogEnabled = false;
  Vec3 fogColor{0.0f};
  float fogDensity = 0.0f;
  float fogBegin = 0.0f;
  bool adjustmentEnabled = false;
  Vec3 adjustment{1.0f};
  Vec3 clearColor{0.0f};  ///< the finished background, as the shaders would finish it

  static FrameUniforms from(const VisibleSet& set, float time);
};

/// The same finishing as common.glsl's finishColor without fog (for the background).
Vec3 finishBackground(Vec3 linear, bool adjust, Vec3 adjustment);

}  // namespace gloam::gl
