#pragma once
// The story actions of ObjectText::eval: one table of branches in a fixed order. Each branch runs
// when the object's name holds its keyword (and passes the branch's extra test on the name);
// every matching branch runs, in table order, and none stops the ones after it. The action
// functions live with the subsystem that owns them; a row whose action is not built yet is empty
// and does nothing.
#include <span>
#include <string_view>

namespace pzq {

class ObjectText;

/// `option` is the dialogue's option text read as a whole number (0 when it is no number).
using StoryAction = void (*)(ObjectText& object, int option);

struct StoryBranch {
  std::string_view keyword;
  bool (*nameAllows)(std::string_view name);  ///< extra test on the name, or nullptr
  StoryAction action;                         ///< nullptr: not built yet
};

/// The game's table, in its fixed order.
std::span<const StoryBranch> storyBranches();
/// Whether a branch applies to an object of that name.
bool branchMatches(const StoryBranch& branch, std::string_view name);
/// Runs every matching branch of `table` for the object, in order.
void runStoryBranches(ObjectText& object, std::string_view option, std::span<const StoryBranch> table);
/// A dialogue's option text as a whole number; a text that is no number gives 0.
int storyOption(std::string_view option);

}  // namespace pzq
