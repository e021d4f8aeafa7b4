#pragma once
// startupTitle: the component of the startup logo's root (a 2D scene whose name contains
// "StartupLogo"). Its animation calls goto when the studio card has been shown.
#include "gloam/ui/control.h"

namespace pzq {

class StartupTitle : public gloam::Control {
  GLOAM_CLASS(StartupTitle, gloam::Control)

 public:
  StartupTitle() = default;

  /// Called by the logo's animation ("goto"): on to the title screen.
  void gotoTitle();

  void ready() override;
};

}  // namespace pzq
