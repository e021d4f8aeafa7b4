#pragma once
// ClassRegistry: the classes that scene files may name, by name. Engine subsystems register their
// node types and the game registers its components at start-up.
#include <map>
#include <string>
#include <string_view>

#include "gloam/core/class_info.h"

namespace gloam {

class ClassRegistry {
 public:
  /// Registers a class with its ClassInfo (T::staticClassInfo()).
  template <class T>
  void add() {
    add(T::staticClassInfo());
  }
  void add(const ClassInfo& info);
  const ClassInfo* find(std::string_view name) const;
  const std::map<std::string, const ClassInfo*, std::less<>>& all() const { return classes_; }

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace gloam
