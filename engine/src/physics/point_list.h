#pragma once
// Reads lists of points from scene data: [[x, y, z], ...], a list of vectors, or a flat list of
// numbers taken three at a time.
#include <optional>
#include <vector>

#include "gloam/core/variant.h"

namespace gloam {

std::optional<std::vector<Vec3>> pointsFromVariant(const Variant& value);

}  // namespace gloam
