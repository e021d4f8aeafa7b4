/*
 * Lays the shown children out in one row or column, as vertical_ decides. contentMinimumSize adds
 * up the children's least lengths and takes the greatest thickness. arrange measures the room left
 * beyond that sum and either shares it among the expanding children or shifts the whole run by the
 * alignment. The helpers along and across let the same arithmetic serve both directions.
 */
#include "gloam/ui/box_container.h"

#include <algorithm>

#include "gloam/core/enum_names.h"

namespace gloam {
namespace {

constexpr EnumName<BoxAlignment> kAlignments[] = {
    {"begin", BoxAlignment::Begin}, {"center", BoxAlignment::Center}, {"end", BoxAlignment::End}};

// The length along the box's axis and across it.
float along(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float across(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }

}  // namespace

const ClassInfo& BoxContainer::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<BoxContainer> b("BoxContainer", &Container::staticClassInfo());
    b.field("separation", &BoxContainer::separation);
    enumField<BoxContainer, BoxAlignment>(b, "alignment", &BoxContainer::alignment, kAlignments);
    return b.build();
  }();
  return info;
}

Vec2 BoxContainer::contentMinimumSize() const {
  float length = 0.0f, thickness = 0.0f;
  const auto shown = shownChildren();
  for (const Control* child : shown) {
    const Vec2 least = child->minimumSize();
    length += along(least, vertical_);
    thickness = std::max(thickness, across(least, vertical_));
  }
  // There is one gap fewer than there are children; the check keeps the unsigned subtraction from
  // wrapping round when none is shown.
  if (!shown.empty()) length += separation * static_cast<float>(shown.size() - 1);
  return vertical_ ? Vec2(thickness, length) : Vec2(length, thickness);
}

void BoxContainer::arrange() {
  const auto shown = shownChildren();
  const Rect2 box = rect();
  int expanding = 0;
  for (const Control* child : shown)
    if ((vertical_ ? child->sizeFlagsVertical : child->sizeFlagsHorizontal) == SizeFlags::Expand) ++expanding;
  // In a box 300 long, children of 50 and 70 with separation 10 need 130, so 170 is spare and two
  // expanding children get 85 more each. The clamp at zero means that in too short a box the
  // children keep their minimum and run past the end.
  const float spare = std::max(0.0f, along(box.size, vertical_) - along(contentMinimumSize(), vertical_));
  float cursor = along(box.position, vertical_);
  // Alignment counts only when no child expands, since expanding children use up the spare room.
  if (expanding == 0 && alignment == BoxAlignment::Center) cursor += spare / 2;
  if (expanding == 0 && alignment == BoxAlignment::End) cursor += spare;
  for (Control* child : shown) {
    const bool expands = (vertical_ ? child->sizeFlagsVertical : child->sizeFlagsHorizontal) == SizeFlags::Expand;
    const float length =
        along(child->minimumSize(), vertical_) + (expands ? spare / static_cast<float>(expanding) : 0.0f);
    const Rect2 slot = vertical_ ? Rect2{Vec2(box.position.x, cursor), Vec2(box.size.x, length)}
                                 : Rect2{Vec2(cursor, box.position.y), Vec2(length, box.size.y)};
    // Along the axis the slot is exact; across it the child's flag decides.
    fitChild(*child, slot);
    // Read back after fitChild because only its values across the axis are kept.
    Rect2 placed = child->rect();
    if (vertical_)
      placed.position.y = slot.position.y, placed.size.y = slot.size.y;
    else
      placed.position.x = slot.position.x, placed.size.x = slot.size.x;
    child->setLayoutRect(placed);
    cursor += length + separation;
  }
}

}  // namespace gloam
