/*
 * A horizontal slider that keeps a number within a range. Keyboard actions, pointer events and
 * property setters all end in setValue, which snaps the value and emits valueChanged only on a
 * real change. Drawing and pointer input share trackRect, so the grabber sits where a click would
 * put it, up to snapping.
 */
#include "gloam/ui/h_slider.h"

#include <algorithm>
#include <cmath>

#include "gloam/ui/theme.h"
#include "gloam/ui/ui_painter.h"

namespace gloam {

const ClassInfo& HSlider::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<HSlider>("HSlider", &Control::staticClassInfo())
                                    .property("minValue", &HSlider::minValue, &HSlider::setMinValue)
                                    .property("maxValue", &HSlider::maxValue, &HSlider::setMaxValue)
                                    .property("step", &HSlider::step, &HSlider::setStep)
                                    .property("value", &HSlider::value, &HSlider::setValue)
                                    .field("editable", &HSlider::editable)
                                    .signal("valueChanged", &HSlider::valueChanged)
                                    .build();
  return info;
}

HSlider::HSlider() { focusMode = FocusMode::All; }
HSlider::HSlider(std::string name) : Control(std::move(name)) { focusMode = FocusMode::All; }

void HSlider::setMinValue(double value) {
  min_ = value;
  // Fits the current value to the new range, which may emit valueChanged. A value cut down here
  // does not return when the range widens again, so bounds should be set before the value.
  setValue(value_);
}

void HSlider::setMaxValue(double value) {
  max_ = value;
  setValue(value_);
}

void HSlider::setStep(double step) {
  step_ = std::max(0.0, step);
  setValue(value_);
}

double HSlider::snapped(double value) const {
  // Steps count from min_. With a range of 0 to 10 and step 4, 9 becomes 8, while 10 rounds up to
  // 12 and is clamped to 10, so the maximum stays reachable off the grid.
  if (step_ > 0.0) value = min_ + std::round((value - min_) / step_) * step_;
  // The inner max keeps the clamp bounds in order while min_ is above max_.
  return std::clamp(value, min_, std::max(min_, max_));
}

void HSlider::setValue(double value) {
  const double next = snapped(value);
  if (next == value_) return;
  value_ = next;
  valueChanged.emit(value_);
}

double HSlider::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

Rect2 HSlider::trackRect() const {
  const Theme& t = theme();
  const Rect2 r = rect();
  // Half a grabber is left free at each end, so the grabber stays inside the control at both
  // extremes.
  const float inset = t.sliderGrabber.x / 2;
  return {Vec2(r.position.x + inset, std::round(r.position.y + (r.size.y - t.sliderTrack) / 2)),
          Vec2(std::max(0.0f, r.size.x - 2 * inset), t.sliderTrack)};
}

double HSlider::valueAt(float canvasX) const {
  const Rect2 track = trackRect();
  // A track without width maps every position to min_.
  const double along = track.size.x > 0 ? (canvasX - track.position.x) / track.size.x : 0.0;
  return min_ + std::clamp(along, 0.0, 1.0) * (max_ - min_);
}

Vec2 HSlider::contentMinimumSize() const {
  const Theme& t = theme();
  return {t.sliderGrabber.x * 4, t.sliderGrabber.y};
}

bool HSlider::actionInput(UiAction action, bool echo) {
  (void)echo;  // holding an arrow keeps moving the slider
  if (!editable || (action != UiAction::Left && action != UiAction::Right)) return false;
  // Without a step, one press moves a hundredth of the range.
  const double by = step_ > 0.0 ? step_ : (max_ - min_) / 100.0;
  setValue(value_ + (action == UiAction::Right ? by : -by));
  return true;
}

bool HSlider::pointerInput(const PointerEvent& event) {
  // Positions beyond the track give the nearest end. A release leaves the value alone.
  if (editable && event.kind != PointerEvent::Kind::Release) setValue(valueAt(event.position.x));
  return true;
}

void HSlider::draw(UiPainter& painter) const {
  const Theme& t = theme();
  const Rect2 track = trackRect();
  const float x = track.position.x + static_cast<float>(ratio()) * track.size.x;
  painter.fillRect(track, t.sliderTrackColor);
  painter.fillRect({track.position, Vec2(x - track.position.x, track.size.y)}, t.accent);
  const Rect2 r = rect();
  const Rect2 grabber{
      Vec2(std::round(x - t.sliderGrabber.x / 2), std::round(r.position.y + (r.size.y - t.sliderGrabber.y) / 2)),
      t.sliderGrabber};
  painter.fillRect(grabber, editable ? t.sliderGrabberColor : t.fontDisabledColor);
  if (hasFocus()) painter.frameRect(r, t.focusWidth, t.accent);
}

}  // namespace gloam
