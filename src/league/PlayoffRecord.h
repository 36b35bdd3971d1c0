#pragma once
// The league's playoff bracket: one record of 9506 bytes in "RKPLAYOFF" (record
// length 30000). Series 1..8 are round 1, 9..12 round 2, 13..14 round 3 and 15 the
// final; element 0 of the series arrays is the champion's slot.

#include <cstdint>
#include <span>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kPlayoffRecordLength = 30000;

struct PlayoffRecord {
  VbArray<std::int16_t, 0, 16> Seed;  // 1..8 top bracket, 9..16 bottom bracket
  VbArray<std::int16_t, 0, 15> SeriesHomeTeam;
  VbArray<std::int16_t, 0, 15> SeriesRoadTeam;
  VbArray<std::int16_t, 0, 15> SeriesReserved;
  VbArray<std::uint8_t, 0, 15> SeriesRoadWins;
  VbArray<std::uint8_t, 0, 15> SeriesHomeWins;
  std::uint8_t Byte162 = 0;
  VbArray<std::uint8_t, 0, 5> SeriesLength;    // wins needed, by round 1..4
  VbArray<std::uint8_t, 0, 31> LastGameScore;  // element series + 16 x (side - 1)
  RawBytes<3> Bytes201;
  VbArray<std::uint8_t, 0, 15> NextGameMonth;
  VbArray<std::uint8_t, 0, 15> NextGameDay;
  VbArray<FixedString<20>, 0, 127> GameBoxFile;     // element series + 16 x game number
  VbArray<FixedString<50>, 0, 127> GameResultText;  // same element rule
  VbArray<std::uint8_t, 0, 15> LastGameMonth;
  VbArray<std::uint8_t, 0, 15> LastGameDay;
  VbArray<std::uint8_t, 0, 127> GameMonth;
  VbArray<std::uint8_t, 0, 127> GameDay;
  std::uint8_t ReSeed = 0;
  std::uint8_t ReSeedMarker = 0;  // 111
  std::uint8_t Byte9486 = 0;
  std::uint8_t SwapMarker = 0;  // 22
  VbArray<std::uint8_t, 0, 15> HomeIceSwapped;  // element s - 1 for series s
  std::uint8_t BracketMarker = 0;  // 199; its default needs the season year (see LoadPlayoffs)
  std::uint8_t TeamsPerBracket = 0;

  static const RecordLayout<PlayoffRecord>& Layout();
};

// The marker groups whose defaults need nothing beyond the record.
std::span<const MarkerGroup<PlayoffRecord>> PlayoffMarkerGroups();

inline const RecordLayout<PlayoffRecord>& PlayoffRecord::Layout() {
  static const RecordLayout<PlayoffRecord> layout{9506, {
      {0, 34, "Seed", &PlayoffRecord::Seed},
      {34, 32, "SeriesHomeTeam", &PlayoffRecord::SeriesHomeTeam},
      {66, 32, "SeriesRoadTeam", &PlayoffRecord::SeriesRoadTeam},
      {98, 32, "SeriesReserved", &PlayoffRecord::SeriesReserved},
      {130, 16, "SeriesRoadWins", &PlayoffRecord::SeriesRoadWins},
      {146, 16, "SeriesHomeWins", &PlayoffRecord::SeriesHomeWins},
      {162, 1, "Byte162", &PlayoffRecord::Byte162},
      {163, 6, "SeriesLength", &PlayoffRecord::SeriesLength},
      {169, 32, "LastGameScore", &PlayoffRecord::LastGameScore},
      {201, 3, "Bytes201", &PlayoffRecord::Bytes201},
      {204, 16, "NextGameMonth", &PlayoffRecord::NextGameMonth},
      {220, 16, "NextGameDay", &PlayoffRecord::NextGameDay},
      {236, 2560, "GameBoxFile", &PlayoffRecord::GameBoxFile},
      {2796, 6400, "GameResultText", &PlayoffRecord::GameResultText},
      {9196, 16, "LastGameMonth", &PlayoffRecord::LastGameMonth},
      {9212, 16, "LastGameDay", &PlayoffRecord::LastGameDay},
      {9228, 128, "GameMonth", &PlayoffRecord::GameMonth},
      {9356, 128, "GameDay", &PlayoffRecord::GameDay},
      {9484, 1, "ReSeed", &PlayoffRecord::ReSeed},
      {9485, 1, "ReSeedMarker", &PlayoffRecord::ReSeedMarker},
      {9486, 1, "Byte9486", &PlayoffRecord::Byte9486},
      {9487, 1, "SwapMarker", &PlayoffRecord::SwapMarker},
      {9488, 16, "HomeIceSwapped", &PlayoffRecord::HomeIceSwapped},
      {9504, 1, "BracketMarker", &PlayoffRecord::BracketMarker},
      {9505, 1, "TeamsPerBracket", &PlayoffRecord::TeamsPerBracket},
  }};
  return layout;
}

}  // namespace kvx
