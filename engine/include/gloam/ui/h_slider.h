#pragma once
// HSlider: a horizontal slider over [minValue, maxValue] in steps of `step`. Values set by code
// are clamped and snapped, and `valueChanged` is emitted when the value changes. The user moves
// it by clicking or dragging, and with ui_left / ui_right by one step while it has the focus;
// a slider that is not `editable` refuses every change by the user (code still sets it).
#include "gloam/scene/signal.h"
#include "gloam/ui/control.h"

namespace gloam {

class HSlider : public Control {
  GLOAM_CLASS(HSlider, Control)

 public:
  HSlider();
  explicit HSlider(std::string name);

  double minValue() const { return min_; }
  void setMinValue(double value);
  double maxValue() const { return max_; }
  void setMaxValue(double value);
  /// 0: continuous (the arrow keys then move by a hundredth of the range).
  double step() const { return step_; }
  void setStep(double step);
  double value() const { return value_; }
  void setValue(double value);
  /// Position of the value in the range, 0..1.
  double ratio() const;

  bool editable = true;
  Signal<double> valueChanged;

  Vec2 contentMinimumSize() const override;
  bool actionInput(UiAction action, bool echo) override;
  bool pointerInput(const PointerEvent& event) override;
  void draw(UiPainter& painter) const override;

 private:
  double snapped(double value) const;
  double valueAt(float canvasX) const;
  Rect2 trackRect() const;

  double min_ = 0.0;
  double max_ = 100.0;
  double step_ = 1.0;
  double value_ = 0.0;
};

}  // namespace gloam
