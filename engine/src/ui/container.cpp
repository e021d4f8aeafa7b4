/*
 * The base for controls that place their own children. layoutChildren calls arrange first and only
 * then descends, because a child needs its own rectangle before it can lay out what it holds.
 * shownChildren and fitChild are the helpers an arrange can build on.
 */
#include "gloam/ui/container.h"

namespace gloam {
namespace {

// Where a length `least` goes within [start, start + room) for a size flag.
void fitAxis(SizeFlags flags, float start, float room, float least, float& outStart, float& outLength) {
  // Capped at the room, so a child that needs 120 in a space of 100 gets 100 instead of
  // overhanging.
  const float length = std::min(least, room);
  switch (flags) {
    case SizeFlags::Fill:
    case SizeFlags::Expand:
      outStart = start, outLength = room;
      return;
    case SizeFlags::Begin:
      outStart = start, outLength = length;
      return;
    case SizeFlags::Center:
      outStart = start + (room - length) / 2, outLength = length;
      return;
    case SizeFlags::End:
      outStart = start + room - length, outLength = length;
      return;
  }
}

}  // namespace

const ClassInfo& Container::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Container>("Container", &Control::staticClassInfo()).build();
  return info;
}

Container::Container() { mouseFilter = MouseFilter::Pass; }

void Container::layoutChildren() {
  arrange();
  forEachChildControl([](Control& child) { child.layoutChildren(); });
}

// Hidden children are left out, so layouts built on this list reserve no room or gap for them.
std::vector<Control*> Container::shownChildren() const {
  std::vector<Control*> shown;
  forEachChildControl([&shown](Control& child) {
    if (child.visible()) shown.push_back(&child);
  });
  return shown;
}

void Container::fitChild(Control& child, Rect2 area) {
  const Vec2 least = child.minimumSize();
  Rect2 placed;
  fitAxis(child.sizeFlagsHorizontal, area.position.x, area.size.x, least.x, placed.position.x, placed.size.x);
  fitAxis(child.sizeFlagsVertical, area.position.y, area.size.y, least.y, placed.position.y, placed.size.y);
  child.setLayoutRect(placed);
}

}  // namespace gloam
