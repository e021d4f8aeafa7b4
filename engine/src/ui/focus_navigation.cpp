/*
 * Picks the control that gets the focus when it moves towards one side. findFocusNeighbour starts
 * resolve, which follows explicit neighbour paths and falls back on nearestFocusable, a search by
 * distance between centres. Both return null when there is nowhere to go, and neither changes the
 * focus itself.
 */
#include "focus_navigation.h"

#include <limits>
#include <vector>

namespace gloam {
namespace {

constexpr int kMaxNeighbourHops = 16;  // a loop of hidden neighbours must end

Vec2 direction(Side side) {
  switch (side) {
    case Side::Left:
      return {-1, 0};
    case Side::Top:
      return {0, -1};
    case Side::Right:
      return {1, 0};
    case Side::Bottom:
      break;
  }
  return {0, 1};
}

Vec2 centre(const Control& c) { return c.rect().position + c.rect().size * 0.5f; }

// parentControl stops at a canvas layer, so the search stays within the layer of `from`.
Control& topControl(Control& from) {
  Control* top = &from;
  while (Control* up = top->parentControl()) top = up;
  return *top;
}

void collectFocusable(const Control& control, const Control& except, std::vector<Control*>& out) {
  control.forEachChildControl([&](Control& child) {
    if (&child != &except && child.isFocusable()) out.push_back(&child);
    // Runs even for a child that cannot take the focus, since its descendants still may.
    collectFocusable(child, except, out);
  });
}

Control* resolve(Control& from, Side side, int hops) {
  const std::string& path = from.focusNeighbour(side);
  if (path.empty()) return nearestFocusable(from, side);
  auto* neighbour = dynamic_cast<Control*>(from.getNode(path));
  if (!neighbour) return nearestFocusable(from, side);  // a path to nothing counts as unset
  // A path back to the control itself blocks movement on that side.
  if (neighbour == &from) return nullptr;
  if (neighbour->isFocusable()) return neighbour;
  // Continues from the skipped neighbour, using its own path or its own place for the distance
  // search.
  return hops < kMaxNeighbourHops ? resolve(*neighbour, side, hops + 1) : nullptr;
}

}  // namespace

Control* nearestFocusable(Control& from, Side side) {
  std::vector<Control*> candidates;
  Control& top = topControl(from);
  // The top control is nobody's child here, so collectFocusable would miss it.
  if (&top != &from && top.isFocusable()) candidates.push_back(&top);
  collectFocusable(top, from, candidates);
  const Vec2 d = direction(side);
  const Vec2 start = centre(from);
  Control* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Control* c : candidates) {
    const Vec2 delta = centre(*c) - start;
    const float along = glm::dot(delta, d);
    // Drops controls behind or level with the start.
    if (along <= 0.5f) continue;
    // Straight ahead beats off to the side: sideways distance counts double.
    const float sideways = 2.0f * std::abs(delta.x * d.y - delta.y * d.x);
    // Going right, a centre at (100, 0) scores 10000 and a nearer one at (60, 50) scores 3600 +
    // 10000 = 13600, so the first wins. On a tie the earlier candidate stays.
    const float score = along * along + sideways * sideways;
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

Control* findFocusNeighbour(Control& from, Side side) { return resolve(from, side, 0); }

}  // namespace gloam
