#pragma once
// SetButton: every menu button. Its set-up when it enters the tree and its press are chosen by
// the button's own node name (playButton, settingsButton, creditsButton, quitButton, backButton,
// controlsButton, bonusButton, pageButton) and by the scene on show (Global.baseScene). A quit
// button also handles the Yes and No buttons of its confirmation (confirm/confirmLabel/Yes, No);
// the play and bonus buttons handle their Timer child.
#include <string>

#include "gloam/ui/button.h"

namespace gloam {
class Timer;
}

namespace pzq {

class SetButton : public gloam::Button {
  GLOAM_CLASS(SetButton, gloam::Button)

 public:
  SetButton() = default;

  /// The press, as a click or ui_accept gives it (also callable by name).
  void onPressed();
  void onYes();
  void onNo();
  void onTimeout();
  /// focusButton: takes the focus when the key occurs in the name.
  void onFocusButton(const std::string& buttonID);

  void ready() override;

 private:
  void connectHelpers();
  void setUpOnTitle();
  void setUpElsewhere();
  void pressBack();
  void pressQuit();
  void pressPlay();
  void pressPage();
  gloam::Node* ancestor(int levels) const;
  gloam::Node* confirm() const;
  gloam::Node* confirmButton(const char* name) const;
  gloam::Timer* timer() const;
};

}  // namespace pzq
