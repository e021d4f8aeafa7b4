#pragma once
// Name keys: most events carry a key that a listener compares with a node name by plain,
// case-sensitive substring; an empty key matches every name.
#include <string_view>

namespace pzq {

inline bool nameHasKey(std::string_view name, std::string_view key) { return name.find(key) != std::string_view::npos; }

}  // namespace pzq
