#pragma once
// Variant: a dynamically typed value, used where data names code (scene properties, animation
// keys, scene connections, automation scripts) and for the engine's text form of values.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/core/object.h"

namespace gloam {

struct DictionaryEntry;

class Variant {
 public:
  /// The kinds of value, in the order of the stored alternatives.
  enum class Type { Nil, Bool, Int, Float, String, Vector2, Vector3, Rgba, Reference, List, Map };
  using Array = std::vector<Variant>;
  /// Ordered key/value pairs: keeps the order of the scene file.
  using Dictionary = std::vector<DictionaryEntry>;

  Variant();
  Variant(std::nullptr_t);
  Variant(bool v);
  Variant(int v);
  Variant(std::int64_t v);
  Variant(float v);
  Variant(double v);
  Variant(const char* v);
  Variant(std::string v);
  Variant(std::string_view v);
  Variant(Vec2 v);
  Variant(Vec3 v);
  Variant(Color v);
  Variant(ObjectHandle v);
  Variant(const Object* v);
  Variant(Array v);
  Variant(Dictionary v);
  Variant(const std::vector<std::string>& texts);
  Variant(const std::vector<int>& numbers);

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isNil() const { return type() == Type::Nil; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Float; }

  // Typed reads. The as* forms return the fallback when the type differs; ints read as floats.
  bool asBool(bool fallback = false) const;
  std::int64_t asInt(std::int64_t fallback = 0) const;
  double asFloat(double fallback = 0.0) const;
  const std::string& asString() const;  ///< empty text when not a text
  Vec2 asVec2() const;
  Vec3 asVec3() const;
  Color asColor() const;
  /// The referenced object, or nullptr when this is not a reference or the object is gone.
  Object* asObject() const;
  const Array& asArray() const;            ///< empty when not an array
  const Dictionary& asDictionary() const;  ///< empty when not a dictionary
  /// Looks up a key of a dictionary; nullptr when absent or not a dictionary.
  const Variant* find(std::string_view key) const;

  template <class T>
  const T* getIf() const {
    return std::get_if<T>(&value_);
  }

  bool operator==(const Variant& other) const;
  bool operator!=(const Variant& other) const { return !(*this == other); }

  static std::string_view typeName(Type type);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec2, Vec3, Color, ObjectHandle, Array,
               Dictionary>
      value_;
};

struct DictionaryEntry {
  std::string key;
  Variant value;
  bool operator==(const DictionaryEntry&) const = default;
};

// The constructors are defined once DictionaryEntry is complete: the stored alternatives must be.
inline Variant::Variant() = default;
inline Variant::Variant(std::nullptr_t) {}
inline Variant::Variant(bool v) : value_(v) {}
inline Variant::Variant(int v) : value_(std::int64_t{v}) {}
inline Variant::Variant(std::int64_t v) : value_(v) {}
inline Variant::Variant(float v) : value_(double{v}) {}
inline Variant::Variant(double v) : value_(v) {}
inline Variant::Variant(const char* v) : value_(std::string(v)) {}
inline Variant::Variant(std::string v) : value_(std::move(v)) {}
inline Variant::Variant(std::string_view v) : value_(std::string(v)) {}
inline Variant::Variant(Vec2 v) : value_(v) {}
inline Variant::Variant(Vec3 v) : value_(v) {}
inline Variant::Variant(Color v) : value_(v) {}
inline Variant::Variant(ObjectHandle v) : value_(std::move(v)) {}
inline Variant::Variant(const Object* v) : value_(ObjectHandle(v)) {}
inline Variant::Variant(Array v) : value_(std::move(v)) {}
inline Variant::Variant(Dictionary v) : value_(std::move(v)) {}

}  // namespace gloam
