/*
 * Turns a press into an input event for the stored action and reveals the button's group at the
 * first touch.
 */
#include "game/platform/action_button.h"

#include "gloam/input/input_event.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& ActionButton::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<ActionButton>("ActionButton", &gloam::Button::staticClassInfo(), false)
          .method("onPressed", &ActionButton::onPressed)
          .build();
  return info;
}

void ActionButton::ready() {
  gloam::Button::ready();
  pressed.connect(this, &ActionButton::onPressed);
  setInputProcessing(true);
}

void ActionButton::onPressed() {
  gloam::SceneTree* running = tree();
  // An empty action, as the default constructor leaves it, sends nothing.
  if (!running || action_.empty()) return;
  // Feeding the pressed event presses the action too: one fresh press per tap, as a key's.
  running->dispatchInput(gloam::InputEvent::action(action_, true, strength_));
}

void ActionButton::input(gloam::InputEvent& event) {
  if (event.type != gloam::InputEventType::TouchDown) return;
  if (auto* group = dynamic_cast<gloam::Control*>(parent())) group->show();
  // One touch is enough, so this button stops listening; other kinds of event leave it waiting.
  setInputProcessing(false);
}

}  // namespace pzq
