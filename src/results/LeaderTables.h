#pragma once
// The league's small leader tables: the season leaders ("RkLeaders", ten players
// in each of eight categories) and the forty best single-game performances of the
// season ("RkTop40", ten categories, each entry naming its game's box file).

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kLeadersFileRecordLength = 30000;
constexpr std::uint8_t kLeadersMarker = 99;
constexpr std::uint8_t kTop40Marker = 22;

struct LeadersRecord {
  std::uint8_t Marker = 0;
  VbArray2<FixedString<25>, 0, 30, 0, 10> Name;  // (category, rank)
  VbArray2<FixedString<3>, 0, 30, 0, 10> Team;
  VbArray2<std::int16_t, 0, 30, 0, 10> Value{};
  VbArray2<std::int16_t, 0, 30, 0, 10> PlayerNumber{};

  static const RecordLayout<LeadersRecord>& Layout();
};

struct Top40Record {
  std::uint8_t Marker = 0;
  VbArray2<float, 1, 12, 1, 40> Value{};  // (category, rank)
  VbArray2<FixedString<15>, 1, 12, 1, 40> Name;
  VbArray2<FixedString<20>, 1, 12, 1, 40> GameText;
  VbArray2<FixedString<20>, 1, 12, 1, 40> BoxFile;

  static const RecordLayout<Top40Record>& Layout();
};

inline const RecordLayout<LeadersRecord>& LeadersRecord::Layout() {
  static const RecordLayout<LeadersRecord> layout{10913, {
      {0, 1, "Marker", &LeadersRecord::Marker},
      {1, 8525, "Name", &LeadersRecord::Name},
      {8526, 1023, "Team", &LeadersRecord::Team},
      {9549, 682, "Value", &LeadersRecord::Value},
      {10231, 682, "PlayerNumber", &LeadersRecord::PlayerNumber},
  }};
  return layout;
}

inline const RecordLayout<Top40Record>& Top40Record::Layout() {
  static const RecordLayout<Top40Record> layout{28321, {
      {0, 1, "Marker", &Top40Record::Marker},
      {1, 1920, "Value", &Top40Record::Value},
      {1921, 7200, "Name", &Top40Record::Name},
      {9121, 9600, "GameText", &Top40Record::GameText},
      {18721, 9600, "BoxFile", &Top40Record::BoxFile},
  }};
  return layout;
}

}  // namespace kvx
