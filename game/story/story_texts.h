#pragma once
// The texts the story sets while the game runs (assets/texts/story.yaml), read once by Global:
// the task label's lines, the one-line messages of the story actions, the fortunes and the
// names and action words the kitchen's place and the house phone take on.
#include <string>
#include <string_view>

namespace gloam {
class Node;
}

namespace pzq {

inline constexpr const char* kStoryTextsFile = "texts/story.yaml";
inline constexpr std::string_view kStoryTextKeys[] = {
    "taskTakeaway", "taskHome",   "task1",      "task2",       "task3",    "task4",    "task5",      "task6",
    "task7",        "task8",      "task9",      "task10",      "task11",   "task12",   "coinsFound", "looksTasty",
    "freeBeer",     "handyTorch", "cookieHere", "fortuneSays", "fortune1", "fortune2", "fortune3",   "fortune4",
    "fortune5",     "fortune6",   "fortune7",   "fortune8",    "dishName", "eatWord",  "answerWord", "dialWord"};
/// The keys of the eight fortunes a cookie may hold, drawn uniformly.
inline constexpr std::string_view kFortuneKeys[] = {"fortune1", "fortune2", "fortune3", "fortune4",
                                                    "fortune5", "fortune6", "fortune7", "fortune8"};

/// The text of `key` from Global's story texts.
std::string storyText(const gloam::Node& from, std::string_view key);

}  // namespace pzq
