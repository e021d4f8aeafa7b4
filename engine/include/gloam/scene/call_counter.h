#pragma once
// CallCounter: counts calls made to it by connections, animation keys and scripts. Used by the
// development scenes and tests to see that something fired, and how often.
#include "gloam/core/variant.h"
#include "gloam/scene/node.h"

namespace gloam {

class CallCounter : public Node {
  GLOAM_CLASS(CallCounter, Node)

 public:
  CallCounter() = default;
  explicit CallCounter(std::string name) : Node(std::move(name)) {}

  int calls = 0;
  Variant lastArgument;

  void hit() { ++calls; }
  void hitWith(Variant argument) {
    ++calls;
    lastArgument = std::move(argument);
  }
};

}  // namespace gloam
