#pragma once
// ScreenFilter: the full-screen effect over the 3D view (its shader's "enabled" parameter
// follows Global.filtereffects) and the owner of the antialiasing switch (FXAA and 4x MSAA
// follow Global.aa). Answers the bus's toggleEffects and toggleAA, which the settings boxes send.
#include "gloam/render/screen_effect.h"

namespace pzq {

class ScreenFilter : public gloam::ScreenEffect {
  GLOAM_CLASS(ScreenFilter, gloam::ScreenEffect)

 public:
  ScreenFilter() = default;

  void onToggleEffects(bool on);
  void onToggleAA(bool on);

  void ready() override;
};

}  // namespace pzq
