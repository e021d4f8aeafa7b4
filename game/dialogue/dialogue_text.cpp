/*
 * Registers two text-carrying node types and reads a node's text by type first and by reflection
 * second. MessageText registers `text` again with a check, so its value has to pass
 * checkMessageText, while a plain DialogueText has no such check.
 */
#include "game/dialogue/dialogue_text.h"

#include "game/dialogue/message_list.h"

namespace pzq {

const gloam::ClassInfo& DialogueText::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<DialogueText>("DialogueText", &gloam::Node::staticClassInfo(), false)
          .field("text", &DialogueText::text)
          .build();
  return info;
}

const gloam::ClassInfo& MessageText::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<MessageText>("MessageText", &DialogueText::staticClassInfo(), false)
          .property(
              "text", [](const MessageText& m) { return m.text; },
              [](MessageText& m, std::string value) { m.text = std::move(value); })
          .checked("text", [](const gloam::Variant& value,
                              std::string& error) { return checkMessageText(value.asString(), error); })
          .build();
  return info;
}

// A null node and one without a `text` property both give an empty string, so callers can pass on
// a failed lookup.
std::string nodeText(const gloam::Node* node) {
  if (!node) return "";
  if (auto* carrier = dynamic_cast<const DialogueText*>(node)) return carrier->text;
  gloam::Variant value;
  if (gloam::getProperty(*node, "text", value)) return value.asString();
  return "";
}

}  // namespace pzq
