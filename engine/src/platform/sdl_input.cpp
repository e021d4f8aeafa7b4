/*
 * Sorts each SDL event by type and appends the matching engine events to the caller's list. Keys
 * are handled directly, finger events go to the touch path, and other events are offered to the
 * mouse path and then the controller path. Two maps carry state between calls: the open
 * controllers by instance id, and the slot held by each finger on the screen. Controller buttons
 * and axes therefore depend on the device's added event having been translated earlier, and finger
 * moves and lifts on the finger's down event.
 */
#include "sdl_input.h"

#include <algorithm>

namespace gloam {

// The map owns the handles opened in translateController, so those still plugged in are closed
// here; this has to happen before SDL itself shuts down.
SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

namespace {

const char* mouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return "left";
    case SDL_BUTTON_RIGHT:
      return "right";
    case SDL_BUTTON_MIDDLE:
      return "middle";
    case SDL_BUTTON_X1:
      return "x1";
    case SDL_BUTTON_X2:
      return "x2";
    default:
      // Null tells translateMouse to drop the button, so extra buttons produce no event.
      return nullptr;
  }
}

// The direction is carried by the code and the value is the distance, so callers pass `steps`
// without a sign.
InputEvent wheel(const char* code, float steps, Vec2 position) {
  InputEvent e;
  e.type = InputEventType::MouseWheel;
  e.code = code;
  e.value = steps;
  e.position = position;
  return e;
}

Vec2 mousePosition() {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void SdlInput::translate(const SDL_Event& event, Vec2 windowSize, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      // SDL gives an empty string for a key without a name, and such a key could not be matched by
      // name.
      if (!name || !*name) return;
      InputEvent e = InputEvent::key(name, event.type == SDL_KEYDOWN);
      // While a key is held, SDL repeats the key-down event; the flag lets a listener tell those
      // from the first press.
      e.echo = event.key.repeat != 0;
      out.push_back(std::move(e));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      translateTouch(event, windowSize, out);
      return;
    default:
      break;
  }
  // The two handlers switch on different event types, so at most one of them acts.
  translateMouse(event, out);
  translateController(event, out);
}

void SdlInput::translateMouse(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as emulated mouse events; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const char* name = mouseButtonName(event.button.button);
      if (!name) return;
      out.push_back(InputEvent::mouseButton(name, event.type == SDL_MOUSEBUTTONDOWN,
                                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(
          InputEvent::mouseMotion({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                  {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)}));
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With a flipped (natural) wheel SDL reports the opposite sign, so it is turned back: y = -2
      // flipped becomes 2 and is sent as "wheelup" with value 2.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const float y = static_cast<float>(event.wheel.y) * flip;
      const float x = static_cast<float>(event.wheel.x) * flip;
      // The axes are tested separately: a diagonal scroll gives two events, vertical first, and an
      // axis at zero gives none.
      if (y != 0.0f) out.push_back(wheel(y > 0.0f ? "wheelup" : "wheeldown", std::abs(y), mousePosition()));
      if (x != 0.0f) out.push_back(wheel(x > 0.0f ? "wheelright" : "wheelleft", std::abs(x), mousePosition()));
      return;
    }
    default:
      return;
  }
}

void SdlInput::translateController(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, while the removal, button and axis events
      // carry an instance id. The map is therefore keyed by the id read back from the opened
      // controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto found = controllers_.find(event.cdevice.which);
      if (found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // SDL finds only controllers that are open, so an event from one that is not gives null and
      // is dropped below.
      SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cbutton.which);
      const char* button =
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (!controller || !button) return;
      const char* name = SDL_GameControllerName(controller);
      out.push_back(
          InputEvent::padButton(event.cbutton.which, name ? name : "", button, event.type == SDL_CONTROLLERBUTTONDOWN));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.caxis.which);
      const char* axis = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
      if (!controller || !axis) return;
      const char* name = SDL_GameControllerName(controller);
      // SDL's range is -32768..32767; the far negative end would read a hair below -1.
      const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      out.push_back(InputEvent::padAxis(event.caxis.which, name ? name : "", axis, value));
      return;
    }
    default:
      return;
  }
}

// Returns the finger's slot. A new finger takes the lowest free one, or gets -1 when `allocate` is
// false. With slots 0 and 1 held, lifting the first frees 0 for the next finger while the other
// keeps 1.
int SdlInput::fingerSlot(SDL_FingerID finger, bool allocate) {
  auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  if (!allocate) return -1;
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
  fingers_[finger] = slot;
  return slot;
}

void SdlInput::translateTouch(const SDL_Event& event, Vec2 windowSize, std::vector<InputEvent>& out) {
  const SDL_TouchFingerEvent& t = event.tfinger;
  // SDL's finger coordinates are fractions of the window: x = 0.5 in a window 1280 wide becomes
  // 640.
  const Vec2 position = Vec2(t.x, t.y) * windowSize;
  if (event.type == SDL_FINGERDOWN) {
    out.push_back(InputEvent::touch(fingerSlot(t.fingerId, true), position, true));
    return;
  }
  const int slot = fingerSlot(t.fingerId, false);
  if (slot < 0) return;  // a finger that went down before the window saw it
  if (event.type == SDL_FINGERUP) {
    out.push_back(InputEvent::touch(slot, position, false));
    // The slot is freed only after the lift has been reported with it; otherwise the map would
    // fill and new fingers would get ever higher slots.
    fingers_.erase(t.fingerId);
  } else {
    // The movement is a fraction of the window too, so it needs the same scaling as the position.
    out.push_back(InputEvent::drag(slot, position, Vec2(t.dx, t.dy) * windowSize));
  }
}

}  // namespace gloam
