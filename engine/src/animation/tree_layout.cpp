/*
 * Turns scene data into StateMachineSetup and OneShotSetup values and back again. Each reader
 * checks the shape of the data while filling a local copy through the small helpers, hands that
 * copy to the matching check function for rules that span entries, and moves it into the caller's
 * object last. On failure it returns false with a message in error and leaves out as it was. The
 * writers emit the same keys that the readers accept, so a key added on one side must be added on
 * the other.
 */
#include "tree_layout.h"

#include <algorithm>

namespace gloam::anim {
namespace {

using T = Variant::Type;

// A missing key counts as success and leaves out alone, so the caller's field keeps its default.
// Only a value of another type is an error; an empty text passes here and is left to the check
// functions.
bool text(const Variant& map, std::string_view key, std::string& out, std::string& error, const std::string& where) {
  const Variant* v = map.find(key);
  if (!v) return true;
  if (v->type() != T::String) {
    error = where + ": '" + std::string(key) + "' must be a text";
    return false;
  }
  out = v->asString();
  return true;
}

// Follows the same contract as text: absent keeps the default, present must be valid. Zero is
// accepted, while -0.5 or a text fails with the key's name in the message.
bool seconds(const Variant& map, std::string_view key, double& out, std::string& error, const std::string& where) {
  const Variant* v = map.find(key);
  if (!v) return true;
  if (!v->isNumber() || v->asFloat() < 0.0) {
    error = where + ": '" + std::string(key) + "' must be a number of seconds, 0 or more";
    return false;
  }
  out = v->asFloat();
  return true;
}

// Needs a map, since asDictionary is read without a type check. It catches misspelt keys: because
// text and seconds let a key be missing, writing crossfade for crossFade would otherwise drop the
// setting without a word.
bool onlyKeys(const Variant& map, std::initializer_list<std::string_view> keys, std::string& error,
              const std::string& where) {
  for (const auto& e : map.asDictionary())
    if (std::find(keys.begin(), keys.end(), e.key) == keys.end()) {
      error = where + ": unknown entry '" + e.key + "'";
      return false;
    }
  return true;
}

}  // namespace

bool readStateMachine(const Variant& data, StateMachineSetup& out, std::string& error) {
  const std::string where = "stateMachine";
  if (data.type() != T::Map) {
    error = where + ": a map with name, start, crossFade and states";
    return false;
  }
  StateMachineSetup setup;
  if (!onlyKeys(data, {"name", "start", "crossFade", "states"}, error, where) ||
      !text(data, "name", setup.name, error, where) || !text(data, "start", setup.start, error, where) ||
      !seconds(data, "crossFade", setup.crossFade, error, where))
    return false;
  const Variant* states = data.find("states");
  if (!states || states->type() != T::Map || states->asDictionary().empty()) {
    error = where + ": 'states' maps each state's name to its animation, e.g. {Idle: idle}";
    return false;
  }
  for (const auto& e : states->asDictionary()) {
    if (e.value.type() != T::String || e.value.asString().empty()) {
      error = where + ": state '" + e.key + "' must name an animation";
      return false;
    }
    setup.states.push_back({e.key, e.value.asString()});
  }
  if (!checkStateMachine(setup, error)) return false;
  out = std::move(setup);
  return true;
}

Variant writeStateMachine(const StateMachineSetup& setup) {
  Variant::Dictionary states;
  for (const auto& s : setup.states) states.push_back({s.name, s.animation});
  return Variant::Dictionary{
      {"name", setup.name}, {"start", setup.start}, {"crossFade", setup.crossFade}, {"states", states}};
}

bool readOneShots(const Variant& data, std::vector<OneShotSetup>& out, std::string& error) {
  if (data.type() != T::List) {
    error = "oneShots: a list of {name, animation, fadeIn, fadeOut}";
    return false;
  }
  std::vector<OneShotSetup> list;
  for (std::size_t i = 0; i < data.asArray().size(); ++i) {
    const Variant& item = data.asArray()[i];
    // Messages count entries from 1, as the entry's name may itself be missing: index 0 is
    // reported as entry 1.
    std::string where = "oneShots, entry " + std::to_string(i + 1);
    if (item.type() != T::Map) {
      error = where + ": a map with name, animation, fadeIn and fadeOut";
      return false;
    }
    OneShotSetup o;
    if (!onlyKeys(item, {"name", "animation", "fadeIn", "fadeOut"}, error, where) ||
        !text(item, "name", o.name, error, where) || !text(item, "animation", o.animation, error, where) ||
        !seconds(item, "fadeIn", o.fadeIn, error, where) || !seconds(item, "fadeOut", o.fadeOut, error, where))
      return false;
    list.push_back(std::move(o));
  }
  if (!checkOneShots(list, error)) return false;
  out = std::move(list);
  return true;
}

Variant writeOneShots(const std::vector<OneShotSetup>& oneShots) {
  Variant::Array out;
  for (const auto& o : oneShots)
    out.push_back(Variant::Dictionary{
        {"name", o.name}, {"animation", o.animation}, {"fadeIn", o.fadeIn}, {"fadeOut", o.fadeOut}});
  return out;
}

bool checkStateMachine(const StateMachineSetup& setup, std::string& error) {
  if (setup.name.empty()) {
    error = "stateMachine: the selector needs a name";
    return false;
  }
  for (std::size_t i = 0; i < setup.states.size(); ++i) {
    const auto& s = setup.states[i];
    if (s.name.empty() || s.animation.empty()) {
      error = "stateMachine: every state needs a name and an animation";
      return false;
    }
    // Compares each state with the earlier ones only: for Idle, Run, Idle the third entry (i = 2)
    // meets its twin at j = 0.
    for (std::size_t j = 0; j < i; ++j)
      if (setup.states[j].name == s.name) {
        error = "stateMachine: state '" + s.name + "' is named twice";
        return false;
      }
  }
  // An empty start is allowed; any other must match a state's name exactly, case included.
  bool startKnown = setup.start.empty() || std::any_of(setup.states.begin(), setup.states.end(),
                                                       [&](const auto& s) { return s.name == setup.start; });
  if (!startKnown) {
    error = "stateMachine: the start state '" + setup.start + "' is not among the states";
    return false;
  }
  return true;
}

// An empty list passes. Names are unique among the one-shots alone; a state may share one, since
// neither check sees the other's data.
bool checkOneShots(const std::vector<OneShotSetup>& oneShots, std::string& error) {
  for (std::size_t i = 0; i < oneShots.size(); ++i) {
    const auto& o = oneShots[i];
    if (o.name.empty() || o.animation.empty()) {
      error = "oneShots: every one-shot needs a name and an animation";
      return false;
    }
    for (std::size_t j = 0; j < i; ++j)
      if (oneShots[j].name == o.name) {
        error = "oneShots: one-shot '" + o.name + "' is named twice";
        return false;
      }
  }
  return true;
}

}  // namespace gloam::anim
