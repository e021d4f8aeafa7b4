#pragma once
// Console lines: the only output the game gives besides the picture and sound. Lines go to
// standard output and are kept (the last few hundred) so automation scripts and tests can read them.
#include <deque>
#include <string>
#include <string_view>

namespace gloam {

class Console {
 public:
  void line(std::string_view text);
  /// Keeps a line for readers without printing it (it went to standard error instead).
  void record(std::string_view text);
  const std::deque<std::string>& lines() const { return lines_; }
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::deque<std::string> lines_;
  bool echo_ = true;
};

}  // namespace gloam
