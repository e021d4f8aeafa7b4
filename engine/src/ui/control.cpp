/*
 * Places a rectangular UI node inside its parent's rectangle and keeps its visibility, colour and
 * focus. Each axis has two anchors, fractions of the parent's size, and two offsets added to them;
 * placeByAnchors turns these into rect_, widened to the minimum size, and layoutChildren repeats
 * that down the tree, parents first. setPosition, setSize and setAnchorsPreset work backwards and
 * rewrite the offsets for a wanted result. Focus and rectangle changes are reported through ui_,
 * joined in enterTree and left in exitTree, so code here checks it before use.
 */
#include "gloam/ui/control.h"

#include <algorithm>

#include "gloam/core/enum_names.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/theme.h"
#include "gloam/ui/ui_service.h"

namespace gloam {
namespace {

constexpr EnumName<MouseFilter> kMouseFilters[] = {
    {"stop", MouseFilter::Stop}, {"pass", MouseFilter::Pass}, {"ignore", MouseFilter::Ignore}};
constexpr EnumName<FocusMode> kFocusModes[] = {
    {"none", FocusMode::None}, {"click", FocusMode::Click}, {"all", FocusMode::All}};
constexpr EnumName<SizeFlags> kSizeFlags[] = {{"fill", SizeFlags::Fill},
                                              {"expand", SizeFlags::Expand},
                                              {"begin", SizeFlags::Begin},
                                              {"center", SizeFlags::Center},
                                              {"end", SizeFlags::End}};
constexpr EnumName<Grow> kGrows[] = {{"end", Grow::End}, {"begin", Grow::Begin}, {"both", Grow::Both}};

struct Preset {
  std::string_view name;
  float left, top, right, bottom;
  Grow horizontal, vertical;
};

// Equal anchors on an axis pin it to a point, differing ones stretch it. A pinned axis grows away
// from the parent's edge: "bottomRight" grows up and to the left, so a larger minimum size does
// not push it out past that corner.
constexpr Preset kPresets[] = {
    {"fullRect", 0, 0, 1, 1, Grow::End, Grow::End},
    {"center", 0.5f, 0.5f, 0.5f, 0.5f, Grow::Both, Grow::Both},
    {"topLeft", 0, 0, 0, 0, Grow::End, Grow::End},
    {"topRight", 1, 0, 1, 0, Grow::Begin, Grow::End},
    {"bottomLeft", 0, 1, 0, 1, Grow::End, Grow::Begin},
    {"bottomRight", 1, 1, 1, 1, Grow::Begin, Grow::Begin},
    {"centerTop", 0.5f, 0, 0.5f, 0, Grow::Both, Grow::End},
    {"centerBottom", 0.5f, 1, 0.5f, 1, Grow::Both, Grow::Begin},
    {"centerLeft", 0, 0.5f, 0, 0.5f, Grow::End, Grow::Both},
    {"centerRight", 1, 0.5f, 1, 0.5f, Grow::Begin, Grow::Both},
    {"topWide", 0, 0, 1, 0, Grow::End, Grow::End},
    {"bottomWide", 0, 1, 1, 1, Grow::End, Grow::Begin},
    {"leftWide", 0, 0, 0, 1, Grow::End, Grow::End},
    {"rightWide", 1, 0, 1, 1, Grow::Begin, Grow::End},
};

// Puts an edge pair [low, high] around a required length, growing the way `grow` says.
void growTo(float& low, float& high, float length, Grow grow) {
  // With the pair [10, 30] and a length of 50, 30 is missing: End gives [10, 60], Begin [-20, 30]
  // and Both [-5, 45]. A pair that is already long enough stays as it is, so this never shrinks.
  const float missing = length - (high - low);
  if (missing <= 0.0f) return;
  if (grow == Grow::End)
    high += missing;
  else if (grow == Grow::Begin)
    low -= missing;
  else
    low -= missing / 2, high += missing / 2;
}

// Changes an offset pair so the length becomes `length`, on the side(s) of `grow`.
void resizeOffsets(float& low, float& high, float current, float length, Grow grow) {
  // `current` is passed in because the anchors add to the length too, so high - low alone would be
  // wrong on a stretched axis. Unlike growTo this also shrinks: offsets 0 and 100 going from 100
  // to 60 with Both become 20 and 80.
  const float delta = length - current;
  if (grow == Grow::End)
    high += delta;
  else if (grow == Grow::Begin)
    low -= delta;
  else
    low -= delta / 2, high += delta / 2;
}

bool setFour(const Variant& v, float& a, float& b, float& c, float& d) {
  const auto& items = v.asArray();
  if (v.type() != Variant::Type::List || items.size() != 4) return false;
  // All four items are checked before the first is written, so a rejected list leaves the old
  // values whole.
  for (const auto& item : items)
    if (!item.isNumber()) return false;
  a = static_cast<float>(items[0].asFloat()), b = static_cast<float>(items[1].asFloat());
  c = static_cast<float>(items[2].asFloat()), d = static_cast<float>(items[3].asFloat());
  return true;
}

// Same order as setFour reads, so a list read from a property can be written back.
Variant four(float a, float b, float c, float d) { return Variant::Array{a, b, c, d}; }

}  // namespace

// Built once, on the first call, on top of Node's info. The anchor and offset entries write the
// fields directly and leave rect_ to the next layout, while "position" and "size" run their
// setters, which compute offsets from the anchors of that moment. Anchors therefore have to be set
// before position or size for those to hold.
const ClassInfo& Control::staticClassInfo() {
  static const ClassInfo info = [] {
    ClassBuilder<Control> b("Control", &Node::staticClassInfo());
    b.field("anchorLeft", &Control::anchorLeft)
        .field("anchorTop", &Control::anchorTop)
        .field("anchorRight", &Control::anchorRight)
        .field("anchorBottom", &Control::anchorBottom)
        .field("offsetLeft", &Control::offsetLeft)
        .field("offsetTop", &Control::offsetTop)
        .field("offsetRight", &Control::offsetRight)
        .field("offsetBottom", &Control::offsetBottom)
        .rawProperty(
            "anchors", Variant::Type::List,
            [](const Control& c) { return four(c.anchorLeft, c.anchorTop, c.anchorRight, c.anchorBottom); },
            [](Control& c, const Variant& v) {
              return setFour(v, c.anchorLeft, c.anchorTop, c.anchorRight, c.anchorBottom);
            })
        .rawProperty(
            "offsets", Variant::Type::List,
            [](const Control& c) { return four(c.offsetLeft, c.offsetTop, c.offsetRight, c.offsetBottom); },
            [](Control& c, const Variant& v) {
              return setFour(v, c.offsetLeft, c.offsetTop, c.offsetRight, c.offsetBottom);
            })
        .rawProperty(
            "anchorsPreset", Variant::Type::String, [](const Control&) { return Variant(""); },
            [](Control& c, const Variant& v) { return c.setAnchorsPreset(v.asString()); })
        .property("position", &Control::position, &Control::setPosition)
        .property("size", &Control::size, &Control::setSize)
        .field("customMinimumSize", &Control::customMinimumSize)
        .property("visible", &Control::visible, &Control::setVisible)
        .field("modulate", &Control::modulate)
        .field("selfModulate", &Control::selfModulate)
        .field("focusNeighbourTop", &Control::focusNeighbourTop)
        .field("focusNeighbourBottom", &Control::focusNeighbourBottom)
        .field("focusNeighbourLeft", &Control::focusNeighbourLeft)
        .field("focusNeighbourRight", &Control::focusNeighbourRight)
        .method("grabFocus", &Control::grabFocus)
        .method("hasFocus", &Control::hasFocus)
        .method("releaseFocus", &Control::releaseFocus)
        .method("show", &Control::show)
        .method("hide", &Control::hide)
        .signal("visibilityChanged", &Control::visibilityChanged)
        .signal("focusEntered", &Control::focusEntered)
        .signal("focusExited", &Control::focusExited)
        .signal("mouseEntered", &Control::mouseEntered)
        .signal("mouseExited", &Control::mouseExited);
    enumField<Control, MouseFilter>(b, "mouseFilter", &Control::mouseFilter, kMouseFilters);
    enumField<Control, FocusMode>(b, "focusMode", &Control::focusMode, kFocusModes);
    enumField<Control, SizeFlags>(b, "sizeFlagsHorizontal", &Control::sizeFlagsHorizontal, kSizeFlags);
    enumField<Control, SizeFlags>(b, "sizeFlagsVertical", &Control::sizeFlagsVertical, kSizeFlags);
    enumField<Control, Grow>(b, "growHorizontal", &Control::growHorizontal, kGrows);
    enumField<Control, Grow>(b, "growVertical", &Control::growVertical, kGrows);
    return b.build();
  }();
  return info;
}

Control::Control() = default;
Control::Control(std::string name) : Node(std::move(name)) {}

// --- Layout ---------------------------------------------------------------------------------

Rect2 Control::parentRect() const {
  // A control with no parent control, such as one directly under a canvas layer, is laid out
  // against the whole canvas.
  if (Control* parent = parentControl()) return parent->rect_;
  return {Vec2(0.0f), UiService::kCanvasSize};
}

// The size that anchors and offsets ask for, before the minimum size is applied. Anchors 0 and 1
// with offsets 10 and -10 in a parent 200 wide give -20 + 200 = 180.
Vec2 Control::anchoredSize(Vec2 parentSize) const {
  return {offsetRight - offsetLeft + (anchorRight - anchorLeft) * parentSize.x,
          offsetBottom - offsetTop + (anchorBottom - anchorTop) * parentSize.y};
}

Vec2 Control::position() const { return rect_.position - parentRect().position; }

void Control::setPosition(Vec2 p) {
  const Rect2 parent = parentRect();
  // Taken from the anchors rather than from rect_, so that growth forced by the minimum size is
  // not written into the offsets for good.
  const Vec2 size = anchoredSize(parent.size);
  // Solves the placement formula for the offsets. With both anchors at 0.5, a parent 200 wide, a
  // width of 40 and p.x = 30, the offsets become -70 and -30, which places the control from 30 to
  // 70.
  offsetLeft = p.x - anchorLeft * parent.size.x;
  offsetTop = p.y - anchorTop * parent.size.y;
  offsetRight = p.x + size.x - anchorRight * parent.size.x;
  offsetBottom = p.y + size.y - anchorBottom * parent.size.y;
  placeByAnchors(parent);
}

void Control::setSize(Vec2 s) {
  const Rect2 parent = parentRect();
  const Vec2 current = anchoredSize(parent.size);
  // The grow direction decides which edge moves, so with Begin or Both a new size shifts the
  // position as well. The offsets keep the requested size even when placeByAnchors has to widen
  // the rectangle to the minimum.
  resizeOffsets(offsetLeft, offsetRight, current.x, s.x, growHorizontal);
  resizeOffsets(offsetTop, offsetBottom, current.y, s.y, growVertical);
  placeByAnchors(parent);
}

// Returns false and changes nothing when the name is not in kPresets. On success only anchors,
// offsets and grow directions change; rect_ follows when the control is next placed.
bool Control::setAnchorsPreset(std::string_view name) {
  for (const Preset& p : kPresets) {
    if (p.name != name) continue;
    // Must be read before the anchors are overwritten, because the same offsets mean another size
    // under new anchors.
    const Vec2 size = anchoredSize(parentRect().size);
    anchorLeft = p.left, anchorTop = p.top, anchorRight = p.right, anchorBottom = p.bottom;
    growHorizontal = p.horizontal, growVertical = p.vertical;
    // Stretching axes fill the parent exactly; the others keep the size around the anchor.
    auto axis = [](float low, float high, Grow grow, float length, float& offLow, float& offHigh) {
      // A width of 80 becomes offsets 0 and 80 for End, -80 and 0 for Begin, and -40 and 40 for
      // Both.
      if (low != high) {
        offLow = offHigh = 0.0f;
      } else if (grow == Grow::End) {
        offLow = 0.0f, offHigh = length;
      } else if (grow == Grow::Begin) {
        offLow = -length, offHigh = 0.0f;
      } else {
        offLow = -length / 2, offHigh = length / 2;
      }
    };
    axis(p.left, p.right, p.horizontal, size.x, offsetLeft, offsetRight);
    axis(p.top, p.bottom, p.vertical, size.y, offsetTop, offsetBottom);
    return true;
  }
  return false;
}

// The larger of the two on each axis separately, so width may come from customMinimumSize and
// height from the content.
Vec2 Control::minimumSize() const { return glm::max(customMinimumSize, contentMinimumSize()); }

void Control::placeByAnchors(Rect2 parent) {
  float left = parent.position.x + anchorLeft * parent.size.x + offsetLeft;
  float right = parent.position.x + anchorRight * parent.size.x + offsetRight;
  float top = parent.position.y + anchorTop * parent.size.y + offsetTop;
  float bottom = parent.position.y + anchorBottom * parent.size.y + offsetBottom;
  // The minimum wins over the anchors. Growing towards Begin moves the left or top edge, so the
  // final position can lie before the one the offsets name.
  const Vec2 least = minimumSize();
  growTo(left, right, least.x, growHorizontal);
  growTo(top, bottom, least.y, growVertical);
  setLayoutRect({Vec2(left, top), Vec2(right - left, bottom - top)});
}

void Control::setLayoutRect(Rect2 rect) {
  // An unchanged rectangle returns early, so repeating a layout that moves nothing sends no notice
  // to the service.
  if (rect.position == rect_.position && rect.size == rect_.size) return;
  rect_ = rect;
  if (UiService* service = ui_.get()) service->noteRectChanged();
}

void Control::layoutChildren() {
  forEachChildControl([this](Control& child) {
    // The child's own rect_ has to be final before its children are placed, since they are
    // measured against it.
    child.placeByAnchors(rect_);
    child.layoutChildren();
  });
}

// --- Visibility and colour ------------------------------------------------------------------

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Outside the tree only the flag is stored; nothing is emitted, as the control is not visible
  // there either way.
  if (isInsideTree()) propagateVisibility();
}

