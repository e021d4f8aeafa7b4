#pragma once
// Enumerations as text in scene files and scripts ("mouseFilter: ignore", "loop: pingpong"): one
// table of names per enumeration serves reading and writing, and a name outside it is refused, so
// the scene load names the node and the property.
#include <span>
#include <string>
#include <string_view>

#include "gloam/core/class_info.h"

namespace gloam {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E>
std::string_view enumToText(E value, std::span<const EnumName<E>> names) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  return {};
}

template <class E>
bool enumFromText(std::string_view text, E& out, std::span<const EnumName<E>> names) {
  for (const auto& n : names)
    if (n.name == text) {
      out = n.value;
      return true;
    }
  return false;
}

/// Registers an enumeration member as a text property checked against `names`.
template <class T, class E>
void enumField(ClassBuilder<T>& builder, std::string name, E T::*member, std::span<const EnumName<E>> names) {
  builder.rawProperty(
      std::move(name), Variant::Type::String,
      [member, names](const T& self) { return Variant(std::string(enumToText(self.*member, names))); },
      [member, names](T& self, const Variant& v) {
        return v.type() == Variant::Type::String && enumFromText(std::string_view(v.asString()), self.*member, names);
      });
}

}  // namespace gloam
