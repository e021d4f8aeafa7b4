/*
 * Converts scene-data values to floats, vectors and colours. The vector and colour readers first
 * try the matching type, then fall back on numbers() and check how many floats it found, so a
 * value of the wrong shape gives nullopt and not a partly filled result.
 */
#include "variant_read.h"

namespace gloam::data {

std::optional<float> number(const Variant& v) {
  if (!v.isNumber()) return std::nullopt;
  return static_cast<float>(v.asFloat());
}

// A list holding Vector2(1, 2) and 3 becomes 1, 2, 3, which vec3() then accepts. One unsuitable
// item rejects the whole list, while an empty list yields an empty vector, not nullopt.
std::optional<std::vector<float>> numbers(const Variant& v) {
  if (v.type() != Variant::Type::List) return std::nullopt;
  std::vector<float> out;
  out.reserve(v.asArray().size());
  for (const Variant& item : v.asArray()) {
    if (item.isNumber()) {
      out.push_back(static_cast<float>(item.asFloat()));
    } else if (item.type() == Variant::Type::Vector2) {
      out.insert(out.end(), {item.asVec2().x, item.asVec2().y});
    } else if (item.type() == Variant::Type::Vector3) {
      Vec3 p = item.asVec3();
      out.insert(out.end(), {p.x, p.y, p.z});
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<Vec2> vec2(const Variant& v) {
  if (v.type() == Variant::Type::Vector2) return v.asVec2();
  auto n = numbers(v);
  if (!n || n->size() != 2) return std::nullopt;
  return Vec2((*n)[0], (*n)[1]);
}

std::optional<Vec3> vec3(const Variant& v) {
  if (v.type() == Variant::Type::Vector3) return v.asVec3();
  auto n = numbers(v);
  if (!n || n->size() != 3) return std::nullopt;
  return Vec3((*n)[0], (*n)[1], (*n)[2]);
}

std::optional<Color> color(const Variant& v) {
  if (v.type() == Variant::Type::Rgba) return v.asColor();
  if (v.type() == Variant::Type::Vector3) return Color{v.asVec3().x, v.asVec3().y, v.asVec3().z, 1.0f};
  auto n = numbers(v);
  if (!n || (n->size() != 3 && n->size() != 4)) return std::nullopt;
  // Three numbers make an opaque colour.
  return Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f};
}

}  // namespace gloam::data
