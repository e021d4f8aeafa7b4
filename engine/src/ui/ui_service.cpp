/*
 * Runs the user interface of a scene tree: it lays out the controls, routes pointer and action
 * input to them and lists their draw commands. topControls() gives the order both sides share, by
 * canvas layer and then by tree position; painting walks it forwards and hit testing backwards, so
 * what is drawn last is asked first. The focused and the pressed control are remembered between
 * events, but receive input only while inside the tree. Fonts may still be loading at
 * construction, and font() blocks until they have arrived.
 */
#include "gloam/ui/ui_service.h"

#include <algorithm>

#include "focus_navigation.h"
#include "gloam/input/input.h"
#include "gloam/input/input_event.h"
#include "gloam/render/render_service.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/font.h"
#include "gloam/ui/ui_painter.h"

namespace gloam {
namespace {

// Where a node sits in the tree, as the child indices from the root: compares in tree order.
void treePosition(const Node& node, std::vector<std::size_t>& position) {
  position.clear();
  // Compared element by element, the positions put a parent before its children and siblings by
  // index: {0, 2} comes before {0, 2, 1}, which comes before {0, 3}.
  for (const Node* n = &node; n->parent(); n = n->parent()) position.push_back(n->indexInParent());
  std::reverse(position.begin(), position.end());
}

std::uint64_t epochOf(const Font* font) { return font ? font->atlasEpoch() : 0; }

}  // namespace

UiService::UiService(SceneTree& tree, UiFonts fonts, Theme theme)
    : tree_(tree), fonts_(std::move(fonts)), theme_(theme), actions_(tree.inputMap()) {}

UiService::UiService(SceneTree& tree, std::future<UiFontLoad> loading, Theme theme)
    : tree_(tree), loading_(std::move(loading)), theme_(theme), actions_(tree.inputMap()) {}

// Taking the result makes the future invalid, so the wait and the error report happen once.
// Without a regular face the program is asked to quit with code 1, and font() returns null from
// then on.
void UiService::waitForFonts() const {
  if (!loading_.valid()) return;
  UiFontLoad load = loading_.get();
  fonts_ = std::move(load.fonts);
  if (fonts_.regular) return;
  tree_.console().line("cannot start the user interface: " + load.error);
  tree_.quit(1);
}

Font* UiService::font(bool bold) const {
  waitForFonts();
  return bold && fonts_.bold ? fonts_.bold.get() : fonts_.regular.get();
}

void UiService::add(Control* control) {
  // Only controls without a parent control are listed; the others are reached through their
  // parents.
  if (!control->parentControl()) tops_.emplace_back(control);
}

void UiService::remove(const Control* control) {
  std::erase_if(tops_, [control](const NodeRef<Control>& ref) { return !ref || ref.get() == control; });
}

std::vector<Control*> UiService::topControls() const {
  // Controls that died or left the tree are dropped here, so the pointers returned are to live
  // nodes inside the tree.
  std::erase_if(tops_, [](const NodeRef<Control>& ref) { return !ref || !ref->isInsideTree(); });
  order_.resize(tops_.size());
  for (std::size_t i = 0; i < tops_.size(); ++i) {
    TopOrder& top = order_[i];
    top.control = tops_[i].get();
    const CanvasLayer* layer = top.control->canvasLayer();
    // Controls outside any canvas layer sort as layer 0.
    top.layer = layer ? layer->layer : 0;
    treePosition(*top.control, top.position);
  }
  std::sort(order_.begin(), order_.end(), [](const TopOrder& a, const TopOrder& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.position < b.position;
  });
  std::vector<Control*> out;
  out.reserve(order_.size());
  for (const auto& t : order_) out.push_back(t.control);
  return out;
}

void UiService::updateLayout() {
  const auto tops = topControls();
  // Twice: wrapping labels ask for the height their width gives, and the width comes from the
  // first pass. A first pass that moves no rectangle started from what it gives, so a second
  // would give the same again.
  for (int pass = 0; pass < 2; ++pass) {
    const std::uint64_t changes = rectChanges_;
    for (Control* top : tops) {
      // Top controls are anchored to the whole canvas; layoutChildren() then places what is inside
      // them.
      top->placeByAnchors({Vec2(0.0f), kCanvasSize});
      top->layoutChildren();
    }
    if (rectChanges_ == changes) break;
  }
}

// --- Focus and hover ------------------------------------------------------------------------

Control* UiService::focusOwner() const {
  Control* owner = focus_.get();
  // Focus on a control that left the tree counts as none, though focus_ itself is not cleared.
  return owner && owner->isInsideTree() ? owner : nullptr;
}

void UiService::setFocus(Control* control) {
  if (control == focus_.get()) return;
  // The new owner is stored before the signals go out, so handlers already see it, and the old one
  // is held by a NodeRef that can be tested for null.
  NodeRef<Control> previous = focus_;
  focus_ = control;
  if (previous) previous->focusExited.emit();
  // A focusExited handler may have moved the focus again; then this control no longer owns it and
  // gets no signal.
  if (control && focus_.get() == control) control->focusEntered.emit();
}

void UiService::setHovered(Control* control) {
  if (control == hovered_.get()) return;
  NodeRef<Control> previous = hovered_;
  hovered_ = control;
  if (previous) previous->mouseExited.emit();
  if (control) control->mouseEntered.emit();
}

Control* UiService::focusNeighbour(Control& from, Side side) const { return findFocusNeighbour(from, side); }

Vec2 UiService::toCanvas(Vec2 windowPoint) const {
  auto* render = tree_.service<RenderService>();
  if (!render) return windowPoint;
  const Rect2 view = render->viewport();
  // A viewport without area would lead to a division by zero.
  if (view.size.x <= 0.0f || view.size.y <= 0.0f) return windowPoint;
  // With a viewport at (100, 0) of 800x600, the window point (500, 300) becomes the middle of the
  // canvas.
  return (windowPoint - view.position) / view.size * kCanvasSize;
}

// --- Pointer --------------------------------------------------------------------------------

Control* UiService::hitTest(Control& control, Vec2 point) const {
  // A hidden control hides everything below it from the pointer too.
  if (!control.visible()) return nullptr;
  Control* hit = nullptr;
  // Later children draw over earlier ones, so they are asked first.
  std::vector<Control*> children;
  control.forEachChildControl([&children](Control& child) { children.push_back(&child); });
  for (auto it = children.rbegin(); it != children.rend() && !hit; ++it) hit = hitTest(**it, point);
  if (hit) return hit;
  // Reached only when no child was hit. Children are tried even if this control ignores the
  // pointer or does not contain the point.
  if (control.mouseFilter != MouseFilter::Ignore && control.rect().contains(point) && control.canProcess())
    return &control;
  return nullptr;
}

Control* UiService::controlAt(Vec2 point) const {
  const auto tops = topControls();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Control* top = *it;
    CanvasLayer* layer = top->canvasLayer();
    if (layer && !layer->visible()) continue;
    if (Control* hit = hitTest(*top, point)) return hit;
  }
  return nullptr;
}

