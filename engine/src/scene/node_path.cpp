/*
 * Splits a slash-separated path into names and writes it back, dropping empty and "." parts, so
 * "/a//./b" comes back as "/a/b".
 */
#include "gloam/scene/node_path.h"

namespace gloam {

NodePath::NodePath(std::string_view text) {
  if (!text.empty() && text.front() == '/') {
    absolute_ = true;
    text.remove_prefix(1);
  }
  while (!text.empty()) {
    std::size_t slash = text.find('/');
    std::string_view part = text.substr(0, slash);
    if (!part.empty() && part != ".") names_.emplace_back(part);
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
}

std::string NodePath::toString() const {
  std::string out = absolute_ ? "/" : "";
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (i) out += '/';
    out += names_[i];
  }
  // Only a relative path without names is empty here; it is written as ".".
  return out.empty() ? "." : out;
}

}  // namespace gloam
