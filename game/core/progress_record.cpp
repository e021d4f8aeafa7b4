/*
 * Keeps the record of endings as a small vector treated as a set. Adding, merging and parsing
 * search it before they push, so a code already present is not stored twice and new codes land at
 * the end. The unlock and pop-up tests read the same list.
 */
#include "game/core/progress_record.h"

#include <algorithm>

#include "gloam/core/text_form.h"

namespace pzq {
EndingRecord emptyRecord() { return {0}; }

bool holds(const EndingRecord& record, std::int64_t code) {
  return std::find(record.begin(), record.end(), code) != record.end();
}

bool bonusUnlocked(const EndingRecord& record) {
  // The empty check comes first because max_element of an empty record is end(), which must not be
  // dereferenced.
  return !record.empty() && *std::max_element(record.begin(), record.end()) >= kBonusPopupShown;
}

void recordEnding(EndingRecord& record, std::int64_t code) {
  if (!holds(record, code)) record.push_back(code);
  if (holds(record, kBonusUnlocked)) return;
  // From [0], ending 1 leaves [0, 1], as 1 is not above 1; ending 3 then gives [0, 1, 3, 99].
  if (!record.empty() && *std::max_element(record.begin(), record.end()) > 1) record.push_back(kBonusUnlocked);
}

bool popupDue(const EndingRecord& record) { return holds(record, kBonusUnlocked) && !holds(record, kBonusPopupShown); }

bool isRecordCode(std::int64_t code) {
  return (code >= 0 && code <= kLastEnding) || code == kBonusPopupShown || code == kBonusUnlocked;
}

void mergeRecords(EndingRecord& record, const EndingRecord& other) {
  for (std::int64_t code : other)
    if (!holds(record, code)) record.push_back(code);
}

std::optional<ParsedRecord> parseRecord(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  const gloam::ParseResult parsed = gloam::text_form::parse(text);
  if (!parsed.ok() || parsed.value.type() != gloam::Variant::Type::List) return std::nullopt;
  ParsedRecord result{emptyRecord(), 0};
  for (const gloam::Variant& entry : parsed.value.asArray()) {
    // [3, 0, 3, 12] gives [0, 3] with dropped at 1: 12 is no code, while the repeats are skipped
    // uncounted.
    if (entry.type() != gloam::Variant::Type::Int || !isRecordCode(entry.asInt())) {
      ++result.dropped;
    } else if (!holds(result.record, entry.asInt())) {
      result.record.push_back(entry.asInt());
    }
  }
  return result;
}

}  // namespace pzq
