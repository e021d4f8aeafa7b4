#pragma once
// Choosing the lights that shade one object: the renderer gives each object at most a few lights
// (8), the ones that reach it most strongly, and none that would not show on it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gloam/render/aabb.h"
#include "gloam/render/light_3d.h"

namespace gloam {

struct LightCandidate {
  LightKind kind = LightKind::Omni;
  Vec3 position{0.0f};
  float range = 10.0f;
  float energy = 1.0f;  ///< energy times the colour's brightest channel
  float attenuation = 2.0f;
  Vec3 direction{0.0f, 0.0f, -1.0f};  ///< where a spot light shines (unit length)
  float cosOuter = -1.0f;             ///< cosine of a spot's cone edge; -1 shines every way
  std::uint32_t mask = 0xFFFFFFFFu;   ///< the layers it shades (Light3D::lightMask)
};

/// A light that gives no point of an object more than this share of what another light surely
/// gives every point of it is left out of the object's list: it cannot show there, so leaving
/// it out shows no seam between neighbouring objects either.
inline constexpr float kFaintLightShare = 0.1f;

/// Indices into `lights` of at most `limit` lights that reach `bounds` of an object on `layers`,
/// strongest first. Lights whose mask shares no layer with the object are left out.
/// Directional lights always come first, then spot lights; omni and spot lights out of range are left out, and so
/// are spot lights whose cone misses the box (every light in a list costs each of its pixels).
/// Omni lights that are faint beside the steady light on the box (kFaintLightShare) are left out
/// too. Spot lights never are: a hand torch or headlights move with the view, so they neither
/// count as steady light nor are dropped for being faint.
std::vector<std::size_t> pickLights(const Aabb& bounds, std::uint32_t layers, std::span<const LightCandidate> lights,
                                    std::size_t limit);

}  // namespace gloam
