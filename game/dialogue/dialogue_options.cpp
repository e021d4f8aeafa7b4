/*
 * Drives a menu of up to four option buttons from the state of the sibling ScreenText and the
 * object it speaks for. Showing the menu looks up the option children under the text node read
 * last and sets each button's state from their markers; a press plays the chosen list through
 * ScreenText and updates markers and buttons. The object's textPath is the shared state, since
 * getText moves it from the offering text to the chosen option.
 */
#include "game/dialogue/dialogue_options.h"

#include <string>

#include "game/core/global.h"
#include "game/core/name_key.h"
#include "game/core/singletons.h"
#include "game/dialogue/object_text.h"
#include "game/dialogue/screen_text.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/button.h"

namespace pzq {
namespace {

constexpr const char* kGroup = "optionBox";

}  // namespace

const gloam::ClassInfo& DialogueOptions::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<DialogueOptions>("dialogueOptions", &gloam::Control::staticClassInfo(), false)
          .method("optionSelected", &DialogueOptions::optionSelected)
          .build();
  return info;
}

gloam::Button* DialogueOptions::button(int k) const {
  return dynamic_cast<gloam::Button*>(findDescendant("Option" + std::to_string(k)));
}

std::vector<gloam::Button*> DialogueOptions::optionButtons() const {
  std::vector<gloam::Button*> out;
  if (!tree()) return out;
  // The group spans the whole tree, so isAncestorOf keeps only this menu's own buttons.
  for (gloam::Node* node : tree()->nodesInGroup(kGroup))
    if (auto* b = dynamic_cast<gloam::Button*>(node); b && isAncestorOf(b)) out.push_back(b);
  return out;
}

ObjectText* DialogueOptions::speaker() const {
  const auto* text = getNodeAs<ScreenText>("../ScreenText");
  return text ? text->textTarget.get() : nullptr;
}

void DialogueOptions::ready() {
  for (int k = 1; k <= 4; ++k)
    if (gloam::Button* b = button(k)) b->pressed.connect(this, [this, k] { optionSelected(k); });
}

void DialogueOptions::visibilityNotice() {
  if (visible())
    onShown();
  else
    onHidden();
}

void DialogueOptions::onShown() {
  global(*this).PlayerLock = true;
  if (gloam::Button* first = button(1)) first->grabFocus();
  ObjectText* object = speaker();
  const gloam::Node* offered = object ? object->textNode() : nullptr;
  if (!offered) return;
  for (gloam::Button* b : optionButtons()) {
    const gloam::Node* choice = offered->findChild(b->name());
    if (!choice) continue;
    // A choice with `grey` but no `disabled` keeps whatever state its button already has.
    if (choice->findChild("disabled"))
      b->setDisabled(true);
    else if (!choice->findChild("grey"))
      b->setDisabled(false);
  }
}

void DialogueOptions::onHidden() {
  for (gloam::Button* b : optionButtons())
    if (nameHasKey(b->name(), "Option")) b->setDisabled(false);
}

void DialogueOptions::optionSelected(int id) {
  hide();
  global(*this).PlayerLock = true;
  auto* text = getNodeAs<ScreenText>("../ScreenText");
  ObjectText* object = speaker();
  if (!text || !object) return;
  // getText must run before textNode below: it moves textPath to, say, Text1/Option2, so `chosen`
  // is then the option's own node with its markers.
  text->play(object->getText("Option" + std::to_string(id)));
  gloam::Node* chosen = object->textNode();
  const std::string digit = std::to_string(id);
  auto greyOut = [&] {
    for (gloam::Button* b : optionButtons())
      if (nameHasKey(b->name(), digit)) b->setDisabled(true);
  };
  if (chosen && chosen->findChild("grey")) {
    greyOut();
  } else if (gloam::Node* once = chosen ? chosen->findChild("once") : nullptr) {
    greyOut();
    // The renamed marker makes onShown disable this choice from now on.
    once->setName("disabled");
  }
  // Hidden one by one, because runOption shows only the buttons it labels.
  for (gloam::Button* b : optionButtons()) b->hide();
}

}  // namespace pzq
