#pragma once
// DialogueText: a node that carries one text for its parent object and stays out of view: the
// message lists of a dialogue tree (Text1, Conversation1/Text1, Option2, ...) and the object's
// `range`, `itemName` and `context`.
#include <string>

#include "gloam/scene/node.h"

namespace pzq {

class DialogueText : public gloam::Node {
  GLOAM_CLASS(DialogueText, gloam::Node)

 public:
  DialogueText() = default;

  std::string text;
};

/// MessageText: a text node holding a message list (Text1, Option2, ...). Its text is checked as
/// the scene loads, so a faulty dialogue refuses the whole scene with the node's path.
class MessageText : public DialogueText {
  GLOAM_CLASS(MessageText, DialogueText)

 public:
  MessageText() = default;
};

/// The text of a node that carries one (a DialogueText or any node with a reflected `text`).
std::string nodeText(const gloam::Node* node);

}  // namespace pzq
