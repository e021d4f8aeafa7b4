#include "gloam/render/light_selection.h"

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Conservative: false only when the box's bounding sphere lies wholly outside the cone.
bool coneReaches(const LightCandidate& light, const Aabb& bounds) {
  if (light.cosOuter <= -1.0f) return true;
  const Vec3 offset = bounds.center() - light.position;
  const float radius = glm::length(bounds.extents());
  const float along = glm::dot(offset, light.direction);
  const float across = glm::length(offset - along * light.direction);
  const float sinOuter = std::sqrt(std::max(0.0f, 1.0f - light.cosOuter * light.cosOuter));
  // Distance from the cone's surface (a lower bound behind the apex as well).
  return light.cosOuter * across - sinOuter * along <= radius;
}

// The distance from `point` to the box's farthest corner.
float farthestDistance(const Aabb& bounds, Vec3 point) {
  return glm::length(glm::max(glm::abs(point - bounds.min), glm::abs(point - bounds.max)));
}

// What the light gives at `distance`, as the shaders' falloff does: inverse distance to inverse
// square, windowed to nothing at the range.
float reachAt(const LightCandidate& light, float distance) {
  if (distance >= light.range) return 0.0f;
  float ratio = distance / light.range;
  ratio *= ratio;
  const float window = std::clamp(1.0f - ratio * ratio, 0.0f, 1.0f);
  const float spread = distance + (distance * distance - distance) * std::clamp(light.attenuation - 1.0f, 0.0f, 1.0f);
  return light.energy * window * window / (spread + 0.25f);
}

}  // namespace

std::vector<std::size_t> pickLights(const Aabb& bounds, std::uint32_t layers, std::span<const LightCandidate> lights,
                                    std::size_t limit) {
  struct Scored {
    int rank;     // directional lights first, then spot lights, then the omni lights
    float score;  // the most the light gives any point of the box
    std::size_t index;
  };
  // The least that one steady light (directional or omni) gives every point of the box.
  float steadyFloor = 0.0f;
  std::vector<Scored> scored;
  scored.reserve(lights.size());
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const LightCandidate& light = lights[i];
    if (light.energy <= 0.0f || (light.mask & layers) == 0) continue;
    if (light.kind == LightKind::Directional) {
      scored.push_back({0, INFINITY, i});
      steadyFloor = std::max(steadyFloor, light.energy);
      continue;
    }
    const float distance = bounds.distanceTo(light.position);
    if (distance >= light.range || !coneReaches(light, bounds)) continue;
    scored.push_back({light.kind == LightKind::Spot ? 1 : 2, reachAt(light, distance), i});
    if (light.kind == LightKind::Omni)
      steadyFloor = std::max(steadyFloor, reachAt(light, farthestDistance(bounds, light.position)));
  }
  const float faint = steadyFloor * kFaintLightShare;
  std::erase_if(scored, [&](const Scored& s) { return lights[s.index].kind == LightKind::Omni && s.score < faint; });
  const std::size_t count = std::min(limit, scored.size());
  std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count), scored.end(),
                    [](const Scored& a, const Scored& b) {
                      if (a.rank != b.rank) return a.rank < b.rank;
                      return a.score > b.score || (a.score == b.score && a.index < b.index);
                    });
  std::vector<std::size_t> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(scored[i].index);
  return out;
}

}  // namespace gloam
