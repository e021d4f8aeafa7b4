#pragma once
// Input device tracking: which device the player uses, as the text Global.inputDevice holds
// ("Keyboard : Device 0", "Pro Controller : Device 1", or "0" before any), the game pads' dead
// zone, and the mouse mode the menus want. Pure rules; Global's input handler applies them.
#include <optional>
#include <string>

#include "gloam/input/input.h"
#include "gloam/input/input_event.h"

namespace pzq {

/// Pad axis movements strictly inside (-0.1, 0.1) are ignored by the device steps.
inline constexpr float kPadDeadZone = 0.1f;

bool insidePadDeadZone(const gloam::InputEvent& event);

/// The device text an event gives, or nullopt for events that leave it (touch, drag, actions).
std::optional<std::string> deviceTextOf(const gloam::InputEvent& event);

/// The mouse mode for key and mouse events: nullopt leaves it unchanged.
struct MenuMouseState {
  bool titleOnShow = false;
  bool menuOpen = false;
  bool fullscreen = false;
  bool playerLock = false;
};
std::optional<gloam::MouseMode> menuMouseMode(const MenuMouseState& state);

}  // namespace pzq
