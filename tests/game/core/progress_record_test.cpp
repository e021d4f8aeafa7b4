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
  const EndingCase cases[] = {
      {{0}, 1, {0, 1}},                     // going to bed hungry never unlocks
      {{0}, 3, {0, 3, 99}},
      {{0, 1}, 2, {0, 1, 2, 99}},
      {{0, 1, 2, 99}, 2, {0, 1, 2, 99}},    // already there: unchanged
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

  EndingRecord due{0, 3, 99};
  EXPECT_TRUE(takePopupDue(due));
  EXPECT_EQ(due, (EndingRecord{0, 3, 99, 98}));
  EXPECT_FALSE(takePopupDue(due)) << "the pop-up shows only once";
  EndingRecord locked{0, 1};
  EXPECT_FALSE(takePopupDue(locked));
  EXPECT_EQ(locked, (EndingRecord{0, 1}));
}

TEST(ProgressRecord, ParseRecordAcceptsOnlySoundRecords) {
  struct ParseCase {
    const char* text;
    std::optional<EndingRecord> want;
  };
  const ParseCase cases[] = {
      {"[0, 1, 5, 99, 98]", EndingRecord{0, 1, 5, 99, 98}},
      {"[0,3]", EndingRecord{0, 3}},
      {"[]", EndingRecord{0}},
      {"[3, 99, 3]", EndingRecord{0, 3, 99}},  // tidied: 0 first, repeats dropped
      {"", std::nullopt},
      {"[0, 1", std::nullopt},
      {"[0, -1]", std::nullopt},
      {"[0, 100]", std::nullopt},
      {"[0, 1.5]", std::nullopt},
      {"[\"0\"]", std::nullopt},
      {"{\"endings\": [0]}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRecord(c.text), c.want) << c.text;

  std::string huge = "[0";
  for (int i = 0; i < 2000; ++i) huge += ", 1";
  EXPECT_EQ(parseRecord(huge + "]"), std::nullopt) << "thousands of entries";
}

}  // namespace
}  // namespace pzq
