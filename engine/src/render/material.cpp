/*
 * Converts materials between their members and the Variant maps used as data. Reading goes through
 * a table that pairs each key with a small function checking the value's type and storing it, so
 * fromData itself knows no member. Writing lists the same keys by hand in toData, so a new
 * property needs an entry in both places. Shader parameters are kept apart by name, and are read
 * from and written to the nested "params" map.
 */
#include "gloam/render/material.h"

#include <functional>
#include <vector>

#include "variant_read.h"

namespace gloam {

void Material::setShaderParameter(std::string_view name, Variant value) {
  auto found = parameters_.find(name);
  if (found != parameters_.end()) {
    found->second = std::move(value);
  } else {
    parameters_.emplace(std::string(name), std::move(value));
  }
}

// An unset name gives a reference to one shared nil value, so callers need no null test but cannot
// tell a missing parameter from one set to nil.
const Variant& Material::shaderParameter(std::string_view name) const {
  static const Variant nil;
  auto found = parameters_.find(name);
  return found == parameters_.end() ? nil : found->second;
}

namespace {

using Reader = std::function<bool(Material&, const Variant&)>;

// Only a real Bool is accepted: a number such as 1 is refused and the member keeps its value.
template <class T>
Reader flag(T Material::*member) {
  return [member](Material& m, const Variant& v) {
    if (v.type() != Variant::Type::Bool) return false;
    m.*member = v.asBool();
    return true;
  };
}

Reader real(float Material::*member) {
  return [member](Material& m, const Variant& v) {
    auto n = data::number(v);
    if (n) m.*member = *n;
    return n.has_value();
  };
}

Reader colour(Color Material::*member) {
  return [member](Material& m, const Variant& v) {
    auto c = data::color(v);
    if (c) m.*member = *c;
    return c.has_value();
  };
}

Reader text(std::string Material::*member) {
  return [member](Material& m, const Variant& v) {
    if (v.type() != Variant::Type::String) return false;
    m.*member = v.asString();
    return true;
  };
}

// Adds to the parameters already set rather than replacing them. A list [1, 0.5, 0] is stored as a
// Vec3 and [1, 0.5, 0, 1] as a Color, while a list of one or five numbers is refused. Entries
// stored before a bad one stay.
bool readParams(Material& m, const Variant& v) {
  if (v.type() != Variant::Type::Map) return false;
  for (const DictionaryEntry& entry : v.asDictionary()) {
    // Number lists of 3 or 4 stand for colours and vectors in scene files.
    Variant value = entry.value;
    if (value.type() == Variant::Type::List) {
      auto n = data::numbers(value);
      if (!n) return false;
      if (n->size() == 2)
        value = Vec2((*n)[0], (*n)[1]);
      else if (n->size() == 3)
        value = Vec3((*n)[0], (*n)[1], (*n)[2]);
      else if (n->size() == 4)
        value = Color{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
      else
        return false;
    }
    m.setShaderParameter(entry.key, std::move(value));
  }
  return true;
}

// Built on the first call and kept, since fromData walks it for each entry it reads.
const std::vector<std::pair<std::string, Reader>>& readers() {
  static const std::vector<std::pair<std::string, Reader>> table = {
      {"shader", text(&Material::shader)},
      {"albedoColor", colour(&Material::albedoColor)},
      {"albedoTexture", text(&Material::albedoTexture)},
      {"uvScale",
       [](Material& m, const Variant& v) {
         auto s = data::vec2(v);
         if (s) m.uvScale = *s;
         return s.has_value();
       }},
      {"emission", colour(&Material::emission)},
      {"emissionEnergy", real(&Material::emissionEnergy)},
      {"roughness", real(&Material::roughness)},
      {"unshaded", flag(&Material::unshaded)},
      {"transparent", flag(&Material::transparent)},
      {"doubleSided", flag(&Material::doubleSided)},
      {"castShadow", flag(&Material::castShadow)},
      {"params", readParams},
  };
  return table;
}

}  // namespace

// Writes straight into `material`: keys that are absent leave its members as they were, and a
// failure leaves the entries before the bad one applied. Pass a fresh Material to get defaults for
// what the data omits.
bool Material::fromData(const Variant& data, Material& material, std::string& error) {
  if (data.type() != Variant::Type::Map) {
    error = "a material must be a map";
    return false;
  }
  for (const DictionaryEntry& entry : data.asDictionary()) {
    bool known = false;
    for (const auto& [key, read] : readers()) {
      if (key != entry.key) continue;
      known = true;
      if (!read(material, entry.value)) {
        error = "material key '" + key + "' has a wrong value";
        return false;
      }
    }
    if (!known) {
      error = "unknown material key '" + entry.key + "'";
      return false;
    }
  }
  return true;
}

// Writes default values too. Parameters that came from lists go out as vectors or colours, which
// readParams stores unchanged when it reads them back.
Variant Material::toData() const {
  auto colourValue = [](Color c) { return Variant(c); };
  Variant::Dictionary params;
  for (const auto& [name, value] : parameters_) params.push_back({name, value});
  return Variant::Dictionary{
      {"shader", shader},
      {"albedoColor", colourValue(albedoColor)},
      {"albedoTexture", albedoTexture},
      {"uvScale", uvScale},
      {"emission", colourValue(emission)},
      {"emissionEnergy", emissionEnergy},
      {"roughness", roughness},
      {"unshaded", unshaded},
      {"transparent", transparent},
      {"doubleSided", doubleSided},
      {"castShadow", castShadow},
      {"params", Variant(std::move(params))},
  };
}

}  // namespace gloam