void Control::propagateVisibility() {
  // visible_ already holds the new value here, so a control that has just been hidden gives up the
  // focus before its visibilityChanged listeners run. Descendants do the same in their own call.
  if (hasFocus() && !isVisibleInTree()) releaseFocus();
  visibilityChanged.emit();
  visibilityNotice();
  forEachChildControl([](Control& child) {
    // A child hidden by its own flag stays hidden whatever its ancestors do, so it and its subtree
    // are skipped.
    if (child.visible_) child.propagateVisibility();
  });
}

// Needs every control up to the topmost one to be visible, and then the canvas layer above that
// one. Without a layer the control flags alone decide.
bool Control::isVisibleInTree() const {
  if (!visible_ || !isInsideTree()) return false;
  if (Control* parent = parentControl()) return parent->isVisibleInTree();
  CanvasLayer* layer = canvasLayer();
  return !layer || layer->visible();
}

// Multiplies modulate from the topmost control down to this one. selfModulate is left out, which
// is why it tints this control in effectiveModulate but not its children.
Color Control::inheritedModulate() const {
  Control* parent = parentControl();
  return parent ? multiply(parent->inheritedModulate(), modulate) : modulate;
}

Color Control::effectiveModulate() const { return multiply(inheritedModulate(), selfModulate); }

