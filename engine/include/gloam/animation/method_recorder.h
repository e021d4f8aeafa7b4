#pragma once
// MethodRecorder: a node that counts the calls it receives by name. Development scenes and tests
// point animation method keys, timers and scene connections at it to see what was called.
#include <string>

#include "gloam/scene/node.h"

namespace gloam {

class MethodRecorder : public Node {
  GLOAM_CLASS(MethodRecorder, Node)

 public:
  MethodRecorder() = default;

  int calls = 0;         ///< every call of record() and recordText()
  std::string lastText;  ///< the text of the last recordText() call
  std::string history;   ///< the texts of all recordText() calls, each followed by a space

  void record() { ++calls; }
  void recordText(const std::string& text);
  void reset();
};

}  // namespace gloam
