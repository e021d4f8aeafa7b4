#pragma once
// changeText: a text swapper, a child of an interactable object or of a dialogue text node, that
// answers the bus's changeText(object, type, newText).
// - Where `object` occurs in the parent's name, the parent's child named `type` gets newText: how
//   an object's action word (its `context` child) changes.
// - Where `object` holds "ALT" and `type` occurs in this swapper's own name, the parent (a dialogue
//   text node) takes this swapper's own text: a text node carries its alternative dialogues as
//   swappers, and the story picks one by a key in the swapper's name.
// A swapper with no text of its own serves only the first form, so its parent must have a
// `context` child; a scene without it is refused when it loads.
#include <string>

#include "game/dialogue/dialogue_text.h"

namespace pzq {

/// Its `text` is the alternative message list it holds (text form of a list of texts), or "".
class ChangeText : public DialogueText {
  GLOAM_CLASS(ChangeText, DialogueText)

 public:
  ChangeText() = default;

  void onChangeText(const std::string& object, const std::string& type, const std::string& newText);

  void ready() override;
  bool checkStoredScene(std::string& fault) const override;
};

}  // namespace pzq
