#pragma once
// RenderService: the render module's per-tree state that game code and the UI reach headless as
// well as on screen: the antialiasing switches, the texture cache, the 2D sources drawn over the
// 3D view and where the picture sits in the window. Found with tree()->service<RenderService>().
#include <filesystem>
#include <vector>

#include "gloam/render/draw_list_2d.h"
#include "gloam/render/texture.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class RenderService : public TreeService {
 public:
  /// Width over height of the picture; a window of another shape shows black bars.
  static constexpr float kPictureAspect = 16.0f / 9.0f;

  explicit RenderService(std::filesystem::path resourceRoot);

  /// 4x multisampling of the 3D view; off by default (the game's "aa" box). A software renderer
  /// leaves it out: it multiplies the raster cost there, and FXAA still smooths the edges.
  bool msaa() const { return msaa_; }
  void setMsaa(bool on) { msaa_ = on; }
  /// Screen-space antialiasing of the finished view; off by default.
  bool fxaa() const { return fxaa_; }
  void setFxaa(bool on) { fxaa_ = on; }
  /// Both kinds at once, as the game's antialiasing setting switches them.
  void setAntialiasing(bool on) { msaa_ = fxaa_ = on; }

  /// Share of the picture's width and height the 3D view is drawn at, 0.25..1; the view is scaled
  /// up to the picture, the UI stays sharp. 0.5 quarters the shading work, which is what lets the
  /// software renderer keep up. The scale set with setRenderScale (by the game or a test) wins;
  /// until then it is the automatic one.
  float renderScale() const { return chosenScale_ > 0.0f ? chosenScale_ : automaticScale_; }
  void setRenderScale(float scale);
  /// The scale the renderer picked for its GL (defaultRenderScale in render_defaults.h: below 1
  /// on a software renderer); 1 headless. The renderer sets it when it draws.
  void setAutomaticRenderScale(float scale);

  /// Textures by resource name, shared by the 3D materials and the UI.
  TextureCache& textures() { return textures_; }
  const std::filesystem::path& resourceRoot() const { return resourceRoot_; }

  /// The UI registers its source once; the renderer asks each for a list every frame, in order.
  /// The source must be removed before it is destroyed.
  void addDrawList2DSource(DrawList2DSource* source);
  void removeDrawList2DSource(DrawList2DSource* source);
  const std::vector<DrawList2DSource*>& drawList2DSources() const { return sources_; }

  /// The picture's rectangle in window pixels (the backend updates it when the window changes;
  /// headless it is 1280x720 at the origin). Pointer positions map to the canvas through it.
  Rect2 viewport() const { return viewport_; }
  void setViewport(Rect2 viewport) { viewport_ = viewport; }

 private:
  bool msaa_ = false;
  bool fxaa_ = false;
  float chosenScale_ = 0.0f;  // 0: none chosen
  float automaticScale_ = 1.0f;
  std::filesystem::path resourceRoot_;
  TextureCache textures_;
  std::vector<DrawList2DSource*> sources_;
  Rect2 viewport_{Vec2(0.0f), Vec2(1280.0f, 720.0f)};
};

/// The largest rectangle of `aspect` (width / height) centred in a window of `windowSize` pixels.
Rect2 letterbox(Vec2 windowSize, float aspect);

}  // namespace gloam
