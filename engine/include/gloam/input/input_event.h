#pragma once
// Input events as the backends deliver them. Keys are named as SDL names them ("Escape", "W",
// "Space", "`", "Left Shift"); pad buttons and axes by SDL's game-controller names ("a", "start",
// "dpup", "leftx", "righttrigger"); mouse buttons "left", "right", "middle".
#include <string>

#include "gloam/core/math.h"

namespace gloam {

enum class InputEventType {
  Key,
  MouseButton,
  MouseMotion,
  MouseWheel,
  PadButton,
  PadAxis,
  TouchDown,
  TouchUp,
  Drag,
  Action,
};

struct InputEvent {
  InputEventType type = InputEventType::Key;
  int device = 0;        ///< keyboard/mouse device, pad instance or touch finger index
  std::string code;      ///< key name, mouse button, pad button or axis, or action name
  std::string padName;   ///< the game pad's name as the platform reports it
  bool pressed = false;  ///< keys, buttons, touches, actions
  bool echo = false;     ///< a key repeat
  float value = 0.0f;    ///< pad axis -1..1, wheel steps, action strength 0..1
  Vec2 position{0.0f};   ///< pointer position in window pixels
  Vec2 relative{0.0f};   ///< motion and drag since the last event, pixels

  bool isPad() const { return type == InputEventType::PadButton || type == InputEventType::PadAxis; }
  bool isKeyOrMouse() const {
    return type == InputEventType::Key || type == InputEventType::MouseButton || type == InputEventType::MouseMotion ||
           type == InputEventType::MouseWheel;
  }

  static InputEvent key(std::string name, bool pressed);
  static InputEvent mouseButton(std::string button, bool pressed, Vec2 position);
  static InputEvent mouseMotion(Vec2 position, Vec2 relative);
  static InputEvent padButton(int device, std::string padName, std::string button, bool pressed);
  static InputEvent padAxis(int device, std::string padName, std::string axis, float value);
  static InputEvent touch(int finger, Vec2 position, bool down);
  static InputEvent drag(int finger, Vec2 position, Vec2 relative);
  static InputEvent action(std::string name, bool pressed, float strength = 1.0f);
};

}  // namespace gloam
