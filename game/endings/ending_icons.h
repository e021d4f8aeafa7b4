#pragma once
// endingIcons: the gallery row of the ending screen. When it enters the tree it shows one icon
// for each kind of ending the record holds (bed, eat, killed, police) and, unless none or all
// are found, a placeholder ("?bed?", ...) in the place of each kind not yet found. It reads the
// record once, so it must enter the tree after the ending was recorded.
#include <cstdint>
#include <vector>

#include "game/core/progress_record.h"
#include "gloam/ui/hbox_container.h"

namespace pzq {

class EndingIcons : public gloam::HBoxContainer {
  GLOAM_CLASS(EndingIcons, gloam::HBoxContainer)

 public:
  EndingIcons() = default;

  /// Shows and hides the children for `record`.
  void showRecord(const EndingRecord& record);

  void ready() override;
};

}  // namespace pzq
