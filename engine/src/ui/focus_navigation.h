#pragma once
// Where ui_up/down/left/right move the focus: the explicit neighbour on that side when one is
// set (passing on through neighbours that cannot take the focus), else the nearest focusable
// control that way among the controls of the same top control.
#include "gloam/ui/control.h"

namespace gloam {

Control* findFocusNeighbour(Control& from, Side side);
Control* nearestFocusable(Control& from, Side side);

}  // namespace gloam
