/*
 * Draws a texture inside a control's rectangle. The texture comes either from a resource name,
 * loaded once the node is inside the tree, or directly through setTextureData(). When drawing,
 * place() turns the stretch mode into a target rectangle and a range of texture coordinates, the
 * flips swap the ends of that range, and the painter receives the result. A texture that fails to
 * load is reported on the console and nothing is drawn.
 */
#include "gloam/ui/texture_rect.h"

#include <algorithm>

#include "gloam/core/enum_names.h"
#include "gloam/render/render_service.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/ui_painter.h"

namespace gloam {
namespace {

constexpr EnumName<StretchMode> kModes[] = {{"scale", StretchMode::Scale},
                                            {"tile", StretchMode::Tile},
                                            {"keep", StretchMode::Keep},
                                            {"keepCentered", StretchMode::KeepCentered},
                                            {"keepAspect", StretchMode::KeepAspect},
                                            {"keepAspectCentered", StretchMode::KeepAspectCentered},
                                            {"keepAspectCovered", StretchMode::KeepAspectCovered}};

struct Placement {
  Rect2 rect;
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
};

// Where the picture goes in `box` and which part of it shows, for a texture of `size` pixels.
Placement place(StretchMode mode, Rect2 box, Vec2 size) {
  switch (mode) {
    case StretchMode::Scale:
      return {box};
    case StretchMode::Tile:
      // Coordinates beyond 1 stand for repeats: a box of 100x50 over a texture of 40x50 gives
      // (2.5, 1).
      return {box, Vec2(0.0f), box.size / size};
    case StretchMode::Keep:
      return {{box.position, size}};
    case StretchMode::KeepCentered:
      return {{box.position + (box.size - size) * 0.5f, size}};
    case StretchMode::KeepAspect:
    case StretchMode::KeepAspectCentered: {
      // The smaller ratio keeps the whole picture inside: 50x50 in a box of 200x100 scales by 2 to
      // 100x100, and the centred mode leaves 50 free on each side.
      const float scale = std::min(box.size.x / size.x, box.size.y / size.y);
      const Vec2 shown = size * scale;
      const Vec2 at = mode == StretchMode::KeepAspect ? box.position : box.position + (box.size - shown) * 0.5f;
      return {{at, shown}};
    }
    case StretchMode::KeepAspectCovered: {
      // The larger ratio fills the box and crops the rest: 50x50 in a box of 200x100 scales by 4,
      // so half the height shows, from 0.25 to 0.75.
      const float scale = std::max(box.size.x / size.x, box.size.y / size.y);
      const Vec2 visible = box.size / (size * scale);  // share of the texture that fits
      return {box, (Vec2(1.0f) - visible) * 0.5f, (Vec2(1.0f) + visible) * 0.5f};
    }
  }
  return {box};
}

}  // namespace

const ClassInfo& TextureRect::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<TextureRect> b("TextureRect", &Control::staticClassInfo());
    b.property("texture", &TextureRect::texture, &TextureRect::setTexture)
        .field("expand", &TextureRect::expand)
        .field("flipH", &TextureRect::flipH)
        .field("flipV", &TextureRect::flipV);
    enumField<TextureRect, StretchMode>(b, "stretchMode", &TextureRect::stretchMode, kModes);
    return b.build();
  }();
  return info;
}

TextureRect::TextureRect() { mouseFilter = MouseFilter::Pass; }

void TextureRect::setTexture(std::string resource) {
  resource_ = std::move(resource);
  texture_.reset();
  // Loading needs the tree's render service; outside the tree the name waits for enterTree().
  if (isInsideTree()) load();
}

void TextureRect::setTextureData(std::shared_ptr<Texture> texture) {
  // Clearing the name keeps load() from replacing the given texture later.
  resource_.clear();
  texture_ = std::move(texture);
}

void TextureRect::enterTree() {
  Control::enterTree();
  // A texture that is already there is kept, so entering the tree again does not load it twice.
  if (!texture_) load();
}

void TextureRect::load() {
  if (resource_.empty()) return;
  auto* render = tree()->service<RenderService>();
  if (!render) return;
  std::string error;
  texture_ = render->textures().load(resource_, error);
  if (!texture_) tree()->console().line(path() + ": texture \"" + resource_ + "\" does not load: " + error);
}

Vec2 TextureRect::contentMinimumSize() const {
  // With expand set the texture's size puts no lower limit on the control.
  if (expand || !texture_) return Vec2(0.0f);
  return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void TextureRect::draw(UiPainter& painter) const {
  // place() divides by the texture's size, so a zero side must stop here.
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return;
  const Vec2 size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
  Placement p = place(stretchMode, rect(), size);
  if (flipH) std::swap(p.uvMin.x, p.uvMax.x);
  if (flipV) std::swap(p.uvMin.y, p.uvMax.y);
  painter.texture(p.rect, texture_, p.uvMin, p.uvMax, Color{1, 1, 1, 1});
}

}  // namespace gloam
