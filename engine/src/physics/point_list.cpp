/*
 * Parses a Variant list into points, all or nothing: one bad entry makes the whole result nullopt,
 * while an empty list gives an empty vector.
 */
#include "point_list.h"

namespace gloam {

namespace {

std::optional<Vec3> pointOf(const Variant& v) {
  if (auto* p = v.getIf<Vec3>()) return *p;
  const auto& xyz = v.asArray();
  if (xyz.size() != 3 || !xyz[0].isNumber() || !xyz[1].isNumber() || !xyz[2].isNumber()) return std::nullopt;
  return Vec3(xyz[0].asFloat(), xyz[1].asFloat(), xyz[2].asFloat());
}

}  // namespace

std::optional<std::vector<Vec3>> pointsFromVariant(const Variant& value) {
  if (value.type() != Variant::Type::List) return std::nullopt;
  const auto& items = value.asArray();
  std::vector<Vec3> out;
  // The first item decides the form. A number means a flat list, so [1, 2, 3, 4, 5, 6] gives two
  // points and a vector among them fails.
  if (!items.empty() && items.front().isNumber()) {
    if (items.size() % 3 != 0) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); i += 3) {
      if (!items[i].isNumber() || !items[i + 1].isNumber() || !items[i + 2].isNumber()) return std::nullopt;
      out.emplace_back(items[i].asFloat(), items[i + 1].asFloat(), items[i + 2].asFloat());
    }
    return out;
  }
  for (const auto& item : items) {
    auto p = pointOf(item);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

}  // namespace gloam
