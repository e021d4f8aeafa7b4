#pragma once
// Lines are typed one character at a time; Chinese characters take three bytes in UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace pzq {

/// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string> utf8Characters(std::string_view text);

}  // namespace pzq
