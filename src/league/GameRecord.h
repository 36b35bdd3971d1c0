#pragma once
// One game of the schedule or one played result ("SCORES"): the same record in
// both files, 198 bytes stored at intervals of 200.

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

// Distance between records of the schedule and "SCORES"; the two bytes after each
// record's 198 are padding and the last record is not padded.
constexpr int kGameRecordLength = 200;

struct GameRecord {
  std::int16_t Integer0 = 0;
  VbArray<FixedString<1>, 1, 2> Coach{{FixedString<1>("C"), FixedString<1>("C")}};  // a new game: "C", "C"
  std::uint8_t Month = 0;
  std::uint8_t Day = 0;
  std::int16_t Year = 0;
  FixedString<12> PlayedOn;
  std::uint8_t MonthMarker = 0;  // 99: Month is a calendar month
  FixedString<16> String21;
  std::uint8_t TeamStatsMarker = 0;  // 99: the per-side statistics are filled
  VbArray<std::uint8_t, 1, 2> ShortHandedGoals;
  VbArray<std::uint8_t, 1, 2> Assists;
  VbArray<std::uint8_t, 1, 2> Shots;
  VbArray<std::uint8_t, 1, 2> PenaltyMinutes;
  VbArray<std::uint8_t, 1, 2> PowerPlays;
  VbArray<std::uint8_t, 1, 2> PowerPlayGoals;
  VbArray<std::uint8_t, 1, 2> OppPowerPlays;
  VbArray<std::uint8_t, 1, 2> OppPowerPlayGoals;
  VbArray<std::int16_t, 1, 2> TimeOnAttack;
  VbArray<std::uint8_t, 1, 2> FaceoffsWon;
  VbArray<FixedString<10>, 1, 2> TeamRecordText;
  FixedString<1> Status;  // "U" unplayed, "N" queued, "P" played, "D" deleted
  VbArray<std::int16_t, 1, 2> Score;
  VbArray<FixedString<7>, 1, 2> String85;
  FixedString<15> BoxFile;
  VbArray<std::int16_t, 1, 2> Team;  // 1 visitors, 2 home
  std::uint8_t NeutralIce = 0;
  FixedString<1> PlayoffGame;
  std::uint8_t Decision = 0;  // 0 regulation, 1 overtime, 2 shootout
  VbArray<FixedString<25>, 1, 3> Star;
  FixedString<1> GameKind;  // "L" league, "P" playoff
  std::uint8_t Series = 0;

  static const RecordLayout<GameRecord>& Layout();
};

inline const RecordLayout<GameRecord>& GameRecord::Layout() {
  static const RecordLayout<GameRecord> layout{198, {
      {0, 2, "Integer0", &GameRecord::Integer0},
      {2, 2, "Coach", &GameRecord::Coach},
      {4, 1, "Month", &GameRecord::Month},
      {5, 1, "Day", &GameRecord::Day},
      {6, 2, "Year", &GameRecord::Year},
      {8, 12, "PlayedOn", &GameRecord::PlayedOn},
      {20, 1, "MonthMarker", &GameRecord::MonthMarker},
      {21, 16, "String21", &GameRecord::String21},
      {37, 1, "TeamStatsMarker", &GameRecord::TeamStatsMarker},
      {38, 2, "ShortHandedGoals", &GameRecord::ShortHandedGoals},
      {40, 2, "Assists", &GameRecord::Assists},
      {42, 2, "Shots", &GameRecord::Shots},
      {44, 2, "PenaltyMinutes", &GameRecord::PenaltyMinutes},
      {46, 2, "PowerPlays", &GameRecord::PowerPlays},
      {48, 2, "PowerPlayGoals", &GameRecord::PowerPlayGoals},
      {50, 2, "OppPowerPlays", &GameRecord::OppPowerPlays},
      {52, 2, "OppPowerPlayGoals", &GameRecord::OppPowerPlayGoals},
      {54, 4, "TimeOnAttack", &GameRecord::TimeOnAttack},
      {58, 2, "FaceoffsWon", &GameRecord::FaceoffsWon},
      {60, 20, "TeamRecordText", &GameRecord::TeamRecordText},
      {80, 1, "Status", &GameRecord::Status},
      {81, 4, "Score", &GameRecord::Score},
      {85, 14, "String85", &GameRecord::String85},
      {99, 15, "BoxFile", &GameRecord::BoxFile},
      {114, 4, "Team", &GameRecord::Team},
      {118, 1, "NeutralIce", &GameRecord::NeutralIce},
      {119, 1, "PlayoffGame", &GameRecord::PlayoffGame},
      {120, 1, "Decision", &GameRecord::Decision},
      {121, 75, "Star", &GameRecord::Star},
      {196, 1, "GameKind", &GameRecord::GameKind},
      {197, 1, "Series", &GameRecord::Series},
  }};
  return layout;
}

}  // namespace kvx
