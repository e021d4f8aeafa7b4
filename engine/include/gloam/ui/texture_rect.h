#pragma once
// TextureRect: shows a texture by resource name ("Imports/Textures/Icons/bed.png"), loaded
// through the render service's texture cache when the node is in the tree. A name that does not
// load is reported on the console with the node's path and shows nothing.
#include <memory>
#include <string>

#include "gloam/render/texture.h"
#include "gloam/ui/control.h"

namespace gloam {

/// Scale: stretched over the rectangle; Tile: repeated at its own size; Keep: its own size at the
/// top left; KeepCentered: its own size, centred; KeepAspect / KeepAspectCentered: as large as
/// fits whole (at the top left / centred); KeepAspectCovered: covers the rectangle, centred, cut.
enum class StretchMode { Scale, Tile, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

class TextureRect : public Control {
  GLOAM_CLASS(TextureRect, Control)

 public:
  TextureRect();

  const std::string& texture() const { return resource_; }
  /// Names the texture; loads it now when inside the tree, else when entering it.
  void setTexture(std::string resource);
  /// A texture made by code (no resource name).
  void setTextureData(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& textureData() const { return texture_; }

  StretchMode stretchMode = StretchMode::Scale;
  /// False: the minimum size is the texture's size; true: any size.
  bool expand = false;
  bool flipH = false;
  bool flipV = false;

  Vec2 contentMinimumSize() const override;
  void draw(UiPainter& painter) const override;
  void enterTree() override;

 private:
  void load();
  std::string resource_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace gloam