// A Stop filter on the hit control or any control above it keeps the pointer event from the game.
bool UiService::consumesPointer(const Control* hit) const {
  for (const Control* c = hit; c; c = c->parentControl())
    if (c->mouseFilter == MouseFilter::Stop) return true;
  return false;
}

bool UiService::pointerMoved(Vec2 point) {
  Control* hit = controlAt(point);
  setHovered(hit);
  // While a button is held, the pressed control gets each move even outside its rectangle; the
  // last value tells it whether the pointer is over it or a descendant.
  if (Control* held = pressed_.get(); held && held->isInsideTree()) {
    held->pointerInput({PointerEvent::Kind::Move, point, hit == held || (hit && held->isAncestorOf(hit))});
    return true;
  }
  return consumesPointer(hit);
}

bool UiService::pointerButton(Vec2 point, bool down) {
  Control* hit = controlAt(point);
  if (!down) {
    Control* held = pressed_.get();
    // Forgotten before the release is delivered, so the press is over even if the control has left
    // the tree.
    pressed_.reset();
    if (!held || !held->isInsideTree()) return consumesPointer(hit);
    held->pointerInput({PointerEvent::Kind::Release, point, hit == held || (hit && held->isAncestorOf(hit))});
    return true;
  }
  // A control that passes the pointer on lets the control beneath it in the tree try.
  for (Control* c = hit; c; c = c->parentControl()) {
    if (c->mouseFilter == MouseFilter::Ignore) continue;
    if (c->pointerInput({PointerEvent::Kind::Press, point, true})) {
      // The control that accepts the press receives the later moves and the release, wherever the
      // pointer goes.
      pressed_ = c;
      c->grabFocus();
      return true;
    }
    // A Stop filter ends the climb and consumes the press although the control did not take it.
    if (c->mouseFilter == MouseFilter::Stop) return true;
  }
  return false;
}

// --- Input ----------------------------------------------------------------------------------

