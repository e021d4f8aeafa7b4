#pragma once
// The play head's path through an animation: which stretches of animation time a step covers,
// with wrapping (linear loops), turning round (ping-pong) and stopping at the ends.
#include <vector>

#include "gloam/animation/animation.h"

namespace gloam::anim {

/// A stretch of animation seconds covered in one step; `from > to` while moving backwards.
/// Keys exactly at `to` are crossed; keys exactly at `from` only when `includeFrom` (the first
/// stretch after a start, and the first after a linear loop wraps round).
struct Stretch {
  double from = 0.0;
  double to = 0.0;
  bool includeFrom = false;
};

struct HeadMove {
  double position = 0.0;
  double direction = 1.0;  ///< ping-pong direction after the move, 1 or -1
  bool ended = false;      ///< a non-looping animation reached its end
  double leftover = 0.0;   ///< animation seconds of the step left after the end
};

/// Moves a head at `position` by `step` animation seconds (negative backwards; a ping-pong
/// head's `direction` multiplies it) over an animation of `length` seconds. `fresh`: the head has
/// just started, so keys at its position count. Fills `stretches` in order.
HeadMove moveHead(double position, double step, double direction, double length, LoopMode loop, bool fresh,
                  std::vector<Stretch>& stretches);

/// Indices of the keys (sorted by time) that a stretch crosses, in the order of crossing.
template <class Key, class Visit>
void forEachCrossedKey(const std::vector<Key>& keys, const Stretch& s, Visit&& visit) {
  const bool forward = s.from <= s.to;
  const double lo = forward ? s.from : s.to;
  const double hi = forward ? s.to : s.from;
  auto crossed = [&](double t) {
    if (t < lo || t > hi) return false;
    if (t == s.from && !s.includeFrom) return false;
    return true;
  };
  if (forward) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (crossed(keys[i].time)) visit(i);
  } else {
    for (std::size_t i = keys.size(); i-- > 0;)
      if (crossed(keys[i].time)) visit(i);
  }
}

}  // namespace gloam::anim
