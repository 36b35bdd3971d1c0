#pragma once
// One category of the record book in one scope (2 seasons, 3 single games): the
// five best values with their holders. "RkRecords" keeps the entry of category c
// and scope s in record 2 x (c - 1) + s of 300 bytes; each entry is 200 bytes.

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kRecordBookRecordLength = 300;
constexpr int kRecordBookCategories = 400;

struct RecordBookEntry {
  VbArray<std::int16_t, 1, 5> Value;  // rank 1 the best; below 1 an empty rank
  VbArray<FixedString<20>, 1, 5> HolderName;
  VbArray<FixedString<3>, 1, 5> TeamAbbrev;
  VbArray<FixedString<3>, 1, 5> OpponentAbbrev;
  VbArray<FixedString<12>, 1, 5> DateText;

  static const RecordLayout<RecordBookEntry>& Layout();
};

inline const RecordLayout<RecordBookEntry>& RecordBookEntry::Layout() {
  static const RecordLayout<RecordBookEntry> layout{200, {
      {0, 10, "Value", &RecordBookEntry::Value},
      {10, 100, "HolderName", &RecordBookEntry::HolderName},
      {110, 15, "TeamAbbrev", &RecordBookEntry::TeamAbbrev},
      {125, 15, "OpponentAbbrev", &RecordBookEntry::OpponentAbbrev},
      {140, 60, "DateText", &RecordBookEntry::DateText},
  }};
  return layout;
}

}  // namespace kvx
