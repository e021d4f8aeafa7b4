#pragma once
// SdlInput: turns SDL events into the engine's InputEvents, and keeps the game controllers that
// are plugged in open (their names come from SDL's controller database).
#include <SDL.h>

#include <map>
#include <vector>

#include "gloam/input/input_event.h"

namespace gloam {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Appends what `event` means (nothing for events the game does not use). `windowSize` in
  /// window pixels turns touch positions (0..1 from SDL) into pixels.
  void translate(const SDL_Event& event, Vec2 windowSize, std::vector<InputEvent>& out);

 private:
  void translateController(const SDL_Event& event, std::vector<InputEvent>& out);
  void translateTouch(const SDL_Event& event, Vec2 windowSize, std::vector<InputEvent>& out);
  void translateMouse(const SDL_Event& event, std::vector<InputEvent>& out);
  int fingerSlot(SDL_FingerID finger, bool allocate);

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small stable indices
};

}  // namespace gloam
