#include "gloam/render/light_selection.h"

#include <algorithm>
#include <cmath>

namespace gloam {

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
    if (distance >= light.range) continue;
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
