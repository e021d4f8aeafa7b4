#pragma once
// InputMap: named actions, each with bindings to keys, mouse buttons, pad buttons or pad axis
// directions, and a dead zone. Loaded from assets/input_map.yaml; actions can be added at run time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gloam/input/input_event.h"

namespace gloam {

struct InputBinding {
  enum class Kind { Key, MouseButton, PadButton, PadAxis, Wheel };
  Kind kind = Kind::Key;
  std::string code;
  float axisSign = 1.0f;  ///< PadAxis: +1 or -1, the direction that presses the action
};

struct InputAction {
  std::string name;
  float deadZone = 0.5f;
  std::vector<InputBinding> bindings;
};

class InputMap {
 public:
  /// Adds an action (or replaces its dead zone if present). Returns it for binding.
  InputAction& addAction(std::string name, float deadZone = 0.5f);
  bool hasAction(std::string_view name) const;
  const InputAction* action(std::string_view name) const;
  InputAction* action(std::string_view name);
  void bind(std::string_view action, InputBinding binding);
  const std::vector<InputAction>& actions() const { return actions_; }

  /// The strength this event gives `action` (0 when released or below the dead zone), or
  /// nullopt when the event is not bound to it. Action events match by name.
  std::optional<float> match(const InputEvent& event, const InputAction& action) const;
  /// True when the event presses (or, with `pressed` false, releases) the named action.
  bool isActionEvent(const InputEvent& event, std::string_view action, bool pressed = true) const;

  /// Parses the YAML form:  actions: [{name: jump, deadzone: 0.5, keys: [Space],
  /// mouse: [left], pad_buttons: [a], pad_axes: ["lefty-"]}]. False with `error` on bad data.
  bool loadYaml(std::string_view text, std::string_view fileLabel, std::string& error);

 private:
  std::vector<InputAction> actions_;
};

}  // namespace gloam