bool UiService::actionEvent(const InputEvent& event) {
  const auto press = actions_.read(event);
  if (!press) return false;
  Control* owner = focusOwner();
  if (!owner || !owner->isVisibleInTree() || !owner->canProcess()) return false;
  // The focused control has the first say; a direction it does not use moves the focus instead.
  if (owner->actionInput(press->action, press->echo)) return true;
  Side side = Side::Bottom;
  switch (press->action) {
    case UiAction::Accept:
      return false;
    case UiAction::Up:
      side = Side::Top;
      break;
    case UiAction::Down:
      side = Side::Bottom;
      break;
    case UiAction::Left:
      side = Side::Left;
      break;
    case UiAction::Right:
      side = Side::Right;
      break;
  }
  // The neighbour search should start from current rectangles, not those of the last frame.
  updateLayout();
  Control* next = focusNeighbour(*owner, side);
  if (!next) return false;
  next->grabFocus();
  return true;
}

// Returns true when the interface consumed the event. Pointer positions are converted from window
// to canvas before the hit test.
bool UiService::guiInput(InputEvent& event) {
  // A captured mouse turns the view; its pointer is over no control.
  const bool pointerFree = tree_.input().mouseMode() != MouseMode::Captured;
  const bool isMouse = event.type == InputEventType::MouseMotion || event.type == InputEventType::MouseButton ||
                       event.type == InputEventType::MouseWheel;
  if (isMouse && !pointerFree) return false;
  switch (event.type) {
    case InputEventType::MouseMotion:
    case InputEventType::Drag:
      // Layout comes first so the hit test sees changes made since the last frame.
      updateLayout();
      return pointerMoved(toCanvas(event.position));
    case InputEventType::MouseButton:
      updateLayout();
      // Other mouse buttons press nothing, but are still kept from the game over a control that
      // stops the pointer.
      if (event.code != "left") return consumesPointer(controlAt(toCanvas(event.position)));
      return pointerButton(toCanvas(event.position), event.pressed);
    case InputEventType::TouchDown:
    case InputEventType::TouchUp:
      updateLayout();
      return pointerButton(toCanvas(event.position), event.type == InputEventType::TouchDown);
    case InputEventType::MouseWheel:
      return consumesPointer(controlAt(toCanvas(event.position)));
    default:
      return actionEvent(event);
  }
}

// --- Drawing --------------------------------------------------------------------------------

void UiService::frame(double delta) {
  (void)delta;
  updateLayout();
}

void UiService::paintControl(const Control& control, Color inherited, UiPainter& painter) const {
  if (!control.visible()) return;
  // modulate passes down to the children while selfModulate tints this control alone: with both at
  // alpha 0.5 it draws at 0.25 and passes on 0.5.
  const Color chain = multiply(inherited, control.modulate);
  painter.setModulate(multiply(chain, control.selfModulate));
  control.draw(painter);
  control.forEachChildControl([&](const Control& child) { paintControl(child, chain, painter); });
}

void UiService::paint(DrawList2D& list) {
  UiPainter painter(list);
  // Window pixels per canvas unit, taken from the height.
  if (auto* render = tree_.service<RenderService>()) painter.setPixelScale(render->viewport().size.y / kCanvasSize.y);
  for (Control* top : topControls()) {
    CanvasLayer* layer = top->canvasLayer();
    if (layer && !layer->visible()) continue;
    paintControl(*top, Color{1, 1, 1, 1}, painter);
  }
}

void UiService::buildDrawList(DrawList2D& list) {
  list.canvasSize = kCanvasSize;
  // Layout measures text, so the fonts must be there before it.
  waitForFonts();
  updateLayout();
  // Glyphs met for the first time may grow the atlas, which moves the texture coordinates of
  // glyphs already listed; a second pass lists them all again with the final coordinates.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The bold face is read directly, since font(true) could fall back to the regular one and
    // count it twice.
    const std::uint64_t before = epochOf(font(false)) + epochOf(fonts_.bold.get());
    // Commands before this index were in the list already and must survive a repeat.
    const std::size_t start = list.commands().size();
    paint(list);
    // An unchanged sum means the listed coordinates still hold. The third attempt is kept either
    // way, which bounds the work in a frame.
    if (epochOf(font(false)) + epochOf(fonts_.bold.get()) == before || attempt == 2) return;
    std::vector<DrawCommand2D> kept(list.commands().begin(),
                                    list.commands().begin() + static_cast<std::ptrdiff_t>(start));
    list.clear();
    for (auto& command : kept) list.add(std::move(command));
  }
}

}  // namespace gloam
