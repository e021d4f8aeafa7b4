#pragma once
// Animations in scene data: the `animations` list of an AnimationPlayer's props, read and checked,
// and written back in the same form.
#include <string>
#include <vector>

#include "gloam/animation/animation.h"

namespace gloam::anim {

/// Reads a list of animations; false with `error` naming the animation and track at fault.
bool readAnimations(const Variant& data, std::vector<Animation>& out, std::string& error);
Variant writeAnimations(const std::vector<const Animation*>& animations);

/// Checks one animation made in code or read from data: keys sorted and within the length,
/// one kind of value per property track. False with `error`.
bool checkAnimation(const Animation& animation, std::string& error);

}  // namespace gloam::anim
