#pragma once
// CanvasLayer: a sheet of controls drawn over the 3D view. Layers draw in order of `layer`
// (higher over lower; controls outside any layer draw at 0), ties in tree order. Hiding a layer
// hides every control on it.
#include "gloam/scene/node.h"

namespace gloam {

class CanvasLayer : public Node {
  GLOAM_CLASS(CanvasLayer, Node)

 public:
  CanvasLayer() = default;
  explicit CanvasLayer(std::string name) : Node(std::move(name)) {}

  int layer = 1;

  bool visible() const { return visible_; }
  /// Sends the visibility notice to the shown controls on the layer.
  void setVisible(bool visible);

 private:
  bool visible_ = true;
};

}  // namespace gloam
