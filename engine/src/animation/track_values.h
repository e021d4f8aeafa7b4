#pragma once
// Values of property keys: reading them from scene data, fitting them to a property's kind,
// interpolating between keys and blending several animations' values by weight.
#include <array>
#include <optional>
#include <string>

#include "gloam/core/variant.h"

namespace gloam::anim {

/// Reals, Vec2, Vec3 and colours interpolate and blend; bools, whole numbers and texts step.
bool isBlendable(Variant::Type type);

/// A key value from scene data: lists of 2, 3 or 4 numbers become Vec2, Vec3 or Color; bools,
/// numbers, texts and those types pass. nullopt with `error` for anything else.
std::optional<Variant> keyValueFromData(const Variant& data, std::string& error);
/// The scene-data form of a key value (vectors and colours as lists of numbers).
Variant keyValueToData(const Variant& value);

/// Fits a key value to a property's declared kind (whole number to real, Vec3 to an opaque
/// colour, ...); nullopt when it cannot. Type Nil accepts the value as it is.
std::optional<Variant> fitToProperty(const Variant& value, Variant::Type want);

/// Two keys of one kind, t in [0, 1]. Non-blendable values hold `a` until t reaches 1.
Variant lerpValue(const Variant& a, const Variant& b, double t);
/// Catmull-Rom through b and c with the neighbours a and d; falls back to lerpValue.
Variant cubicValue(const Variant& a, const Variant& b, const Variant& c, const Variant& d, double t);

/// A blendable value's components as the blends work on them (unused ones 0).
using Lanes = std::array<double, 4>;
Lanes lanesOf(const Variant& value);
/// What a value of `type` holds once the lanes are stored in it and read back: vectors and
/// colours keep floats.
Lanes storedLanes(const Lanes& lanes, Variant::Type type);

/// lerpValue and cubicValue on the lanes of blendable values (before they are stored back).
Lanes lerpLanes(const Lanes& a, const Lanes& b, double t);
Lanes cubicLanes(const Lanes& a, const Lanes& b, const Lanes& c, const Lanes& d, double t);

/// Sums weighted blendable values of one kind.
class WeightedSum {
 public:
  void add(const Variant& value, double weight);
  /// add() for a value of blendable `type` given as its lanes.
  void add(Variant::Type type, const Lanes& lanes, double weight);
  bool empty() const { return weight_ <= 0.0; }
  double weight() const { return weight_; }
  /// The sum, with `rest` standing in for the weight missing to 1.
  Variant result(const Variant& rest) const;

 private:
  Variant::Type type_ = Variant::Type::Nil;
  double x_ = 0, y_ = 0, z_ = 0, w_ = 0;
  double weight_ = 0.0;
};

}  // namespace gloam::anim
