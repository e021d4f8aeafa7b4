/*
 * Keeps a call count, the last text and a running history, registered by name in the class info
 * beside the methods that change them.
 */
#include "gloam/animation/method_recorder.h"

namespace gloam {

const ClassInfo& MethodRecorder::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MethodRecorder>("MethodRecorder", &Node::staticClassInfo())
                                    .field("calls", &MethodRecorder::calls)
                                    .field("lastText", &MethodRecorder::lastText)
                                    .field("history", &MethodRecorder::history)
                                    .method("record", &MethodRecorder::record)
                                    .method("recordText", &MethodRecorder::recordText)
                                    .method("reset", &MethodRecorder::reset)
                                    .build();
  return info;
}

void MethodRecorder::recordText(const std::string& text) {
  ++calls;
  lastText = text;
  // The separator follows the last text too: recording "a" and then "b" leaves "a b " with a
  // trailing space.
  history += text + " ";
}

void MethodRecorder::reset() {
  calls = 0;
  lastText.clear();
  history.clear();
}

}  // namespace gloam
