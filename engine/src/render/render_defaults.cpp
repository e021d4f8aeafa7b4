/*
 * Picks the fraction of full resolution to render at, from the graphics driver's renderer string
 * and an optional text override that is checked first.
 */
#include "gloam/render/render_defaults.h"

#include <array>
#include <charconv>
#include <cstring>

namespace gloam {

bool isSoftwareRenderer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 3> kNames = {"llvmpipe", "softpipe", "SwiftShader"};
  for (std::string_view name : kNames)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

float defaultRenderScale(std::string_view glRenderer, const char* override, std::string& fault) {
  fault.clear();
  if (override && *override) {
    const char* end = override + std::strlen(override);
    float scale = 0.0f;
    const auto [stop, error] = std::from_chars(override, end, scale);
    // Requiring stop to reach end rejects trailing text: "0.5x" parses as 0.5 but stops at the x,
    // so it is reported and the default applies. A NaN fails both range comparisons.
    if (error == std::errc() && stop == end && scale >= 0.25f && scale <= 1.0f) return scale;
    fault = "GLOAM_RENDER_SCALE '" + std::string(override) + "' is not a number from 0.25 to 1; ignored";
  }
  return isSoftwareRenderer(glRenderer) ? kSoftwareRenderScale : 1.0f;
}

}  // namespace gloam
