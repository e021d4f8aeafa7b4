#pragma once
// Control: the base of every UI node. A control's rectangle comes from anchors (0..1 of the
// parent control's rectangle, or of the 1280x720 canvas for a control with no control above it)
// plus offsets in canvas pixels, grown to its minimum size; containers place their children
// instead. Visibility and modulate (colour and opacity) pass down to child controls;
// selfModulate tints the control alone. Controls take keyboard and game-pad focus and the
// pointer through the UI service (UiService), which lays them out every frame.
#include <string>
#include <string_view>

#include "gloam/core/math.h"
#include "gloam/render/draw_list_2d.h"
#include "gloam/scene/node.h"
#include "gloam/scene/service_link.h"
#include "gloam/scene/signal.h"

namespace gloam {

class CanvasLayer;
class UiPainter;
class UiService;
struct Theme;

/// How a control takes pointer events: Stop takes and consumes them, Pass takes them and lets
/// its parent try, Ignore lets them through to whatever lies beneath.
enum class MouseFilter { Stop, Pass, Ignore };
/// None: never focused; Click: by the pointer only; All: by the pointer and by navigation.
enum class FocusMode { None, Click, All };
/// How a container sizes a child along an axis: Fill takes the space given, Expand also takes a
/// share of the spare room, Begin/Center/End keep the minimum size at that place.
enum class SizeFlags { Fill, Expand, Begin, Center, End };
/// Which way a control grows when it must be larger than its anchors and offsets say.
enum class Grow { End, Begin, Both };
enum class Side { Left, Top, Right, Bottom };
/// The interface actions "ui_accept", "ui_up", "ui_down", "ui_left", "ui_right".
enum class UiAction { Accept, Up, Down, Left, Right };

struct PointerEvent {
  enum class Kind { Press, Release, Move };
  Kind kind = Kind::Press;
  Vec2 position{0.0f};  ///< canvas pixels
  bool inside = true;   ///< the pointer is over this control (release and move)
};

class Control : public Node {
  GLOAM_CLASS(Control, Node)

 public:
  Control();
  explicit Control(std::string name);

  // --- Layout -----------------------------------------------------------------------------
  float anchorLeft = 0.0f;
  float anchorTop = 0.0f;
  float anchorRight = 0.0f;
  float anchorBottom = 0.0f;
  float offsetLeft = 0.0f;  ///< canvas pixels from the anchor
  float offsetTop = 0.0f;
  float offsetRight = 0.0f;
  float offsetBottom = 0.0f;
  Vec2 customMinimumSize{0.0f};
  SizeFlags sizeFlagsHorizontal = SizeFlags::Fill;
  SizeFlags sizeFlagsVertical = SizeFlags::Fill;
  Grow growHorizontal = Grow::End;
  Grow growVertical = Grow::End;

  /// The rectangle on the canvas as last laid out (the UI service lays out every frame).
  Rect2 rect() const { return rect_; }
  /// Top-left corner relative to the parent control's rectangle (or the canvas).
  Vec2 position() const;
  /// Moves the control keeping its size, by changing its offsets.
  void setPosition(Vec2 position);
  Vec2 size() const { return rect_.size; }
  /// Resizes by changing its offsets, on the side(s) its grow direction names. Before the
  /// control has a parent control, stretching anchors are measured against the canvas.
  void setSize(Vec2 size);
  /// Anchors and grow directions by name: "fullRect", "center", "topLeft", "topRight",
  /// "bottomLeft", "bottomRight", "centerTop", "centerBottom", "centerLeft", "centerRight",
  /// "topWide", "bottomWide", "leftWide", "rightWide". Keeps the current size where the preset
  /// does not stretch. False for an unknown name.
  bool setAnchorsPreset(std::string_view preset);

  /// The larger of customMinimumSize and what the content needs.
  Vec2 minimumSize() const;
  /// What the control's own content needs (text, a texture, a container's children).
  virtual Vec2 contentMinimumSize() const { return Vec2(0.0f); }

  // Called by the UI service and by containers during layout.
  void placeByAnchors(Rect2 parentRect);
  /// Keeps the new rectangle and tells the UI service when it differs from the last.
  void setLayoutRect(Rect2 rect);
  /// Places the child controls (by their anchors here; containers arrange them) and recurses.
  virtual void layoutChildren();

