#pragma once
// Tasks: the HUD's task label ("任务:" and the current goal). On the Tasks event it flashes (its
// animation child's "flashTask"), records the id in Global.Task and shows the id's text from the
// table. Numbered tasks move the counter `nextTask`, which "Next" advances and "setNext" followed
// by a digit places; the phases "Takeaway" and "Home" and the hiding task "0" leave it alone.
#include <string>
#include <string_view>

#include "gloam/core/variant.h"
#include "gloam/ui/label.h"

namespace pzq {

class Tasks : public gloam::Label {
  GLOAM_CLASS(Tasks, gloam::Label)

 public:
  Tasks() = default;

  int nextTask = 0;

  /// The label text of a task id, or nullptr for an id the table does not hold.
  static const char* taskText(std::string_view id);

  void onTasks(const gloam::Variant& id);
  void ready() override;

 private:
  void flash();
};

/// The text form of a task id: whole numbers as digits, texts as they are.
std::string taskId(const gloam::Variant& id);

}  // namespace pzq
