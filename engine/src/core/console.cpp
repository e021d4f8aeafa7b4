/*
 * Keeps the latest 500 lines in memory and, while echo is on, writes each new one to stdout and
 * flushes it.
 */
#include "gloam/core/console.h"

#include <cstdio>

namespace gloam {

void Console::record(std::string_view text) {
  constexpr std::size_t kKept = 500;
  lines_.emplace_back(text);
  if (lines_.size() > kKept) lines_.pop_front();
}

void Console::line(std::string_view text) {
  record(text);
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

}  // namespace gloam
