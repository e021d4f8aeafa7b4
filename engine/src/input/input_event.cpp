/*
 * Builds InputEvents, with one function for each kind of event, filling the fields that kind uses
 * and leaving the rest at their defaults. InputMap::match() later compares code with the bindings,
 * so the names given here must be spelled as in the input map.
 */
#include "gloam/input/input_event.h"

namespace gloam {

InputEvent InputEvent::key(std::string name, bool pressed) {
  InputEvent e;
  e.type = InputEventType::Key;
  e.code = std::move(name);
  e.pressed = pressed;
  return e;
}

InputEvent InputEvent::mouseButton(std::string button, bool pressed, Vec2 position) {
  InputEvent e;
  e.type = InputEventType::MouseButton;
  e.code = std::move(button);
  e.pressed = pressed;
  e.position = position;
  return e;
}

InputEvent InputEvent::mouseMotion(Vec2 position, Vec2 relative) {
  InputEvent e;
  e.type = InputEventType::MouseMotion;
  e.position = position;
  e.relative = relative;
  return e;
}

InputEvent InputEvent::padButton(int device, std::string padName, std::string button, bool pressed) {
  InputEvent e;
  e.type = InputEventType::PadButton;
  e.device = device;
  e.padName = std::move(padName);
  e.code = std::move(button);
  e.pressed = pressed;
  // Mirrors pressed as a strength, so value can be read for buttons as well as axes.
  e.value = pressed ? 1.0f : 0.0f;
  return e;
}

// pressed is not set: whether an axis counts as pressed depends on the action's dead zone, which
// match() applies.
InputEvent InputEvent::padAxis(int device, std::string padName, std::string axis, float value) {
  InputEvent e;
  e.type = InputEventType::PadAxis;
  e.device = device;
  e.padName = std::move(padName);
  e.code = std::move(axis);
  e.value = value;
  return e;
}

// The finger number travels in device, and pressed always agrees with the event type.
InputEvent InputEvent::touch(int finger, Vec2 position, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::TouchDown : InputEventType::TouchUp;
  e.device = finger;
  e.position = position;
  e.pressed = down;
  return e;
}

InputEvent InputEvent::drag(int finger, Vec2 position, Vec2 relative) {
  InputEvent e;
  e.type = InputEventType::Drag;
  e.device = finger;
  e.position = position;
  e.relative = relative;
  return e;
}

InputEvent InputEvent::action(std::string name, bool pressed, float strength) {
  InputEvent e;
  e.type = InputEventType::Action;
  e.code = std::move(name);
  e.pressed = pressed;
  // A release carries strength 0 whatever the caller passed.
  e.value = pressed ? strength : 0.0f;
  return e;
}

}  // namespace gloam
