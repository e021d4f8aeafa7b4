#pragma once
// Theme: the look shared by every control: dark translucent panels, light type, one muted brass
// accent for focus and filled parts. Sizes are canvas pixels at 1280x720.
#include "gloam/core/math.h"

namespace gloam {

struct Theme {
  int fontSize = 24;
  Color fontColor{0.90f, 0.89f, 0.86f, 1.0f};
  Color fontDisabledColor{0.48f, 0.48f, 0.47f, 1.0f};

  Color panel{0.05f, 0.055f, 0.065f, 0.90f};
  Color panelBorder{0.20f, 0.21f, 0.23f, 1.0f};
  float borderWidth = 1.0f;

  Color buttonNormal{0.11f, 0.115f, 0.13f, 0.92f};
  Color buttonHover{0.17f, 0.175f, 0.19f, 0.95f};
  Color buttonPressed{0.08f, 0.08f, 0.09f, 0.95f};
  Color buttonDisabled{0.09f, 0.09f, 0.10f, 0.70f};
  Vec2 buttonPadding{18.0f, 4.0f};
  float buttonMinHeight = 44.0f;

  Color accent{0.66f, 0.55f, 0.36f, 1.0f};  ///< muted brass
  float focusWidth = 2.0f;

  float checkBoxSize = 24.0f;
  float checkBoxGap = 12.0f;
  float sliderTrack = 6.0f;
  Vec2 sliderGrabber{14.0f, 28.0f};
  Color sliderTrackColor{0.22f, 0.22f, 0.24f, 1.0f};
  Color sliderGrabberColor{0.86f, 0.84f, 0.80f, 1.0f};
};

/// Component-wise product, as modulate colours combine.
Color multiply(Color a, Color b);

}  // namespace gloam
