/*
 * Insets its shown children by four margins. The minimum size is the largest child minimum plus
 * the margins, and arrange() gives every shown child the same inner rectangle, so several children
 * lie on top of each other.
 */
#include "gloam/ui/margin_container.h"

#include <algorithm>

namespace gloam {

const ClassInfo& MarginContainer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MarginContainer>("MarginContainer", &Container::staticClassInfo())
                                    .field("marginLeft", &MarginContainer::marginLeft)
                                    .field("marginTop", &MarginContainer::marginTop)
                                    .field("marginRight", &MarginContainer::marginRight)
                                    .field("marginBottom", &MarginContainer::marginBottom)
                                    .build();
  return info;
}

Vec2 MarginContainer::contentMinimumSize() const {
  Vec2 least(0.0f);
  for (const Control* child : shownChildren()) least = glm::max(least, child->minimumSize());
  return least + Vec2(marginLeft + marginRight, marginTop + marginBottom);
}

void MarginContainer::arrange() {
  const Rect2 box = rect();
  // A box 100 wide with margins of 10 left and 20 right leaves 70; margins wider than the box
  // leave 0 rather than a negative size.
  const Rect2 inner{box.position + Vec2(marginLeft, marginTop),
                    glm::max(Vec2(0.0f), box.size - Vec2(marginLeft + marginRight, marginTop + marginBottom))};
  for (Control* child : shownChildren()) fitChild(*child, inner);
}

}  // namespace gloam
