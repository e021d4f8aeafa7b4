/*
 * Each supported C++ type gets a `type` tag, a `to` that wraps a value and a `from` that unwraps
 * one or returns nullopt. ClassBuilder picks the specialization at compile time from a field,
 * accessor, argument or result type, then uses `to` for reads and results and `from` for writes
 * and arguments. A nullopt makes the setter or call return false before the object is touched, so
 * `from` must refuse a wrong kind and not substitute a default. Lists convert by recursing into
 * the traits of their element type.
 */
#pragma once
// Conversions between C++ values and Variant, used by reflection and by typed signals.
#include <optional>
#include <string>
#include <vector>

#include "gloam/core/variant.h"

namespace gloam {

// Left undefined, so using an unsupported type fails to compile. `Enable` lets the partial
// specializations below select whole families of types through enable_if.
template <class T, class Enable = void>
struct VariantTraits;

template <>
struct VariantTraits<Variant> {
  // Nil as a declared type means that any value is accepted, which is why `from` here always
  // succeeds, even for a Nil value.
  static constexpr Variant::Type type = Variant::Type::Nil;
  static Variant to(const Variant& v) { return v; }
  static std::optional<Variant> from(const Variant& v) { return v; }
};

template <>
struct VariantTraits<bool> {
  static constexpr Variant::Type type = Variant::Type::Bool;
  static Variant to(bool v) { return v; }
  static std::optional<bool> from(const Variant& v) {
    if (auto* b = v.getIf<bool>()) return *b;
    return std::nullopt;
  }
};

template <class T>
struct VariantTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr Variant::Type type = Variant::Type::Int;
  // The cast picks the int64 constructor; an unsigned value passed directly would be ambiguous
  // between Variant's arithmetic constructors.
  static Variant to(T v) { return static_cast<std::int64_t>(v); }
  static std::optional<T> from(const Variant& v) {
    if (auto* i = v.getIf<std::int64_t>()) return static_cast<T>(*i);
    // A real that holds a whole number is accepted: scene files and scripts write 2.0 for 2.
    if (auto* d = v.getIf<double>(); d && *d == static_cast<double>(static_cast<std::int64_t>(*d)))
      return static_cast<T>(*d);
    // Reached by a fraction as well as by other kinds: 2.5 truncates to 2, which differs from 2.5,
    // so it is refused.
    return std::nullopt;
  }
};

template <class T>
struct VariantTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr Variant::Type type = Variant::Type::Float;
  static Variant to(T v) { return static_cast<double>(v); }
  static std::optional<T> from(const Variant& v) {
    // Int passes too, so a whole number written for a real field is accepted: 3 reads as 3.0.
    if (!v.isNumber()) return std::nullopt;
    return static_cast<T>(v.asFloat());
  }
};

template <class T>
struct VariantTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr Variant::Type type = Variant::Type::Int;
  static Variant to(T v) { return static_cast<std::int64_t>(v); }
  static std::optional<T> from(const Variant& v) {
    // Stricter than the integer traits: a real such as 2.0 is refused.
    if (auto* i = v.getIf<std::int64_t>()) return static_cast<T>(*i);
    return std::nullopt;
  }
};

template <>
struct VariantTraits<std::string> {
  static constexpr Variant::Type type = Variant::Type::String;
  static Variant to(const std::string& v) { return v; }
  static std::optional<std::string> from(const Variant& v) {
    if (auto* s = v.getIf<std::string>()) return *s;
    return std::nullopt;
  }
};

// For types that Variant stores as they are; `T` must be one of its alternatives, or getIf will
// not compile. The match is exact, with no conversion between kinds.
#define GLOAM_SIMPLE_VARIANT_TRAITS(T, Tag)                   \
  template <>                                                 \
  struct VariantTraits<T> {                                   \
    static constexpr Variant::Type type = Variant::Type::Tag; \
    static Variant to(const T& v) { return v; }               \
    static std::optional<T> from(const Variant& v) {          \
      if (auto* x = v.getIf<T>()) return *x;                  \
      return std::nullopt;                                    \
    }                                                         \
  };
GLOAM_SIMPLE_VARIANT_TRAITS(Vec2, Vector2)
GLOAM_SIMPLE_VARIANT_TRAITS(Vec3, Vector3)
GLOAM_SIMPLE_VARIANT_TRAITS(Color, Rgba)
GLOAM_SIMPLE_VARIANT_TRAITS(Variant::Array, List)
GLOAM_SIMPLE_VARIANT_TRAITS(Variant::Dictionary, Map)
GLOAM_SIMPLE_VARIANT_TRAITS(ObjectHandle, Reference)
#undef GLOAM_SIMPLE_VARIANT_TRAITS

template <class T>
struct VariantTraits<std::vector<T>,
                     std::enable_if_t<!std::is_same_v<T, Variant> && !std::is_same_v<T, DictionaryEntry>>> {
  static constexpr Variant::Type type = Variant::Type::List;
  static Variant to(const std::vector<T>& v) {
    Variant::Array out;
    out.reserve(v.size());
    for (const auto& x : v) out.push_back(VariantTraits<T>::to(x));
    return out;
  }
  static std::optional<std::vector<T>> from(const Variant& v) {
    auto* array = v.getIf<Variant::Array>();
    if (!array) return std::nullopt;
    std::vector<T> out;
    out.reserve(array->size());
    for (const auto& x : *array) {
      auto item = VariantTraits<T>::from(x);
      // One bad element refuses the whole list: [1, 2.5] read as integers gives nullopt, not [1].
      // An empty list succeeds as an empty vector.
      if (!item) return std::nullopt;
      out.push_back(std::move(*item));
    }
    return out;
  }
};

/// Object pointers travel as weak handles; a dead or wrong-class object reads as nullptr.
template <class T>
struct VariantTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static constexpr Variant::Type type = Variant::Type::Reference;
  static Variant to(T* v) { return Variant(static_cast<const Object*>(v)); }
  static std::optional<T*> from(const Variant& v) {
    // Nil clears a pointer: the result is an engaged optional holding nullptr, which callers treat
    // as success, unlike the nullopt for other kinds.
    if (v.isNil()) return static_cast<T*>(nullptr);
    if (v.type() != Variant::Type::Reference) return std::nullopt;
    return dynamic_cast<T*>(v.asObject());
  }
};

}  // namespace gloam
