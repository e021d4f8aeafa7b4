#pragma once
// DialogueOptions: the choice menu, on the HUD's dialogueOptionsControl. The OPTION directive
// labels and shows the first buttons (Option1..Option4 in its vertical box, all in the group
// "optionBox") and shows the menu; showing it locks the player, gives Option1 the focus and
// greys out choices by the markers under the offered option children (`disabled` always, `grey`
// after it was taken, `once` after its first use). A press starts the chosen option's list.
#include "gloam/ui/control.h"

namespace gloam {
class Button;
}

namespace pzq {

class ObjectText;

class DialogueOptions : public gloam::Control {
  GLOAM_CLASS(DialogueOptions, gloam::Control)

 public:
  DialogueOptions() = default;

  /// Button `Option`k (1 to 4), or nullptr.
  gloam::Button* button(int k) const;
  /// A choice: hides the menu and plays the option's message list.
  void optionSelected(int id);

  void ready() override;

 protected:
  void visibilityNotice() override;

 private:
  void onShown();
  void onHidden();
  ObjectText* speaker() const;
  std::vector<gloam::Button*> optionButtons() const;
};

}  // namespace pzq
