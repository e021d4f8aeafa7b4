#pragma once
// Container: a control that places its shown child controls itself, ignoring their anchors.
// Children's size flags say how each fills the space it is given.
#include <vector>

#include "gloam/ui/control.h"

namespace gloam {

class Container : public Control {
  GLOAM_CLASS(Container, Control)

 public:
  Container();
  void layoutChildren() final;

 protected:
  /// Sets the rectangles of the shown children (their own children are laid out afterwards).
  virtual void arrange() = 0;
  std::vector<Control*> shownChildren() const;
  /// Places `child` in `area`: Fill and Expand take it whole, Begin/Center/End keep the minimum.
  static void fitChild(Control& child, Rect2 area);
};

}  // namespace gloam