// --- Focus ----------------------------------------------------------------------------------

const std::string& Control::focusNeighbour(Side side) const {
  switch (side) {
    case Side::Left:
      return focusNeighbourLeft;
    case Side::Top:
      return focusNeighbourTop;
    case Side::Right:
      return focusNeighbourRight;
    case Side::Bottom:
      break;
  }
  return focusNeighbourBottom;
}

void Control::setFocusNeighbour(Side side, std::string path) {
  switch (side) {
    case Side::Left:
      focusNeighbourLeft = std::move(path);
      return;
    case Side::Top:
      focusNeighbourTop = std::move(path);
      return;
    case Side::Right:
      focusNeighbourRight = std::move(path);
      return;
    case Side::Bottom:
      focusNeighbourBottom = std::move(path);
      return;
  }
}

// Stores the neighbour's path as text, not a pointer, so a neighbour that is later renamed or
// moved is not followed.
void Control::setFocusNeighbour(Side side, const Control& neighbour) { setFocusNeighbour(side, neighbour.path()); }

// Does nothing outside a UI service or with FocusMode::None. Click is enough here, and visibility
// is not checked.
void Control::grabFocus() {
  if (ui_ && focusMode != FocusMode::None) ui_->setFocus(this);
}

bool Control::hasFocus() const { return ui_ && ui_->focusOwner() == this; }

