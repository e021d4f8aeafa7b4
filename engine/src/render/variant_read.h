#pragma once
// Reading scene-data values that may arrive either typed (Vec3, Color) or as plain number lists.
#include <optional>
#include <string>
#include <vector>

#include "gloam/core/variant.h"

namespace gloam::data {

std::optional<float> number(const Variant& v);
std::optional<Vec2> vec2(const Variant& v);
std::optional<Vec3> vec3(const Variant& v);
std::optional<Color> color(const Variant& v);  ///< [r, g, b] or [r, g, b, a]
/// A flat list of numbers; Vec2/Vec3 entries are flattened too.
std::optional<std::vector<float>> numbers(const Variant& v);

}  // namespace gloam::data
