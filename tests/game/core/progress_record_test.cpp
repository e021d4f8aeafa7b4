/*
 * Checks the rules for the list of reached endings: adding a code, reading the markers 99 and 98,
 * merging two lists and parsing the saved text. The list keeps the order in which codes arrived,
 * begins with 0 and holds no code twice. The comparisons depend on that order, not just on the
 * contents.
 */
#include "game/core/progress_record.h"

#include <gtest/gtest.h>

namespace pzq {
namespace {

struct EndingCase {
  EndingRecord before;
  std::int64_t code;
  EndingRecord after;
};

TEST(ProgressRecord, RecordEndingAddsOnceAndUnlocksAfterTwoOrMore) {
  // In the second row 3 is added to {0}, and 99 follows as the unlock marker. In the last row 1 is
  // already there, so neither a second 1 nor a 99 appears.
  const EndingCase cases[] = {
      {{0}, 1, {0, 1}},  // going to bed hungry never unlocks
      {{0}, 3, {0, 3, 99}},
      {{0, 1}, 2, {0, 1, 2, 99}},
      {{0, 1, 2, 99}, 2, {0, 1, 2, 99}},       // already there: unchanged
      {{0, 3, 99, 98}, 7, {0, 3, 99, 98, 7}},  // 99 stays single
      {{0, 1}, 1, {0, 1}},
  };
  for (const auto& c : cases) {
    EndingRecord record = c.before;
    recordEnding(record, c.code);
    EXPECT_EQ(record, c.after) << "ending " << c.code;
  }
}

TEST(ProgressRecord, UnlockTestAndPopupDueFollowTheMarkers) {
  EXPECT_FALSE(bonusUnlocked({0, 1, 7}));
  EXPECT_TRUE(bonusUnlocked({0, 3, 99}));
  EXPECT_TRUE(bonusUnlocked({0, 98}));
  // The pop-up is due while 99 is in the record and 98 is not.
  EXPECT_TRUE(popupDue({0, 3, 99}));
  EXPECT_FALSE(popupDue({0, 3, 99, 98})) << "the pop-up shows only once";
  EXPECT_FALSE(popupDue({0, 1}));
}

TEST(ProgressRecord, MergingKeepsEveryEndingOfBothRecords) {
  // The record's own order comes first and only unknown codes are appended: 0, 1 and 99 are
  // skipped, 3 and 98 go to the end.
  EndingRecord mine{0, 1, 5, 99};
  mergeRecords(mine, {0, 1, 3, 99, 98});
  EXPECT_EQ(mine, (EndingRecord{0, 1, 5, 99, 3, 98}));
}

TEST(ProgressRecord, ParseRecordKeepsEveryCodeAndDropsOnlyWhatCannotBeOne) {
  struct ParseCase {
    std::string text;
    std::optional<EndingRecord> want;
    int dropped;
  };
  // A 0 followed by fifty pairs of 2 and 4. The length must not matter, and the repeats fold into
  // {0, 2, 4} without counting as dropped.
  std::string hundredAndOne = "[0";
  for (int i = 0; i < 100; ++i) hundredAndOne += i % 2 ? ", 4" : ", 2";
  hundredAndOne += "]";
  const ParseCase cases[] = {
      {"[0, 1, 5, 99, 98]", EndingRecord{0, 1, 5, 99, 98}, 0},
      {"[0,3]", EndingRecord{0, 3}, 0},
      {"[]", EndingRecord{0}, 0},
      {"[3, 99, 3]", EndingRecord{0, 3, 99}, 0},  // tidied: 0 first, repeats dropped
      {"[0, 3, 150]", EndingRecord{0, 3}, 1},
      {"[0, -1, 6]", EndingRecord{0, 6}, 1},
      {"[0, 50, 8, 97, 100]", EndingRecord{0}, 4},  // numbers between the codes are no codes
      {"[0, 1.5, \"3\", [4], 2]", EndingRecord{0, 2}, 3},
      {"\xEF\xBB\xBF[0, 7, 99]", EndingRecord{0, 7, 99}, 0},
      {hundredAndOne, EndingRecord{0, 2, 4}, 0},
      {"", std::nullopt, 0},
      {"[0, 1", std::nullopt, 0},
      {"7", std::nullopt, 0},
      {"{\"endings\": [0]}", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    std::optional<ParsedRecord> parsed = parseRecord(c.text);
    // Stops here on a mismatch, so the lines below never read an optional or an expectation that
    // is empty.
    ASSERT_EQ(parsed.has_value(), c.want.has_value()) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->record, *c.want) << c.text;
    EXPECT_EQ(parsed->dropped, c.dropped) << c.text;
  }
}

}  // namespace
}  // namespace pzq
