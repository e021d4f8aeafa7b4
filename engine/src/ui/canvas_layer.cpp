/*
 * A node with a layer number and a visibility switch, whose changes it passes on to the controls
 * below it.
 */
#include "gloam/ui/canvas_layer.h"

#include "gloam/ui/control.h"

namespace gloam {

const ClassInfo& CanvasLayer::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<CanvasLayer>("CanvasLayer", &Node::staticClassInfo())
                                    .field("layer", &CanvasLayer::layer)
                                    .property("visible", &CanvasLayer::visible, &CanvasLayer::setVisible)
                                    .build();
  return info;
}

void CanvasLayer::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!isInsideTree()) return;
  Control::visitChildControls(*this, [](Control& c) {
    // A control hidden by its own flag stays hidden whatever the layer does, so it needs no
    // update.
    if (c.visible()) c.propagateVisibility();
  });
}

bool isCanvasLayer(const Node& node) { return node.classInfo().inherits(CanvasLayer::staticClassInfo()); }

}  // namespace gloam
