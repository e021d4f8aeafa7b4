/*
 * Holds one value of several types and reads it through accessors that do not fail on a mismatch.
 * Each accessor looks for its own type and otherwise returns a fallback or an empty value, so a
 * caller that must tell a wrong type from an empty value has to check type() first. Only asInt()
 * and asFloat() convert, and only between each other's types.
 */
#include "gloam/core/variant.h"

namespace gloam {

Variant::Variant(const std::vector<std::string>& texts) {
  Array array;
  array.reserve(texts.size());
  for (const auto& t : texts) array.emplace_back(t);
  value_ = std::move(array);
}

Variant::Variant(const std::vector<int>& numbers) {
  Array array;
  array.reserve(numbers.size());
  for (int n : numbers) array.emplace_back(n);
  value_ = std::move(array);
}

bool Variant::asBool(bool fallback) const {
  if (auto* b = getIf<bool>()) return *b;
  return fallback;
}

std::int64_t Variant::asInt(std::int64_t fallback) const {
  if (auto* i = getIf<std::int64_t>()) return *i;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = getIf<double>()) return static_cast<std::int64_t>(*d);
  return fallback;
}

double Variant::asFloat(double fallback) const {
  if (auto* d = getIf<double>()) return *d;
  if (auto* i = getIf<std::int64_t>()) return static_cast<double>(*i);
  return fallback;
}

const std::string& Variant::asString() const {
  // A static empty string lets a mismatch still return a reference. Otherwise the reference points
  // into this Variant and lasts only while it keeps that string; asArray() and asDictionary() work
  // the same way.
  static const std::string empty;
  auto* s = getIf<std::string>();
  return s ? *s : empty;
}

Vec2 Variant::asVec2() const {
  auto* v = getIf<Vec2>();
  return v ? *v : Vec2(0.0f);
}

Vec3 Variant::asVec3() const {
  auto* v = getIf<Vec3>();
  return v ? *v : Vec3(0.0f);
}

Color Variant::asColor() const {
  auto* v = getIf<Color>();
  return v ? *v : Color{};
}

Object* Variant::asObject() const {
  auto* h = getIf<ObjectHandle>();
  return h ? h->get() : nullptr;
}

const Variant::Array& Variant::asArray() const {
  static const Array empty;
  auto* a = getIf<Array>();
  return a ? *a : empty;
}

const Variant::Dictionary& Variant::asDictionary() const {
  static const Dictionary empty;
  auto* d = getIf<Dictionary>();
  return d ? *d : empty;
}

const Variant* Variant::find(std::string_view key) const {
  // For anything but a dictionary this loops over an empty one and returns null. With duplicate
  // keys the first entry wins.
  for (const auto& entry : asDictionary())
    if (entry.key == key) return &entry.value;
  return nullptr;
}

bool Variant::operator==(const Variant& other) const {
  // A freed object compares equal to nil, as both mean "no node".
  if (type() == Type::Reference || other.type() == Type::Reference) {
    // asObject() is null for every other type too, so without this test a freed reference would
    // equal a text or the number 0.
    bool bothRefs = (type() == Type::Reference || isNil()) && (other.type() == Type::Reference || other.isNil());
    return bothRefs && asObject() == other.asObject();
  }
  return value_ == other.value_;
}

std::string_view Variant::typeName(Type type) {
  switch (type) {
    case Type::Nil:
      return "nil";
    case Type::Bool:
      return "flag";
    case Type::Int:
      return "whole number";
    case Type::Float:
      return "real";
    case Type::String:
      return "text";
    case Type::Vector2:
      return "Vector2";
    case Type::Vector3:
      return "Vector3";
    case Type::Rgba:
      return "Color";
    case Type::Reference:
      return "node reference";
    case Type::List:
      return "list";
    case Type::Map:
      return "dictionary";
  }
  return "?";
}

}  // namespace gloam
