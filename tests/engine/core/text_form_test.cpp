/*
 * Checks the text form of Variant values in both directions: write turns a value into text, and
 * parse turns text into a value or an error. A parameterised test sends a set of values out and
 * back, while table tests feed in hand-written good and broken texts. The typed list helpers come
 * last, because they add a check of the element kind to the parsing.
 */
#include "gloam/core/text_form.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using text_form::parse;
using text_form::write;

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RoundTrip {
  const char* name;
  Variant value;
};

class TextFormRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TextFormRoundTrip, WriteThenParseGivesTheSameValue) {
  const Variant& value = GetParam().value;
  std::string text = write(value);
  ParseResult back = parse(text);
  ASSERT_TRUE(back.ok()) << text << ": " << back.error;
  EXPECT_EQ(back.value, value) << text;
  // Writing the parsed value once more also covers a change of form that Variant's == might
  // accept.
  EXPECT_EQ(write(back.value), text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TextFormRoundTrip,
    ::testing::Values(
        RoundTrip{"texts",
                  Variant(std::vector<std::string>{"你好", "", "a \"quoted\" word", "two\nlines", "back\\slash"})},
        RoundTrip{"endings", Variant(std::vector<int>{0, 3, 99, 98})},
        RoundTrip{"empty_list", Variant(Variant::Array{})}, RoundTrip{"white_color", Variant(Color{1, 1, 1, 1})},
        RoundTrip{"fractional_color", Variant(Color{0.6f, 0.4f, 1, 1})}, RoundTrip{"real", Variant(0.1)},
        RoundTrip{"whole_real", Variant(2.0)}, RoundTrip{"negative_real", Variant(-1e-7)},
        RoundTrip{"whole", Variant(std::int64_t{-42})}, RoundTrip{"largest_whole", Variant(INT64_MAX)},
        RoundTrip{"vector3", Variant(Vec3(0, -60.5f, 1e-3f))},
        RoundTrip{"nested", Variant(Variant::Array{Variant(1), Variant("x"), Variant(Variant::Array{Variant(true)})})},
        RoundTrip{"null", Variant()}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextForm, ReadsTheFormsFoundInSceneDataAndSaveFiles) {
  struct Case {
    const char* text;
    Variant want;
  };
  // Spacing is free, even across lines and tabs. C++ removes its own escapes first, so the
  // "line\\nbreak" row reaches the parser as a backslash followed by an n, which it must turn into
  // a newline.
  const Case cases[] = {
      {"[0, 3, 99, 98]", Variant(std::vector<int>{0, 3, 99, 98})},
      {"[0,3]", Variant(std::vector<int>{0, 3})},
      {" [\n  \"a\",\n\t\"b\\\"c\"\n] ", Variant(std::vector<std::string>{"a", "b\"c"})},
      {"[\"line\\nbreak\"]", Variant(std::vector<std::string>{"line\nbreak"})},
      {"Color(1,1,1,1)", Variant(Color{1, 1, 1, 1})},
      {"Color(0.6, 0.4, 1, 1)", Variant(Color{0.6f, 0.4f, 1, 1})},
      {"2.5", Variant(2.5)},
      {"-7", Variant(-7)},
      {"true", Variant(true)},
  };
  for (const auto& c : cases) {
    ParseResult r = parse(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.value, c.want) << c.text;
  }
}

TEST(TextForm, BadTextGivesAFailureValueNeverACrash) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The bracket row opens over ten million nested lists; a parser that recursed for each bracket
  // without a limit would run out of stack. The huge number lies beyond the 64-bit range and must
  // be refused, not wrapped.
  const Case cases[] = {
      {"unbalanced quotes", "[\"abc]"},
      {"unbalanced quotes at end", "\"abc"},
      {"stray comma", "[1,,2]"},
      {"leading comma", "[,1]"},
      {"trailing comma", "[1, 2,]"},
      {"garbage", "@@!!"},
      {"trailing garbage", "[1] x"},
      {"empty", ""},
      {"only spaces", "  \n "},
      {"unclosed list", "[1, 2"},
      {"bad colour", "Color(1, 1)"},
      {"bad escape", "\"\\q\""},
      {"huge number", "[99999999999999999999999]"},
      {"ten megabytes of brackets", std::string(10 * 1024 * 1024, '[')},
  };
  for (const auto& c : cases) {
    ParseResult r = parse(c.text);
    // Failures print the name instead of the text, since one of the texts is ten megabytes long.
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

TEST(TextForm, TypedListsRefuseOtherKinds) {
  std::string error;
  EXPECT_FALSE(text_form::parseIntList("[0, \"3\"]", error));
  EXPECT_NE(error.find("whole numbers"), std::string::npos);
  // A real such as 1.5 is refused rather than rounded, and a bare 3 is not taken as a list of one.
  EXPECT_FALSE(text_form::parseIntList("[0, 1.5]"));
  EXPECT_FALSE(text_form::parseIntList("3"));
  EXPECT_FALSE(text_form::parseTextList("[\"a\", 1]"));
  auto ints = text_form::parseIntList("[0, 3, 99]");
  ASSERT_TRUE(ints);
  EXPECT_EQ(*ints, (std::vector<std::int64_t>{0, 3, 99}));
  EXPECT_EQ(text_form::writeIntList({0, 3, 99, 98}), "[0, 3, 99, 98]");
}

}  // namespace
}  // namespace gloam
