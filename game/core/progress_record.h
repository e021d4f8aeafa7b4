#pragma once
// The record of endings reached (Global.totalEndings): 0 always first, ending codes 1..7 in the
// order they were reached, 99 once the bonus is unlocked and 98 once its pop-up was shown. Each
// code appears at most once. Pure functions, used by Global, bonus, the ending screen and the
// settings controls.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pzq {

using EndingRecord = std::vector<std::int64_t>;

inline constexpr std::int64_t kBonusUnlocked = 99;
inline constexpr std::int64_t kBonusPopupShown = 98;
inline constexpr std::int64_t kFirstEnding = 1;
inline constexpr std::int64_t kLastEnding = 7;

/// The record a run starts with when nothing (usable) is saved.
EndingRecord emptyRecord();

bool holds(const EndingRecord& record, std::int64_t code);

/// The unlock test: the largest code is at least 98.
bool bonusUnlocked(const EndingRecord& record);

/// Adds an ending code (once), then 99 when the record gained an ending of 2 or more and 99 is
/// not yet there.
void recordEnding(EndingRecord& record, std::int64_t code);

/// True when the record holds 99 without 98: the pop-up is due (98 is added once it is shown).
bool popupDue(const EndingRecord& record);

/// Whether a number can stand in a record: 0, an ending code 1..7, 98 or 99.
bool isRecordCode(std::int64_t code);

/// Adds to `record` the codes of `other` it lacks, in their order: the record is a set, so
/// merging never loses an ending.
void mergeRecords(EndingRecord& record, const EndingRecord& other);

struct ParsedRecord {
  EndingRecord record;
  int dropped = 0;  ///< entries that could not be codes (other numbers, texts, lists)
};

/// Reads a save file's text (a leading byte-order mark is skipped). Nullopt when the text is not a
/// list; otherwise every entry that can be a code is kept, the rest are dropped and counted, and
/// the record is tidied: repeats dropped and 0 put first.
std::optional<ParsedRecord> parseRecord(std::string_view text);

}  // namespace pzq
