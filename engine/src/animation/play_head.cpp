#include "play_head.h"

#include <cmath>

namespace gloam::anim {
namespace {
// A step longer than this many laps of a looping animation is cut short: no frame is that long
// in play, and it keeps a broken clock from spinning here.
constexpr int kMaxLaps = 1000;
}  // namespace

HeadMove moveHead(double position, double step, double direction, double length, LoopMode loop, bool fresh,
                  std::vector<Stretch>& stretches) {
  stretches.clear();
  HeadMove move{position, direction, false, 0.0};
  if (length <= 0.0) {
    if (fresh) stretches.push_back({0.0, 0.0, true});
    move.position = 0.0;
    move.ended = loop == LoopMode::None;
    move.leftover = std::abs(step);
    return move;
  }
  double remaining = step * direction;
  bool include = fresh;
  for (int lap = 0;; ++lap) {
    const double target = move.position + remaining;
    if (target >= 0.0 && target <= length) {
      if (remaining != 0.0 || include) stretches.push_back({move.position, target, include});
      move.position = target;
      return move;
    }
    const double edge = target > length ? length : 0.0;
    stretches.push_back({move.position, edge, include});
    remaining -= edge - move.position;
    move.position = edge;
    if (loop == LoopMode::None) {
      move.ended = true;
      move.leftover = std::abs(remaining);
      return move;
    }
    if (lap >= kMaxLaps) return move;
    if (loop == LoopMode::Linear) {
      move.position = edge == length ? 0.0 : length;
      include = true;
    } else {
      remaining = -remaining;
      move.direction = -move.direction;
      include = false;  // the key at the turning point was crossed on the way in
    }
  }
}

}  // namespace gloam::anim
