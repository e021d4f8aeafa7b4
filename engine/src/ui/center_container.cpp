/*
 * Centres each shown child at its minimum size, so several children overlap.
 */
#include "gloam/ui/center_container.h"

#include <cmath>

namespace gloam {

const ClassInfo& CenterContainer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<CenterContainer>("CenterContainer", &Container::staticClassInfo()).build();
  return info;
}

Vec2 CenterContainer::contentMinimumSize() const {
  Vec2 least(0.0f);
  // Width and height are maximised separately: children of 80 by 20 and 30 by 50 need 80 by 50.
  for (const Control* child : shownChildren()) least = glm::max(least, child->minimumSize());
  return least;
}

void CenterContainer::arrange() {
  const Rect2 box = rect();
  for (Control* child : shownChildren()) {
    const Vec2 size = child->minimumSize();
    // Whole pixels keep centred text crisp.
    const Vec2 at = glm::floor(box.position + (box.size - size) * 0.5f);
    child->setLayoutRect({at, size});
  }
}

}  // namespace gloam
