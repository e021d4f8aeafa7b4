#include "gloam/input/input.h"

namespace gloam {

const Input::State* Input::find(std::string_view action) const {
  auto it = states_.find(action);
  return it == states_.end() ? nullptr : &it->second;
}

bool Input::isActionPressed(std::string_view action) const {
  const State* s = find(action);
  return s && s->pressed;
}

float Input::getActionStrength(std::string_view action) const {
  const State* s = find(action);
  return s ? s->strength : 0.0f;
}

bool Input::justChanged(const State& s) const { return inTick_ ? s.changeTick == tick_ : s.changeFrame == frame_; }

bool Input::isActionJustPressed(std::string_view action) const {
  const State* s = find(action);
  return s && s->pressed && justChanged(*s);
}

bool Input::isActionJustReleased(std::string_view action) const {
  const State* s = find(action);
  return s && !s->pressed && justChanged(*s);
}

void Input::setState(std::string_view action, bool pressed, float strength) {
  auto it = states_.find(action);
  if (it == states_.end()) it = states_.emplace(std::string(action), State{}).first;
  State& s = it->second;
  // Every press counts as fresh, also of an action already held: on-screen buttons are tapped
  // again without a release in between. Changes are "just" for the current frame and for the
  // next physics tick to run (or the running one, when made inside a tick).
  if (pressed || s.pressed) {
    s.changeFrame = frame_;
    s.changeTick = inTick_ ? tick_ : nextTick_;
  }
  s.pressed = pressed;
  s.strength = pressed ? strength : 0.0f;
}

void Input::actionPress(std::string_view action, float strength) { setState(action, true, strength); }

void Input::actionRelease(std::string_view action) {
  auto it = states_.find(std::string(action));
  if (it != states_.end() && it->second.pressed) setState(action, false, 0.0f);
}

void Input::parseEvent(const InputEvent& event) {
  if (event.type == InputEventType::MouseMotion || event.type == InputEventType::MouseButton)
    mousePosition_ = event.position;
  if (event.echo) return;
  for (const auto& action : map_.actions()) {
    auto strength = map_.match(event, action);
    if (!strength) continue;
    if (event.type == InputEventType::MouseWheel) continue;  // wheel steps are events only
    bool pressed = *strength > 0.0f;
    auto it = states_.find(action.name);
    bool wasPressed = it != states_.end() && it->second.pressed;
    if (pressed == wasPressed && event.type != InputEventType::Action) {
      if (pressed) it->second.strength = *strength;  // an analogue change, not a new press
      continue;
    }
    setState(action.name, pressed, *strength);
  }
}

}  // namespace gloam
