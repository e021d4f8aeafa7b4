/*
 * Keeps a path as step names plus an absolute flag, the form Node::getNode takes.
 */
#pragma once
// NodePath: "Child/Grandchild", "../Sibling", "." and absolute "/root/Scene/Node".
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class NodePath {
 public:
  NodePath() = default;
  NodePath(std::string_view text);
  // `text` must not be null: string_view measures its length.
  NodePath(const char* text) : NodePath(std::string_view(text)) {}

  bool isAbsolute() const { return absolute_; }
  // An absolute path without names is not empty; a default-constructed one is.
  bool isEmpty() const { return !absolute_ && names_.empty(); }
  const std::vector<std::string>& names() const { return names_; }
  std::string toString() const;

 private:
  std::vector<std::string> names_;
  bool absolute_ = false;
};

}  // namespace gloam
