/*
 * Classifies the entries of a dialogue list and checks a list's form before it is played.
 * directiveOf and lastDigit read single entries; checkMessageText parses a text, walks its entries
 * and hands them to checkEntry, stepping over those that are only arguments of the directive
 * before them. messagesOf parses the same form without the checks, for reading at play time.
 */
#include "game/dialogue/message_list.h"

#include <array>
#include <utility>

#include "gloam/core/text_form.h"

namespace pzq {
namespace {

// The order decides between words: "$|TASK|OPTION" counts as Option, because OPTION is tested
// before TASK.
constexpr std::array<std::pair<std::string_view, Directive>, 10> kWords = {{
    {"OPTION", Directive::Option},
    {"TASK", Directive::Task},
    {"CONTINUE", Directive::Continue},
    {"CONVERSATION", Directive::Conversation},
    {"SETTEXT", Directive::SetText},
    {"PAUSE", Directive::Pause},
    {"COLOUR", Directive::Colour},
    {"FADE", Directive::Fade},
    {"BREAK", Directive::Break},
    {"EVAL", Directive::Eval},
}};

bool fail(std::string& error, std::size_t index, std::string_view entry, std::string_view why) {
  // Entries are counted from 1 in the message, though `index` starts at 0.
  error = "entry " + std::to_string(index + 1) + " \"" + std::string(entry) + "\": " + std::string(why);
  return false;
}

bool checkEntry(const MessageList& list, std::size_t i, std::string& error) {
  const std::string& entry = list[i];
  // Entries left behind this one: with 5 entries and i = 2 there are 2, enough for an OPTION with
  // 2 labels but not with 3.
  const std::size_t after = list.size() - i - 1;
  switch (directiveOf(entry)) {
    case Directive::Unknown:
      return fail(error, i, entry, "holds \"$|\" but no directive word");
    case Directive::Fade: {
      // One digit is read, so "$|FADE|F12" gives speed 2 and is refused below because '1' stands
      // where F or B belongs.
      const std::optional<int> speed = lastDigit(entry);
      if (!speed || *speed < 1) return fail(error, i, entry, "FADE needs a speed digit 1 to 9 at the end");
      const char way = entry.size() >= 2 ? entry[entry.size() - 2] : ' ';
      if (way != 'F' && way != 'B') return fail(error, i, entry, "FADE needs F or B before its speed");
      return true;
    }
    case Directive::Option: {
      const std::optional<int> n = lastDigit(entry);
      if (!n || *n < 1 || *n > 4) return fail(error, i, entry, "OPTION needs a count 1 to 4 at the end");
      if (after < static_cast<std::size_t>(*n)) return fail(error, i, entry, "OPTION lacks its labels");
      return true;
    }
    case Directive::Eval:
      if (after < 2) return fail(error, i, entry, "EVAL lacks its path and option");
      return true;
    case Directive::Continue:
    case Directive::Conversation:
    case Directive::SetText: {
      const std::optional<int> k = lastDigit(entry);
      if (!k || *k < 1) return fail(error, i, entry, "needs a digit 1 to 9 at the end");
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

Directive directiveOf(std::string_view entry) {
  // The mark may stand anywhere in the entry, not only at its start.
  if (entry.find(kDirectiveMark) == std::string_view::npos) return Directive::None;
  for (const auto& [word, directive] : kWords)
    if (entry.find(word) != std::string_view::npos) return directive;
  return Directive::Unknown;
}

std::optional<int> lastDigit(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  const char c = entry.back();
  if (c < '0' || c > '9') return std::nullopt;
  return c - '0';
}

MessageList breakList() { return {"$|BREAK"}; }

MessageList messagesOf(std::string_view text) {
  return gloam::text_form::parseTextList(text).value_or(MessageList{""});
}

bool checkMessageText(std::string_view text, std::string& error) {
  std::string parseError;
  const std::optional<MessageList> list = gloam::text_form::parseTextList(text, parseError);
  if (!list) {
    error = "not a list of texts: " + parseError;
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Directive d = directiveOf((*list)[i]);
    if (!checkEntry(*list, i, error)) return false;
    // The labels and EVAL's path and option are data, not entries to check.
    if (d == Directive::Option) i += static_cast<std::size_t>(lastDigit((*list)[i]).value_or(0));
    // With the loop's ++i this lands behind both arguments: EVAL at 0 goes on at 3. checkEntry has
    // made sure that they exist.
    if (d == Directive::Eval) i += 2;
  }
  return true;
}

}  // namespace pzq