void Control::releaseFocus() {
  // The ownership check keeps a control from clearing a focus that belongs to another one.
  if (hasFocus()) ui_->setFocus(nullptr);
}

// Stricter than grabFocus: a Click control can take the focus when asked directly but does not
// count as focusable here.
bool Control::isFocusable() const { return focusMode == FocusMode::All && isVisibleInTree(); }

bool Control::isHovered() const { return ui_ && ui_->hoveredControl() == this; }

// --- Tree -----------------------------------------------------------------------------------

Control* Control::parentControl() const {
  for (Node* n = parent(); n; n = n->parent()) {
    if (Control* control = asControl(*n)) return control;
    if (isCanvasLayer(*n)) return nullptr;
  }
  return nullptr;
}

CanvasLayer* Control::canvasLayer() const {
  for (Node* n = parent(); n; n = n->parent())
    if (isCanvasLayer(*n)) return static_cast<CanvasLayer*>(n);
  return nullptr;
}

const Theme& Control::theme() const {
  // Lets sizes and colours be read before the control has joined a service; the default theme is
  // shared by all such controls.
  static const Theme fallback;
  return ui_ ? ui_->theme() : fallback;
}

void Control::enterTree() { ui_.join(*this); }

void Control::exitTree() {
  // Has to come before leaving, because hasFocus and setFocus both work through ui_.
  releaseFocus();
  ui_.leave(*this);
}

}  // namespace gloam
