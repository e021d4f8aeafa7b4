/*
 * Keeps named actions with their bindings, filled from YAML or by bind(), and translates input
 * events into action strengths. match() is the centre: nullopt means the event has nothing to do
 * with the action, while 0 means the action is released. Callers depend on that difference, so the
 * two must not be merged.
 */
#include "gloam/input/input_map.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>

namespace gloam {

InputAction& InputMap::addAction(std::string name, float deadZone) {
  // A known name gets the new dead zone but keeps its bindings, so loading a second map adds to
  // the first.
  if (InputAction* existing = action(name)) {
    existing->deadZone = deadZone;
    return *existing;
  }
  actions_.push_back({std::move(name), deadZone, {}});
  return actions_.back();
}

bool InputMap::hasAction(std::string_view name) const { return action(name) != nullptr; }

const InputAction* InputMap::action(std::string_view name) const {
  for (const auto& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

InputAction* InputMap::action(std::string_view name) {
  // Casting const away is allowed here because this overload runs on a non-const map.
  return const_cast<InputAction*>(std::as_const(*this).action(name));
}

void InputMap::bind(std::string_view actionName, InputBinding binding) {
  InputAction* a = action(actionName);
  if (!a) a = &addAction(std::string(actionName));
  a->bindings.push_back(std::move(binding));
}

std::optional<float> InputMap::match(const InputEvent& event, const InputAction& action) const {
  using K = InputBinding::Kind;
  // Action events name their action directly and bypass the bindings and the dead zone.
  if (event.type == InputEventType::Action) {
    if (event.code != action.name) return std::nullopt;
    return event.pressed ? event.value : 0.0f;
  }
  // The first binding that fits the event decides the strength; later ones are not consulted.
  for (const auto& b : action.bindings) {
    switch (event.type) {
      case InputEventType::Key:
        if (b.kind == K::Key && b.code == event.code) return event.pressed ? 1.0f : 0.0f;
        break;
      case InputEventType::MouseButton:
        if (b.kind == K::MouseButton && b.code == event.code) return event.pressed ? 1.0f : 0.0f;
        break;
      case InputEventType::MouseWheel:
        // A wheel step has no release, so a match is always full strength.
        if (b.kind == K::Wheel && b.code == event.code) return 1.0f;
        break;
      case InputEventType::PadButton:
        if (b.kind == K::PadButton && b.code == event.code) return event.pressed ? 1.0f : 0.0f;
        break;
      case InputEventType::PadAxis:
        if (b.kind == K::PadAxis && b.code == event.code) {
          // axisSign turns the bound direction positive. Movement the other way becomes negative,
          // falls below a dead zone of 0 or more, and so reports a release.
          float along = event.value * b.axisSign;
          // Strength rises from 0 at the dead zone to 1 at full deflection.
          if (along <= action.deadZone) return 0.0f;
          // With dead zone 0.5, a value of -0.75 on "lefty-" gives along 0.75 and strength 0.25 /
          // 0.5 = 0.5. The lower bound of 1e-3 avoids dividing by zero when the dead zone is 1.
          return std::min(1.0f, (along - action.deadZone) / std::max(1e-3f, 1.0f - action.deadZone));
        }
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

bool InputMap::isActionEvent(const InputEvent& event, std::string_view actionName, bool pressed) const {
  const InputAction* a = action(actionName);
  if (!a) return false;
  auto strength = match(event, *a);
  if (!strength) return false;
  // An unrelated event has already returned false, so asking for a release does not succeed merely
  // because nothing was pressed.
  return pressed ? *strength > 0.0f : *strength == 0.0f;
}

namespace {

bool readCodes(const YAML::Node& list, InputBinding::Kind kind, InputAction& action, std::string& error) {
  // A key that is absent from the action simply adds no bindings.
  if (!list) return true;
  if (!list.IsSequence()) {
    error = "bindings of '" + action.name + "' must be lists";
    return false;
  }
  for (const auto& item : list) {
    InputBinding b;
    b.kind = kind;
    b.code = item.as<std::string>();
    if (kind == InputBinding::Kind::PadAxis) {
      // The last character holds the direction: "lefty-" becomes code "lefty" with axisSign -1.
      // The '?' stands in for an empty code, on which back() must not be called.
      char sign = b.code.empty() ? '?' : b.code.back();
      if (sign != '+' && sign != '-') {
        error = "pad axis '" + b.code + "' of '" + action.name + "' needs a direction, e.g. lefty-";
        return false;
      }
      b.axisSign = sign == '+' ? 1.0f : -1.0f;
      b.code.pop_back();
    }
    action.bindings.push_back(std::move(b));
  }
  return true;
}

}  // namespace

// Actions are added while reading, so after a failure those before the error, and the bindings
// read so far, remain in the map.
bool InputMap::loadYaml(std::string_view text, std::string_view fileLabel, std::string& error) {
  std::string label(fileLabel);
  try {
    YAML::Node doc = YAML::Load(std::string(text));
    const YAML::Node list = doc["actions"];
    if (!list || !list.IsSequence()) {
      error = label + ": expected 'actions:' with a list of actions";
      return false;
    }
    for (const auto& item : list) {
      if (!item["name"]) {
        error = label + ": an action without a name";
        return false;
      }
      InputAction& a =
          addAction(item["name"].as<std::string>(), item["deadzone"] ? item["deadzone"].as<float>() : 0.5f);
      std::string why;
      if (!readCodes(item["keys"], InputBinding::Kind::Key, a, why) ||
          !readCodes(item["mouse"], InputBinding::Kind::MouseButton, a, why) ||
          !readCodes(item["wheel"], InputBinding::Kind::Wheel, a, why) ||
          !readCodes(item["pad_buttons"], InputBinding::Kind::PadButton, a, why) ||
          !readCodes(item["pad_axes"], InputBinding::Kind::PadAxis, a, why)) {
        error = label + ": " + why;
        return false;
      }
    }
  } catch (const YAML::Exception& e) {
    // Covers syntax errors and failed as<>() conversions alike. The mark counts lines from 0,
    // hence the + 1.
    error = label + ": line " + std::to_string(e.mark.line + 1) + ": " + e.msg;
    return false;
  }
  return true;
}

}  // namespace gloam
