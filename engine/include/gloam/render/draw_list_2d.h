#pragma once
// DrawList2D: the 2D picture of one frame (menus, HUD, text) as plain data, in window pixels with
// the origin at the top left. The UI fills it; the renderer draws it over the 3D view, in order.
#include <memory>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/render/texture.h"

namespace gloam {

struct Rect2 {
  Vec2 position{0.0f};
  Vec2 size{0.0f};
  bool contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
  }
};

struct DrawCommand2D {
  Rect2 rect;
  Color color{1, 1, 1, 1};           ///< multiplies the texture (or fills when no texture)
  std::shared_ptr<Texture> texture;  ///< null: a plain coloured rectangle
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
  Rect2 clip;  ///< size 0: no clipping
};

class DrawList2D {
 public:
  void clear() { commands_.clear(); }
  void add(DrawCommand2D command) { commands_.push_back(std::move(command)); }
  void rect(Rect2 r, Color color) { add({r, color, nullptr, Vec2(0), Vec2(1), {}}); }
  const std::vector<DrawCommand2D>& commands() const { return commands_; }
  /// The virtual canvas size the commands were laid out for (scaled to the window, aspect kept).
  Vec2 canvasSize{1280.0f, 720.0f};

 private:
  std::vector<DrawCommand2D> commands_;
};

/// Whoever draws 2D (the UI) registers a source with the renderer; ui depends on render, not back.
class DrawList2DSource {
 public:
  virtual ~DrawList2DSource() = default;
  virtual void buildDrawList(DrawList2D& list) = 0;
};

}  // namespace gloam