  // --- Visibility and colour --------------------------------------------------------------
  bool visible() const { return visible_; }
  /// Emits visibilityChanged on this control and on every shown control below it, when inside
  /// the tree; hiding the focused control (or an ancestor of it) releases the focus.
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  /// Shown, with every control above it shown, and its canvas layer shown.
  bool isVisibleInTree() const;
  Signal<> visibilityChanged;

  Color modulate{1, 1, 1, 1};      ///< applies to this control and its children
  Color selfModulate{1, 1, 1, 1};  ///< applies to this control alone
  /// The product of modulate along the chain of controls down to this one.
  Color inheritedModulate() const;
  /// What this control draws with: inheritedModulate() times selfModulate.
  Color effectiveModulate() const;

  // --- Pointer and focus ------------------------------------------------------------------
  MouseFilter mouseFilter = MouseFilter::Stop;
  FocusMode focusMode = FocusMode::None;
  /// Node paths (relative to this control, or absolute) of the controls that ui_up, ui_down,
  /// ui_left and ui_right move the focus to; empty: the nearest focusable control that way.
  std::string focusNeighbourTop;
  std::string focusNeighbourBottom;
  std::string focusNeighbourLeft;
  std::string focusNeighbourRight;
  const std::string& focusNeighbour(Side side) const;
  void setFocusNeighbour(Side side, std::string path);
  /// Points a side at a control by its absolute path.
  void setFocusNeighbour(Side side, const Control& neighbour);

  /// Takes the keyboard and game-pad focus (ignored for focusMode None or outside the tree).
  void grabFocus();
  bool hasFocus() const;
  void releaseFocus();
  /// Navigation may focus it: focusMode All and visible in the tree. Disabled buttons count.
  bool isFocusable() const;
  bool isHovered() const;
  Signal<> focusEntered;
  Signal<> focusExited;
  Signal<> mouseEntered;
  Signal<> mouseExited;

  /// A UI action while this control has the focus; true when consumed. `echo` for key repeats.
  virtual bool actionInput(UiAction action, bool echo) {
    (void)action, (void)echo;
    return false;
  }
  /// The pointer (mouse or touch) pressed on, released after pressing on, or moving over this
  /// control while pressed on it. True when taken.
  virtual bool pointerInput(const PointerEvent& event) {
    (void)event;
    return false;
  }
  /// Adds this control's own picture (not its children's).
  virtual void draw(UiPainter& painter) const { (void)painter; }

  /// The nearest control above, not crossing a canvas layer; nullptr for a top control.
  Control* parentControl() const;
  /// The canvas layer this control draws in; nullptr for the default layer.
  CanvasLayer* canvasLayer() const;
  /// Calls `fn(Control&)` for the child controls: direct children and controls under plain
  /// child nodes, not those under a canvas layer.
  template <class Fn>
  void forEachChildControl(const Fn& fn) const {
    visitChildControls(*this, fn);
  }
  template <class Fn>
  static void visitChildControls(const Node& node, const Fn& fn);

  /// The UI service of the tree, while inside it; nullptr otherwise (or without one).
  UiService* ui() const { return ui_.get(); }
  /// The service's theme, or the default theme outside a UI tree.
  const Theme& theme() const;

  /// Subclasses that override these call them first: they join and leave the UI service.
  void enterTree() override;
  void exitTree() override;

 protected:
  /// Called after visibilityChanged has been emitted on this control.
  virtual void visibilityNotice() {}

 private:
  friend class CanvasLayer;
  void propagateVisibility();
  Rect2 parentRect() const;
  Vec2 anchoredSize(Vec2 parentSize) const;

  Rect2 rect_;
  bool visible_ = true;
  ServiceLink<UiService> ui_;
};

bool isCanvasLayer(const Node& node);

/// The node as a control, or nullptr. Told by its class record, which follows the C++ classes,
/// so it answers as a dynamic_cast would at a fraction of the cost: the layout asks it of every
/// node under the interface every frame.
inline Control* asControl(Node& node) {
  return node.classInfo().inherits(Control::staticClassInfo()) ? static_cast<Control*>(&node) : nullptr;
}

template <class Fn>
void Control::visitChildControls(const Node& node, const Fn& fn) {
  for (const auto& child : node.children()) {
    if (Control* control = asControl(*child))
      fn(*control);
    else if (!isCanvasLayer(*child))
      visitChildControls(*child, fn);
  }
}

}  // namespace gloam
