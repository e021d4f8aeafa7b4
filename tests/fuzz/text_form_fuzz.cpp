// libFuzzer target: the text form parser must turn any bytes into a value or a failure value.
#include <cstddef>
#include <cstdint>

#include "gloam/core/text_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  gloam::ParseResult r = gloam::text_form::parse(text);
  if (r.ok()) {
    // Whatever parses must write back to text that parses to the same value.
    gloam::ParseResult again = gloam::text_form::parse(gloam::text_form::write(r.value));
    if (!again.ok() || !(again.value == r.value)) __builtin_trap();
  }
  gloam::text_form::parseIntList(text);
  gloam::text_form::parseTextList(text);
  return 0;
}
