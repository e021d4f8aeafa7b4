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

}  // namespace

std::vector<std::size_t> pickLights(const Aabb& bounds, std::span<const LightCandidate> lights, std::size_t limit) {
  struct Scored {
    float score;
    std::size_t index;
  };
  std::vector<Scored> scored;
  scored.reserve(lights.size());
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const LightCandidate& light = lights[i];
    if (light.energy <= 0.0f) continue;
    if (light.kind == LightKind::Directional) {
      scored.push_back({INFINITY, i});
      continue;
    }
    const float distance = bounds.distanceTo(light.position);
    if (distance >= light.range || !coneReaches(light, bounds)) continue;
    // What the light gives the nearest point of the object, as the shaders' falloff would.
    const float spread = distance + (distance * distance - distance) * std::clamp(light.attenuation - 1.0f, 0.0f, 1.0f);
    scored.push_back({light.energy / (spread + 0.25f), i});
  }
  const std::size_t count = std::min(limit, scored.size());
  std::partial_sort(
      scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count), scored.end(),
      [](const Scored& a, const Scored& b) { return a.score > b.score || (a.score == b.score && a.index < b.index); });
  std::vector<std::size_t> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(scored[i].index);
  return out;
}

}  // namespace gloam
