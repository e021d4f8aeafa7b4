#pragma once
// The engine's text form of values, used for dialogue texts and the save file:
//   lists of texts   ["a", "b\"c", "line\nbreak"]   (white space and line breaks between entries)
//   whole numbers    [0, 3, 99, 98]      reals  0.5, -2e3
//   colours          Color(1, 1, 1, 1)   vectors Vector2(x, y), Vector3(x, y, z)
//   true, false, null
// Parsing never throws; malformed text gives a ParseResult with an error and its offset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/core/variant.h"

namespace gloam {

struct ParseResult {
  Variant value;
  std::string error;       ///< empty on success
  std::size_t offset = 0;  ///< byte offset of the fault
  bool ok() const { return error.empty(); }
};

namespace text_form {

/// Deepest nesting of lists accepted; deeper input is refused rather than risking the stack.
inline constexpr int kMaxDepth = 64;

ParseResult parse(std::string_view text);
std::string write(const Variant& value);

/// Typed readers: nullopt with `error` for text that is not exactly a list of that kind. The
/// forms without `error` serve callers that fall back to a default value.
std::optional<std::vector<std::string>> parseTextList(std::string_view text, std::string& error);
std::optional<std::vector<std::string>> parseTextList(std::string_view text);
std::optional<std::vector<std::int64_t>> parseIntList(std::string_view text, std::string& error);
std::optional<std::vector<std::int64_t>> parseIntList(std::string_view text);

std::string writeTextList(const std::vector<std::string>& texts);
std::string writeIntList(const std::vector<std::int64_t>& numbers);

}  // namespace text_form
}  // namespace gloam
