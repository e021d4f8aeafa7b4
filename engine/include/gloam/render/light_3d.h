#pragma once
// Light3D: what omni, spot and directional lights share. A light shines while it is visible in
// the tree (hiding a parent puts it out). Energy multiplies the colour: a street lamp is about
// 1-6, the torch 12; light falls off with the square of the distance and reaches 0 at `range`.
// A light shades only the meshes whose `lightLayers` share a bit with its `lightMask`: lamps in
// the street can leave a shop's inside to the shop's own lights, as its walls would in life.
#include <cstdint>

#include "gloam/core/math.h"
#include "gloam/scene/node3d.h"

namespace gloam {

enum class LightKind { Omni, Spot, Directional };

class Light3D : public Node3D {
  GLOAM_CLASS(Light3D, Node3D)

 public:
  virtual LightKind kind() const = 0;

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float energy = 1.0f;
  float range = 10.0f;  ///< metres; omni and spot only
  /// Spot lights only: draw shadows (a few shadow maps are shared, nearest lights first).
  bool shadow = false;
  /// How sharply light fades with distance: 2 inverse square (physical), 1 inverse distance.
  float attenuation = 2.0f;
  /// The layers of meshes (MeshInstance3D::lightLayers) this light shades; every layer by default.
  std::uint32_t lightMask = 0xFFFFFFFFu;

  /// The light's radiance at distance `metres` from it (before the spot cone), in colour units.
  float falloff(float metres) const;
};

}  // namespace gloam
