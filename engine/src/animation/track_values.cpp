/*
 * Converts key values between scene data, property kinds and lanes of four doubles, and does the
 * interpolating and blending on the lanes. lanesOf() takes a value apart, the arithmetic runs in
 * doubles and unpack() builds the value again. Kinds that do not blend, or do not match, step from
 * one value to the other instead.
 */
#include "track_values.h"

#include <array>
#include <cmath>

namespace gloam::anim {
namespace {

using T = Variant::Type;

// A Float keeps its full double while vector and colour lanes narrow to float; storedLanes()
// mirrors this, so the two must change together. Other types give a Nil value, which is also what
// an empty WeightedSum results in.
Variant unpack(const Lanes& p, T type) {
  auto f = [&](int i) { return static_cast<float>(p[static_cast<std::size_t>(i)]); };
  switch (type) {
    case T::Float:
      return p[0];
    case T::Vector2:
      return Vec2(f(0), f(1));
    case T::Vector3:
      return Vec3(f(0), f(1), f(2));
    case T::Rgba:
      return Color{f(0), f(1), f(2), f(3)};
    default:
      return Variant();
  }
}

std::optional<Variant> numbersList(const Variant::Array& items, std::string& error) {
  if (items.size() < 2 || items.size() > 4) {
    error = "a list value needs 2, 3 or 4 numbers";
    return std::nullopt;
  }
  float f[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].isNumber()) {
      error = "a list value must hold numbers only";
      return std::nullopt;
    }
    f[i] = static_cast<float>(items[i].asFloat());
  }
  switch (items.size()) {
    case 2:
      return Variant(Vec2(f[0], f[1]));
    case 3:
      return Variant(Vec3(f[0], f[1], f[2]));
    default:
      return Variant(Color{f[0], f[1], f[2], f[3]});
  }
}

}  // namespace

Lanes lanesOf(const Variant& v) {
  switch (v.type()) {
    case T::Float:
    case T::Int:
      // Int has a lane although isBlendable() refuses it, so callers must check the kind
      // themselves.
      return {v.asFloat(), 0, 0, 0};
    case T::Vector2: {
      const Vec2 p = v.asVec2();
      return {p.x, p.y, 0, 0};
    }
    case T::Vector3: {
      const Vec3 p = v.asVec3();
      return {p.x, p.y, p.z, 0};
    }
    case T::Rgba: {
      const Color c = v.asColor();
      return {c.r, c.g, c.b, c.a};
    }
    default:
      return {0, 0, 0, 0};
  }
}

Lanes storedLanes(const Lanes& lanes, Variant::Type type) {
  auto f = [&](int i) { return static_cast<double>(static_cast<float>(lanes[static_cast<std::size_t>(i)])); };
  switch (type) {
    case T::Float:
      return {lanes[0], 0, 0, 0};
    case T::Vector2:
      return {f(0), f(1), 0, 0};
    case T::Vector3:
      return {f(0), f(1), f(2), 0};
    case T::Rgba:
      return {f(0), f(1), f(2), f(3)};
    default:
      return {0, 0, 0, 0};
  }
}

bool isBlendable(Variant::Type type) {
  return type == T::Float || type == T::Vector2 || type == T::Vector3 || type == T::Rgba;
}

std::optional<Variant> keyValueFromData(const Variant& data, std::string& error) {
  switch (data.type()) {
    case T::Bool:
    case T::Int:
    case T::Float:
    case T::String:
    case T::Vector2:
    case T::Vector3:
    case T::Rgba:
      return data;
    case T::List:
      return numbersList(data.asArray(), error);
    default:
      error = "a key value must be a bool, number, text or a list of 2 to 4 numbers, not " +
              std::string(Variant::typeName(data.type()));
      return std::nullopt;
  }
}

Variant keyValueToData(const Variant& value) {
  switch (value.type()) {
    case T::Vector2:
      return Variant::Array{value.asVec2().x, value.asVec2().y};
    case T::Vector3:
      return Variant::Array{value.asVec3().x, value.asVec3().y, value.asVec3().z};
    case T::Rgba: {
      Color c = value.asColor();
      return Variant::Array{c.r, c.g, c.b, c.a};
    }
    default:
      return value;
  }
}

