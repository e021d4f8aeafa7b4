#pragma once
// UiService: the UI's per-tree state. Lays the controls out every frame, holds the focus, the
// hovered control and the pointer's press, turns input events into control input (it is the
// tree's GUI input sink: after input handlers, before unhandled-input handlers) and fills the 2D
// draw list the renderer draws over the 3D view. Headless it does all of this except drawing.
// While the mouse is captured (mouse look) its events pass the controls by; touches still work.
// Installed by installUi(); controls find it with tree()->service<UiService>().
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "gloam/render/draw_list_2d.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/control.h"
#include "gloam/ui/theme.h"
#include "gloam/ui/ui_actions.h"

namespace gloam {

class Font;

struct UiFonts {
  std::shared_ptr<Font> regular;
  std::shared_ptr<Font> bold;  ///< may be null: bold text then uses the regular face
};

/// Fonts loaded on another thread, with the reason when the regular face is missing.
struct UiFontLoad {
  UiFonts fonts;
  std::string error;
};

class UiService final : public TreeService, public DrawList2DSource, public GuiInputSink {
 public:
  /// The canvas the controls are laid out on; the renderer scales it to the window.
  static constexpr Vec2 kCanvasSize{1280.0f, 720.0f};

  UiService(SceneTree& tree, UiFonts fonts, Theme theme = {});
  /// Takes the fonts when `loading` is ready, so they load while the window opens. The first use
  /// of a font waits for them; without the regular face the reason goes to the console and the
  /// tree is asked to quit with code 1.
  UiService(SceneTree& tree, std::future<UiFontLoad> loading, Theme theme = {});
  /// Waits for fonts still loading (see above).
  void waitForFonts() const;

  SceneTree& tree() const { return tree_; }
  /// The face for text; nullptr when no font could be loaded (text then measures empty).
  Font* font(bool bold = false) const;
  const Theme& theme() const { return theme_; }

  /// Lays out every control from the top controls down. Runs each frame; call it to read
  /// rectangles right after changing controls.
  void updateLayout();

  Control* focusOwner() const;
  /// Moves the focus (nullptr: nobody), emitting focusExited then focusEntered.
  void setFocus(Control* control);
  Control* hoveredControl() const { return hovered_.get(); }
  /// The topmost shown control at a canvas point that takes the pointer and can process.
  Control* controlAt(Vec2 canvasPoint) const;
  /// Where ui_up/down/left/right would move the focus from `from`; nullptr when nowhere.
  Control* focusNeighbour(Control& from, Side side) const;
  /// Window pixels to canvas pixels, through the picture's place in the window.
  Vec2 toCanvas(Vec2 windowPoint) const;

  /// The top controls (no control above them) in drawing order: by canvas layer, then tree order.
  std::vector<Control*> topControls() const;
  /// Called by controls entering and leaving the tree; the service keeps the top ones so that
  /// it never walks the whole scene tree.
  void add(Control* control);
  void remove(const Control* control);
  /// Called by controls whose rectangle changed.
  void noteRectChanged() { ++rectChanges_; }

  void frame(double delta) override;
  void buildDrawList(DrawList2D& list) override;
  bool guiInput(InputEvent& event) override;

 private:
  void paint(DrawList2D& list);
  void paintControl(const Control& control, Color inherited, class UiPainter& painter) const;
  Control* hitTest(Control& control, Vec2 point) const;
  bool pointerMoved(Vec2 point);
  bool pointerButton(Vec2 point, bool pressed);
  bool actionEvent(const InputEvent& event);
  void setHovered(Control* control);
  bool consumesPointer(const Control* hit) const;

  SceneTree& tree_;
  mutable std::future<UiFontLoad> loading_;
  mutable UiFonts fonts_;
  Theme theme_;
  UiActionReader actions_;
  NodeRef<Control> focus_;
  NodeRef<Control> hovered_;
  NodeRef<Control> pressed_;  // took the pointer's press; gets its moves and release
  mutable std::vector<NodeRef<Control>> tops_;
  // The top controls' sort keys, kept so that each frame's sort reuses their storage.
  struct TopOrder {
    int layer = 0;
    std::vector<std::size_t> position;  // child indices from the root: compares in tree order
    Control* control = nullptr;
  };
  mutable std::vector<TopOrder> order_;
  std::uint64_t rectChanges_ = 0;
};

}  // namespace gloam
