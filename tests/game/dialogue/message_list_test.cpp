// Message lists: which directive an entry is, and the checks a dialogue text passes as it loads.
#include "game/dialogue/message_list.h"

#include <gtest/gtest.h>

#include <string>

namespace pzq {
namespace {

// The directive word is searched for anywhere after the mark, so "$|INSTANTFADEF1" is a Fade
// although FADE stands inside a longer word. Words are tried in a fixed order, so "$|PAUSE|BREAK"
// stays Pause. Without the leading "$|" an entry is plain text whatever it says, and a marked
// entry with no known word is Unknown, not None.
TEST(MessageListTest, TheFirstWordInTheFixedOrderNamesTheDirective) {
  struct Case {
    const char* entry;
    Directive directive;
  };
  const Case cases[] = {
      {"今晚外面起雾了。", Directive::None},
      {"", Directive::None},
      {"OPTION without the mark", Directive::None},
      {"$|OPTION2", Directive::Option},
      {"$|TASK|Takeaway", Directive::Task},
      // A payload holding a word tested earlier counts as that word.
      {"$|TASK|OPTION", Directive::Option},
      {"$|PAUSE|BREAK", Directive::Pause},
      {"$|CONTINUE|3", Directive::Continue},
      {"$|CONVERSATION2", Directive::Conversation},
      {"$|SETTEXT|2", Directive::SetText},
      {"$|COLOUR|Color(1,1,1,1)", Directive::Colour},
      {"$|INSTANTFADEF1", Directive::Fade},
      {"$|BREAK", Directive::Break},
      {"$|EVAL", Directive::Eval},
      {"$|HELLO", Directive::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(directiveOf(c.entry), c.directive) << c.entry;
}

// A two-digit number loses its first digit, so "$|CONTINUE|12" reads as 2. An entry that is empty
// or ends in a letter gives nullopt, which keeps a missing digit apart from a real 0.
TEST(MessageListTest, OnlyTheLastCharacterIsReadAsADigit) {
  EXPECT_EQ(lastDigit("$|CONTINUE|12"), 2);
  EXPECT_EQ(lastDigit("$|FADEB9"), 9);
  EXPECT_EQ(lastDigit("$|FADEB"), std::nullopt);
  EXPECT_EQ(lastDigit(""), std::nullopt);
}

// Some directives claim the entries after them: OPTION3 needs three labels, so two are too few,
// and EVAL needs a path and an option. OPTION5 brings all its labels and is still refused, because
// the count ends at 4.
TEST(MessageListTest, BrokenTextsAreRefusedWithTheirFault) {
  struct Case {
    const char* text;
    const char* fault;  // nullptr: accepted
  };
  const Case cases[] = {
      {R"t(["$|FADEB3", "$|COLOUR|Color(1,1,1,1)", "一行字", "$|PAUSE|5", "$|TASK|Takeaway", "$|EVAL", ".", "1", "$|BREAK"])t",
       nullptr},
      {R"t(["$|OPTION2", "是", "否"])t", nullptr},
      // EVAL's path and option are data, even when they look like directives.
      {R"t(["$|EVAL", ".", "$|X"])t", nullptr},
      {R"t([""])t", nullptr},
      {R"t(["unclosed)", "not a list of texts"},
      {R"t([1, 2])t",
       "not a list of texts"},
      {R"t(["$|HELLO"])t", "no directive word"},
      {R"t(["$|FADEF0"])t", "speed digit 1 to 9"},
      {R"t(["$|FADEF"])t", "speed digit 1 to 9"},
      {R"t(["$|FADEX3"])t", "F or B"},
      {R"t(["$|OPTION3", "是", "否"])t", "lacks its labels"},
      {R"t(["$|OPTION5", "1", "2", "3", "4", "5"])t", "count 1 to 4"},
      {R"t(["$|EVAL", "."])t", "lacks its path and option"},
      {R"t(["$|CONTINUE|x"])t", "digit 1 to 9"},
      {R"t(["$|SETTEXT|0"])t", "digit 1 to 9"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a message left by one text cannot satisfy the search for the
    // next.
    std::string error;
    const bool ok = checkMessageText(c.text, error);
    if (!c.fault) {
      EXPECT_TRUE(ok) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << ": " << error;
    }
  }
}

}  // namespace
}  // namespace pzq
