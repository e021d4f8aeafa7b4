// Text layout: lines break at "\n", wrap at the width (Chinese between characters, Latin at
// spaces), keep closing punctuation off the start of a line, and count characters for the
// typewriter.
#include "gloam/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "gloam/ui/font.h"
#include "gloam/ui/label.h"
#include "ui_test_tree.h"
#include "utf8.h"  // engine/src/ui

namespace gloam {
namespace {

// Lays out short strings with the game's regular font and checks the lines, sizes and counts that
// come back, then checks Label and the UTF-8 decoder. Expected widths are measured with the same
// font through widthOf rather than written as pixels, so the wrapping cases do not depend on exact
// glyph widths. lineTexts turns placed glyphs back into strings for comparison.
Font& font() { return *test::gameFonts().regular; }

// The text of each line, rebuilt from the placed glyphs (spaces are not placed).
std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const auto& line : layout.lines) {
    std::string text;
    // Lines hold no text of their own, only a range of glyphs in the layout's shared list.
    for (std::size_t i = 0; i < line.glyphCount; ++i)
      text += utf8::encode(layout.glyphs[line.firstGlyph + i].codepoint);
    lines.push_back(text);
  }
  return lines;
}

// The options are font size, wrap width and extra line spacing; a wrap width of 0 means no
// wrapping.
float widthOf(std::string_view text, int size = 24) { return layoutText(font(), text, {size, 0, 0}).size.x; }

struct WrapCase {
  const char* name;
  const char* text;
  const char* widthOfText;  // the wrap width is the width of this text, plus a hair
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheGameExpects) {
  const auto& c = GetParam();
  // The half pixel keeps rounding from pushing out text that fits exactly. An empty widthOfText
  // gives 0, so only "\n" breaks lines.
  const float width = *c.widthOfText ? widthOf(c.widthOfText) + 0.5f : 0.0f;
  EXPECT_EQ(lineTexts(layoutText(font(), c.text, {24, width, 0})), c.lines);
}

// In the punctuation case three characters fit, but breaking after them would start the next line
// with the comma, so the third character moves down with it. Expected Latin lines lack spaces
// because lineTexts sees only placed glyphs.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(WrapCase{"lineBreaks", "你好\n世界\n\n!", "", {"你好", "世界", "", "!"}},
                      WrapCase{"chineseAnywhere", "深夜你独自在家", "深夜你", {"深夜你", "独自在", "家"}},
                      WrapCase{"latinAtSpaces", "plim zarn quab", "plim zarn", {"plimzarn", "quab"}},
                      WrapCase{"longWordBreaksWhereItMust", "abcdefgh", "abcd", {"abcd", "efgh"}},
                      WrapCase{"closingPunctuationStaysBehind", "我饿了，要吃", "我饿了", {"我饿", "了，要", "吃"}},
                      WrapCase{"breaksAndWrapsTogether", "外卖到了\n快去拿", "外卖", {"外卖", "到了", "快去", "拿"}},
                      WrapCase{
                          "mixedScripts", "点一份Plim Zarn Quab吧", "点一份Plim Zarn", {"点一份PlimZarn", "Quab吧"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TextLayout, LinesSitOneLineHeightApartAndTheWidthSkipsTrailingSpaces) {
  const TextLayout two = layoutText(font(), "ab  \nc", {24, 0, 4});
  const float lineHeight = font().metrics(24).lineHeight;
  ASSERT_EQ(two.lines.size(), 2u);
  // Glyph 2 is "c", since the two spaces have no glyphs although characterCount includes them.
  EXPECT_NEAR(two.glyphs[2].pen.y - two.glyphs[0].pen.y, lineHeight + 4, 1.0f);
  EXPECT_FLOAT_EQ(two.lines[0].width, widthOf("ab"));
  EXPECT_NEAR(two.size.y, 2 * lineHeight + 4, 0.01f);
  EXPECT_EQ(two.characterCount, 5);  // a, b, two spaces, c
}

TEST(TextLayout, WiderSizesMeasureWider) {
  EXPECT_GT(widthOf("开始游戏", 32), widthOf("开始游戏", 24));
  EXPECT_NEAR(widthOf("开始游戏", 24), 4 * 24.0f, 1.0f);  // CJK characters are one em wide
}

TEST(LabelText, AutowrapUsesTheLabelWidthAndSetsItsMinimumHeight) {
  test::UiTree t;
  auto* label = t.add<Label>("Hint");
  label->text = "深夜，你独自在家，饿得睡不着。";
  label->autowrap = true;
  label->setSize({100, 10});
  t.ui->updateLayout();
  // At 24 pixels a character, a width of 100 holds four, so the fifteen characters need at least
  // four lines, and the height must grow past the 10 that was set.
  EXPECT_GT(label->lineCount(), 3);
  EXPECT_GE(label->rect().size.y, label->layout().size.y);
  label->autowrap = false;
  t.ui->updateLayout();
  EXPECT_EQ(label->lineCount(), 1);
  // Without wrapping the whole line becomes the minimum width, so the label outgrows its 100
  // pixels.
  EXPECT_NEAR(label->rect().size.x, std::ceil(widthOf(label->text)), 1.0f);
}

TEST(LabelText, VisibleRatioAndCharactersFollowEachOther) {
  Label label;
  label.text = "一二三\n四";
  // The line break is not counted, so half of the text is 2 characters and 3 visible ones give 3 /
  // 4 = 0.75.
  EXPECT_EQ(label.characterCount(), 4);
  label.setVisibleRatio(0.5f);
  EXPECT_EQ(label.visibleCharacters, 2);
  label.visibleCharacters = 3;
  EXPECT_FLOAT_EQ(label.visibleRatio(), 0.75f);
  label.setVisibleRatio(1.0f);
  // A full ratio is stored as -1, not as the count 4.
  EXPECT_EQ(label.visibleCharacters, -1);
}

TEST(Utf8, MalformedBytesBecomeReplacementMarks) {
  // E4 BD is a three-byte sequence cut short; the two bytes together give one mark, not one each.
  EXPECT_EQ(utf8::decode("a\xE4\xBD"), (std::u32string{U'a', utf8::kReplacement}));
  EXPECT_EQ(utf8::decode("\xC0\xAF"), std::u32string{utf8::kReplacement});  // overlong "/"
  EXPECT_EQ(utf8::decode("你"), std::u32string{U'你'});
}

}  // namespace
}  // namespace gloam
