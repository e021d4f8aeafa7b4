#pragma once
// The interface actions that work the controls: "ui_accept", "ui_up", "ui_down", "ui_left" and
// "ui_right", read from input events through the input map.
#include <optional>
#include <string>

#include "gloam/input/input_map.h"
#include "gloam/ui/control.h"

namespace gloam {

/// Adds the interface actions the input map lacks, with the usual bindings: Return, keypad
/// Enter, Space and pad "a" accept; arrow keys, the d-pad and the left stick navigate.
void addDefaultUiActions(InputMap& map);

struct UiActionPress {
  UiAction action = UiAction::Accept;
  bool echo = false;  ///< a key repeat
};

/// Tells which interface action an event presses. A pad stick presses a direction once when it
/// crosses the dead zone, not with every small movement beyond it.
class UiActionReader {
 public:
  explicit UiActionReader(const InputMap& map) : map_(map) {}
  std::optional<UiActionPress> read(const InputEvent& event);

 private:
  const InputMap& map_;
  bool stickHeld_[5] = {};
};

}  // namespace gloam
