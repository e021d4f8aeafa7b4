#pragma once
// Message lists: the dialogue texts. An entry holding "$|" is a directive, recognised by the first
// of ten words it contains, in a fixed order (a payload must not contain a word tested before its
// own); every other entry is a line typed on the HUD. Numbers read from an entry's last character
// are single digits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pzq {

using MessageList = std::vector<std::string>;

enum class Directive { None, Option, Task, Continue, Conversation, SetText, Pause, Colour, Fade, Break, Eval, Unknown };

inline constexpr std::string_view kDirectiveMark = "$|";

/// None for a line, Unknown for an entry holding "$|" and none of the ten words.
Directive directiveOf(std::string_view entry);
/// The digit of the last character, or nullopt when it is no digit.
std::optional<int> lastDigit(std::string_view entry);
/// The dialogue's own ["$|BREAK"], returned for a choice that is missing.
MessageList breakList();
/// The messages of a text node's text. A text that does not parse cannot reach a running game
/// (scenes check their texts as they load); it reads as one empty line, which ends the dialogue.
MessageList messagesOf(std::string_view text);

/// Checks the text of a text node as the scene loads: a list of texts whose directives are all
/// known, whose FADE speed digit is 1 to 9 (F or B before it), whose OPTION has 1 to 4 labels
/// after it and whose EVAL has its path and option. False with `error` naming the fault.
bool checkMessageText(std::string_view text, std::string& error);

}  // namespace pzq
