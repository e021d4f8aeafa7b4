#pragma once
// SetSlider: a settings slider named exactly like the Global field it edits (brightness,
// sensitivity, SFXvolume, BGMvolume), with a child label named like it plus "Label". It shows the
// field when it enters the tree and applies a change at once. For keyboard and game pad it has an
// editing mode: a focused slider is frozen until accept is pressed; its opacity shows the state
// (0.1 without focus, 0.55 focused with a game pad, 0.3 focused and frozen with a keyboard, 1
// while being edited).
#include <string>

#include "gloam/ui/h_slider.h"

namespace pzq {

class SetSlider : public gloam::HSlider {
  GLOAM_CLASS(SetSlider, gloam::HSlider)

 public:
  SetSlider();

  /// The change action of the slider's field.
  void onValueChanged(double value);
  bool frozen() const { return frozen_; }

  /// The number the label shows for a value: brightness and sensitivity in hundredths, the
  /// volumes from 0 (silent) to 100.
  static long shownNumber(const std::string& field, double value);
  /// The volume of a bus for a slider value: muted at shown 0, else value / 4 dB.
  struct BusLevel {
    bool mute;
    float volumeDb;
  };
  static BusLevel busLevel(double value);

  void ready() override;
  void input(gloam::InputEvent& event) override;

 private:
  void padInput(const gloam::InputEvent& event);
  void keyboardInput(const gloam::InputEvent& event);
  bool moveFocusAway(const gloam::InputEvent& event);
  bool isPress(const gloam::InputEvent& event, const char* action) const;
  void setOpacity(float opacity) { selfModulate.a = opacity; }
  void setBusVolume(const char* bus, double value);
  void updateLabel();

  bool frozen_ = true;
  std::string labelText_;
};

}  // namespace pzq
