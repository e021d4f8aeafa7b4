#include "game/core/progress_record.h"

#include <algorithm>

#include "gloam/core/text_form.h"

namespace pzq {
namespace {

constexpr std::int64_t kLargestCode = 99;
constexpr std::size_t kLongestRecord = kLargestCode + 1;

}  // namespace

EndingRecord emptyRecord() { return {0}; }

bool holds(const EndingRecord& record, std::int64_t code) {
  return std::find(record.begin(), record.end(), code) != record.end();
}

bool bonusUnlocked(const EndingRecord& record) {
  return !record.empty() && *std::max_element(record.begin(), record.end()) >= kBonusPopupShown;
}

void recordEnding(EndingRecord& record, std::int64_t code) {
  if (!holds(record, code)) record.push_back(code);
  if (holds(record, kBonusUnlocked)) return;
  if (!record.empty() && *std::max_element(record.begin(), record.end()) > 1) record.push_back(kBonusUnlocked);
}

bool takePopupDue(EndingRecord& record) {
  if (!holds(record, kBonusUnlocked) || holds(record, kBonusPopupShown)) return false;
  record.push_back(kBonusPopupShown);
  return true;
}

std::optional<EndingRecord> parseRecord(std::string_view text) {
  std::optional<std::vector<std::int64_t>> numbers = gloam::text_form::parseIntList(text);
  if (!numbers || numbers->size() > kLongestRecord) return std::nullopt;
  for (std::int64_t code : *numbers)
    if (code < 0 || code > kLargestCode) return std::nullopt;
  EndingRecord record = emptyRecord();
  for (std::int64_t code : *numbers)
    if (!holds(record, code)) record.push_back(code);
  return record;
}

}  // namespace pzq
