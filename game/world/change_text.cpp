/*
 * Answers the bus's changeText by matching its keys against node names and writing either the
 * given text or this swapper's own.
 */
#include "game/world/change_text.h"

#include "game/core/name_key.h"
#include "game/core/signal_bus.h"
#include "game/core/singletons.h"
#include "game/world/world_nodes.h"

namespace pzq {

const gloam::ClassInfo& ChangeText::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ChangeText>("changeText", &DialogueText::staticClassInfo(), false)
          .method("onChangeText", &ChangeText::onChangeText)
          .build();
  return info;
}

void ChangeText::ready() { signalBus(*this).changeText.connect(this, &ChangeText::onChangeText); }

void ChangeText::onChangeText(const std::string& object, const std::string& type, const std::string& newText) {
  Node* holder = parent();
  if (!holder) return;
  if (nameHasKey(holder->name(), object)) setNodeText(holder->findChild(type), newText);
  // newText is ignored here: the signal only picks the stored text. Both tests run, so one signal
  // may change a child and the parent alike.
  if (nameHasKey(object, "ALT") && nameHasKey(name(), type)) setNodeText(holder, text);
}

bool ChangeText::checkStoredScene(std::string& fault) const {
  // Without a parent there is nothing to search, so the check passes.
  if (!text.empty() || !parent() || parent()->findChild("context")) return true;
  fault = "a text swapper without a text of its own needs a sibling 'context'";
  return false;
}

}  // namespace pzq
