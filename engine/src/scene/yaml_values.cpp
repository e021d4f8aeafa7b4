/*
 * Turns a parsed YAML node into a Variant of the kind the caller asks for, or into an error text.
 * yamlToVariant picks the route by kind: free-form values go through generic, which recurses into
 * lists and maps and hands scalars to genericScalar. Vectors and colours go through numbersTuple,
 * which reads the value generically first and then checks the count and kind of its items.
 */
#include "yaml_values.h"

#include "gloam/core/text_form.h"

namespace gloam {
namespace {

// yaml-cpp tags a quoted scalar "!" when the file gives no tag of its own, and a plain one "?".
bool isQuoted(const YAML::Node& yaml) { return yaml.Tag() == "!"; }

// A plain scalar reads as the text form would (numbers, true/false, null, Color(...)); anything
// else, and every quoted scalar, is text.
Variant genericScalar(const YAML::Node& yaml) {
  const std::string& text = yaml.Scalar();
  if (isQuoted(yaml)) return text;
  if (text == "~" || text.empty()) return Variant();
  ParseResult parsed = text_form::parse(text);
  // When the parse gives a string, the raw scalar is returned instead of the parsed one, so
  // unquoted text is kept exactly as YAML read it.
  if (parsed.ok() && parsed.value.type() != Variant::Type::String) return parsed.value;
  return text;
}

Variant generic(const YAML::Node& yaml) {
  if (yaml.IsSequence()) {
    Variant::Array items;
    for (const auto& item : yaml) items.push_back(generic(item));
    return items;
  }
  if (yaml.IsMap()) {
    Variant::Dictionary entries;
    // Keys are read as text, so a plain 1 and a quoted "1" give the same key.
    for (const auto& entry : yaml) entries.push_back({entry.first.as<std::string>(), generic(entry.second)});
    return entries;
  }
  if (yaml.IsScalar()) return genericScalar(yaml);
  return Variant();
}

std::optional<Variant> numbersTuple(const YAML::Node& yaml, Variant::Type want, std::string& error) {
  Variant v = generic(yaml);
  std::size_t need = want == Variant::Type::Vector2 ? 2 : want == Variant::Type::Vector3 ? 3 : 4;
  // A scalar in text form, such as Color(...), may already have the wanted kind and needs no list
  // check.
  if (v.type() == want) return v;
  const auto& items = v.asArray();
  // A colour may leave out alpha: [1, 0.5, 0] passes with three items, and f[3] keeps its initial
  // 1.
  bool colorWithoutAlpha = want == Variant::Type::Rgba && items.size() == 3;
  if (v.type() != Variant::Type::List || (items.size() != need && !colorWithoutAlpha)) {
    error = "expected a " + std::string(Variant::typeName(want)) + " as a list of " + std::to_string(need) + " numbers";
    return std::nullopt;
  }
  float f[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].isNumber()) {
      error = "expected numbers in the " + std::string(Variant::typeName(want));
      return std::nullopt;
    }
    f[i] = static_cast<float>(items[i].asFloat());
  }
  if (want == Variant::Type::Vector2) return Variant(Vec2(f[0], f[1]));
  if (want == Variant::Type::Vector3) return Variant(Vec3(f[0], f[1], f[2]));
  return Variant(Color{f[0], f[1], f[2], f[3]});
}

}  // namespace

std::optional<Variant> yamlToVariant(const YAML::Node& yaml, Variant::Type want, std::string& error) {
  using T = Variant::Type;
  switch (want) {
    case T::Nil:
      return generic(yaml);
    case T::String:
      if (!yaml.IsScalar()) break;
      // The scalar is taken unparsed, so a plain 12 or true stays text here.
      return Variant(yaml.Scalar());
    case T::Vector2:
    case T::Vector3:
    case T::Rgba:
      return numbersTuple(yaml, want, error);
    case T::List:
      if (!yaml.IsSequence()) break;
      return generic(yaml);
    case T::Map:
      if (!yaml.IsMap()) break;
      return generic(yaml);
    case T::Float: {
      Variant v = yaml.IsScalar() && !isQuoted(yaml) ? genericScalar(yaml) : Variant();
      // Whatever counts as a number is converted, whereas Int and Bool below need the exact kind.
      // Quoted scalars become Nil first, so "3" in quotes is refused for all three.
      if (v.isNumber()) return Variant(v.asFloat());
      break;
    }
    case T::Int:
    case T::Bool: {
      Variant v = yaml.IsScalar() && !isQuoted(yaml) ? genericScalar(yaml) : Variant();
      if (v.type() == want) return v;
      break;
    }
    case T::Reference:
      error = "node references cannot be stored in a scene; store a node path";
      return std::nullopt;
  }
  // Each case that breaks out of the switch on a mismatch ends here.
  error = "expected a " + std::string(Variant::typeName(want));
  return std::nullopt;
}

}  // namespace gloam
