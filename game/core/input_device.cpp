/*
 * Pure rules that turn an input event into a dead zone answer or a device text, and the menu state
 * into a mouse mode.
 */
#include "game/core/input_device.h"

#include <cmath>

namespace pzq {

bool insidePadDeadZone(const gloam::InputEvent& event) {
  return event.type == gloam::InputEventType::PadAxis && std::abs(event.value) < kPadDeadZone;
}

std::optional<std::string> deviceTextOf(const gloam::InputEvent& event) {
  if (event.isPad()) return event.padName + " : Device " + std::to_string(event.device);
  if (event.isKeyOrMouse()) return "Keyboard : Device " + std::to_string(event.device);
  return std::nullopt;
}

std::optional<gloam::MouseMode> menuMouseMode(const MenuMouseState& state) {
  using gloam::MouseMode;
  // The title tests the lock before the window and an open menu does the reverse: windowed and
  // locked gives nullopt on the title but Visible in a menu.
  if (state.titleOnShow) {
    if (state.playerLock) return std::nullopt;
    return state.fullscreen ? MouseMode::Confined : MouseMode::Visible;
  }
  if (!state.menuOpen) return std::nullopt;
  if (!state.fullscreen) return MouseMode::Visible;
  if (state.playerLock) return std::nullopt;
  return MouseMode::Confined;
}

}  // namespace pzq
