#pragma once
// BoxContainer: lines its shown children up along one axis at their minimum sizes, `separation`
// pixels apart. Children whose size flag on that axis is Expand share the spare room; without
// any, `alignment` places the row at the begin, centre or end. Across the axis each child fills
// the box or keeps its minimum by its size flag. VBoxContainer and HBoxContainer pick the axis.
#include "gloam/ui/container.h"

namespace gloam {

enum class BoxAlignment { Begin, Center, End };

class BoxContainer : public Container {
  GLOAM_CLASS(BoxContainer, Container)

 public:
  float separation = 8.0f;  ///< pixels between children
  BoxAlignment alignment = BoxAlignment::Begin;

  bool vertical() const { return vertical_; }
  Vec2 contentMinimumSize() const override;

 protected:
  explicit BoxContainer(bool vertical) : vertical_(vertical) {}
  void arrange() override;

 private:
  bool vertical_;
};

}  // namespace gloam
