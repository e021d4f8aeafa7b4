/*
 * Gives the interface its default actions and turns input events into presses of them. One table
 * drives both: addDefaultUiActions() binds its keys, pad buttons and stick axes, and
 * UiActionReader::read() tries its rows in order against the input map. stickHeld_ is indexed by
 * row, so it depends on the table's order and length.
 */
#include "gloam/ui/ui_actions.h"

#include <array>
#include <string_view>

namespace gloam {
namespace {

struct ActionDefaults {
  UiAction action;
  std::string_view name;
  std::array<std::string_view, 3> keys;
  std::string_view padButton;
  std::string_view axis;
  float axisSign;
};

constexpr ActionDefaults kActions[] = {
    {UiAction::Accept, "ui_accept", {"Return", "Keypad Enter", "Space"}, "a", "", 0.0f},
    {UiAction::Up, "ui_up", {"Up", "", ""}, "dpup", "lefty", -1.0f},
    {UiAction::Down, "ui_down", {"Down", "", ""}, "dpdown", "lefty", 1.0f},
    {UiAction::Left, "ui_left", {"Left", "", ""}, "dpleft", "leftx", -1.0f},
    {UiAction::Right, "ui_right", {"Right", "", ""}, "dpright", "leftx", 1.0f},
};

}  // namespace

void addDefaultUiActions(InputMap& map) {
  for (const auto& a : kActions) {
    // An action the map already has is left alone whole, so the game's own bindings win.
    if (map.hasAction(a.name)) continue;
    map.addAction(std::string(a.name));
    for (auto key : a.keys)
      if (!key.empty()) map.bind(a.name, {InputBinding::Kind::Key, std::string(key), 1.0f});
    map.bind(a.name, {InputBinding::Kind::PadButton, std::string(a.padButton), 1.0f});
    if (!a.axis.empty()) map.bind(a.name, {InputBinding::Kind::PadAxis, std::string(a.axis), a.axisSign});
  }
}

std::optional<UiActionPress> UiActionReader::read(const InputEvent& event) {
  for (std::size_t i = 0; i < std::size(kActions); ++i) {
    const InputAction* action = map_.action(kActions[i].name);
    if (!action) continue;
    const std::optional<float> strength = map_.match(event, *action);
    if (!strength) continue;
    const bool down = *strength > 0.0f;
    if (event.type == InputEventType::PadAxis) {
      // A stick sends many events while tilted, so only the change to held counts as a press:
      // strengths of 0.6, 0.8, 0 and 0.7 give a press at the first and the last.
      const bool crossed = down && !stickHeld_[i];
      stickHeld_[i] = down;
      if (crossed) return UiActionPress{kActions[i].action, false};
      continue;
    }
    if (down) return UiActionPress{kActions[i].action, event.echo};
  }
  return std::nullopt;
}

}  // namespace gloam
