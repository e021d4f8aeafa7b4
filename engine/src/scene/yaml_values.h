#pragma once
// Conversion of YAML values in scene files to Variants, guided by the kind a property declares.
#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>

#include "gloam/core/variant.h"

namespace gloam {

/// Converts `yaml` to a value of kind `want` (Nil: any kind, read generically). nullopt with
/// `error` when the value does not fit.
std::optional<Variant> yamlToVariant(const YAML::Node& yaml, Variant::Type want, std::string& error);

}  // namespace gloam
