#pragma once
// Tasks: the HUD's task label (the task heading and the current goal). On the Tasks event it
// flashes (its animation child's "flashTask"), records the id in Global.Task and shows the id's
// text from the story texts (key "task" and the id, assets/texts/story.yaml). Numbered tasks move
// the counter `nextTask`, which "Next" advances and "setNext" followed by a digit places; the
// phases "Takeaway" and "Home" and the hiding task "0" leave it alone.
#include <optional>
#include <string>
#include <string_view>

#include "game/story/story_texts.h"
#include "gloam/core/variant.h"
#include "gloam/ui/label.h"

namespace pzq {

class Tasks : public gloam::Label {
  GLOAM_CLASS(Tasks, gloam::Label)

 public:
  Tasks() = default;

  int nextTask = 0;

  /// The label text of a task id ("" for the hiding task "0"), or none for an id that is no task.
  std::optional<std::string> taskText(std::string_view id) const;

  void onTasks(const gloam::Variant& id);
  void ready() override;

 private:
  void flash();
};

/// The text form of a task id: whole numbers as digits, texts as they are.
std::string taskId(const gloam::Variant& id);

}  // namespace pzq