std::optional<Variant> fitToProperty(const Variant& value, Variant::Type want) {
  if (want == T::Nil || value.type() == want) return value;
  if (want == T::Float && value.type() == T::Int) return Variant(value.asFloat());
  // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  if (want == T::Int && value.type() == T::Float)
    return Variant(static_cast<std::int64_t>(std::llround(value.asFloat())));
  // A list of three numbers is read as a Vec3, so this is how a colour key written without alpha
  // reaches a colour property.
  if (want == T::Rgba && value.type() == T::Vector3) {
    Vec3 v = value.asVec3();
    return Variant(Color{v.x, v.y, v.z, 1.0f});
  }
  return std::nullopt;
}

Lanes lerpLanes(const Lanes& pa, const Lanes& pb, double t) {
  Lanes out{};
  // t is not clamped here, so a value outside 0 to 1 extrapolates. From 2 to 6 at t 0.25 gives 3.
  for (std::size_t i = 0; i < 4; ++i) out[i] = pa[i] + (pb[i] - pa[i]) * t;
  return out;
}

Lanes cubicLanes(const Lanes& p0, const Lanes& p1, const Lanes& p2, const Lanes& p3, double t) {
  Lanes out{};
  const double t2 = t * t, t3 = t2 * t;
  // Gives p1 at t 0 and p2 at t 1, but may leave their range in between. For 0, 0, 10, 0 at t 0.5
  // the result is 5.625, where a straight line gives 5.
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = 0.5 * (2 * p1[i] + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2 +
                    (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3);
  return out;
}

Variant lerpValue(const Variant& a, const Variant& b, double t) {
  if (!isBlendable(a.type()) || a.type() != b.type()) return t >= 1.0 ? b : a;
  if (a.type() == T::Float) return a.asFloat() + (b.asFloat() - a.asFloat()) * t;
  return unpack(lerpLanes(lanesOf(a), lanesOf(b), t), a.type());
}

Variant cubicValue(const Variant& a, const Variant& b, const Variant& c, const Variant& d, double t) {
  const T type = b.type();
  // One neighbour of another kind is enough to drop the curve, and the segment from b to c is then
  // interpolated on its own.
  if (!isBlendable(type) || a.type() != type || c.type() != type || d.type() != type) return lerpValue(b, c, t);
  return unpack(cubicLanes(lanesOf(a), lanesOf(b), lanesOf(c), lanesOf(d), t), type);
}

void WeightedSum::add(const Variant& value, double weight) {
  // The kind is checked before the lanes are taken, because the overload below accepts the type it
  // is given and would let an Int fix the kind of the sum.
  if (weight <= 0.0 || !isBlendable(value.type())) return;
  add(value.type(), lanesOf(value), weight);
}

void WeightedSum::add(Variant::Type type, const Lanes& p, double weight) {
  if (weight <= 0.0) return;
  // The first value with a positive weight sets the kind. Later values of another kind are dropped
  // along with their weight, so the rest value fills their share.
  if (type_ == T::Nil) type_ = type;
  if (type != type_) return;
  x_ += p[0] * weight;
  y_ += p[1] * weight;
  z_ += p[2] * weight;
  w_ += p[3] * weight;
  weight_ += weight;
}

Variant WeightedSum::result(const Variant& rest) const {
  Lanes sum{x_, y_, z_, w_};
  // A value of 10 at weight 0.25 over a rest of 2 gives 2.5 + 2 * 0.75 = 4.
  const double missing = 1.0 - weight_;
  if (missing > 0.0 && rest.type() == type_) {
    Lanes r = lanesOf(rest);
    for (std::size_t i = 0; i < 4; ++i) sum[i] += r[i] * missing;
  } else if (weight_ > 0.0) {
    // Also reached when the weights add up to 1 or more: 10 and 20, each at weight 1, sum to 30
    // and come out as 15. The check on the weight keeps an empty sum from dividing by zero.
    for (double& s : sum) s /= weight_;  // no rest pose to fill in: the values present share it
  }
  return unpack(sum, type_);
}

}  // namespace gloam::anim
