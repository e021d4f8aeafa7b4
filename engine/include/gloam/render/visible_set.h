#pragma once
// VisibleSet: what one frame shows, gathered from the tree without GL: the camera, the
// environment, the lights that shine, the surfaces inside the view (each with its chosen
// lights) and the screen effects. The renderer draws it; tests read it headless.
#include <array>
#include <cstddef>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/render/aabb.h"
#include "gloam/render/light_3d.h"

namespace gloam {

class SceneTree;
class MeshInstance3D;
class Material;
class ScreenEffect;
class WorldEnvironment;

struct VisibleLight {
  const Light3D* node = nullptr;
  LightKind kind = LightKind::Omni;
  Vec3 position{0.0f};
  Vec3 direction{0.0f, 0.0f, -1.0f};  ///< where the light shines (spot, directional)
  Vec3 radiance{0.0f};                ///< linear colour times energy
  float range = 0.0f;
  float attenuation = 2.0f;
  float cosOuter = -1.0f;  ///< spot cone edge; -1 for other kinds
  float cosInner = -1.0f;
  float spotAngle = 0.0f;  ///< degrees
  bool shadow = false;
  std::uint32_t lightMask = 0xFFFFFFFFu;  ///< Light3D::lightMask
};

struct VisibleInstance {
  const MeshInstance3D* node = nullptr;
  Mat4 world{1.0f};
  Aabb bounds;
  bool castShadow = true;
  bool inView = false;  ///< inside the camera's frustum and a pixel or more (else only a shadow caster)
  /// The detail level its surfaces draw (MeshSurface::indicesAt): 0 full, else the farthest
  /// coarse level that every surface (at that level or at its own last) may draw: in view, its
  /// bounds that level's `from` away or more, and its `error` under half a pixel there.
  std::size_t level = 0;
  std::array<int, 8> lights{};
  int lightCount = 0;
};

struct VisibleSet {
  static constexpr std::size_t kLightsPerObject = 8;

  bool hasCamera = false;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0.0f};
  float cameraFar = 400.0f;
  const WorldEnvironment* environment = nullptr;
  std::vector<VisibleLight> lights;
  /// Every visible mesh instance; those outside the view only cast shadows.
  std::vector<VisibleInstance> instances;
  std::size_t culled = 0;  ///< instances left out by the camera's frustum or for their size
  std::vector<ScreenEffect*> effects;
};

/// Walks the tree once (hidden 3D subtrees are skipped whole). `aspect` is width / height.
/// `viewHeight`, the view's height in pixels when known, leaves out of the view what would cover
/// less than a pixel (it still casts its shadow); 0 keeps everything the frustum holds.
VisibleSet collectVisible(SceneTree& tree, float aspect, float viewHeight = 0.0f);

/// Linear value of an sRGB-encoded colour channel (colours in scene data are sRGB).
float srgbToLinear(float channel);
Vec3 srgbToLinear(Color color);

}  // namespace gloam
