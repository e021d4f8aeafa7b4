#pragma once
// The state machine and one-shot layers of an AnimationTree in scene data: read, checked and
// written back (the `stateMachine` and `oneShots` props).
#include <string>
#include <vector>

#include "gloam/animation/animation_tree.h"

namespace gloam::anim {

bool readStateMachine(const Variant& data, StateMachineSetup& out, std::string& error);
Variant writeStateMachine(const StateMachineSetup& setup);
bool readOneShots(const Variant& data, std::vector<OneShotSetup>& out, std::string& error);
Variant writeOneShots(const std::vector<OneShotSetup>& oneShots);

/// Checks names (unique, not empty), the start state and the fade times.
bool checkStateMachine(const StateMachineSetup& setup, std::string& error);
bool checkOneShots(const std::vector<OneShotSetup>& oneShots, std::string& error);

}  // namespace gloam::anim
