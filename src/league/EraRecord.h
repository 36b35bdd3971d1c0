#pragma once
// League averages of one season year (the year a season starts), professional and
// college, that calibrate the play engine to an era. "RkEra.dat" holds the years
// 1900..2050 as records 1..151 of 100 bytes; each record's data is 92 bytes.

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kEraRecordLength = 100;
constexpr int kEraFirstYear = 1900;
constexpr int kEraLastYear = 2050;

struct EraRecord {
  std::int16_t g = 0;  // games per team
  double PowerPlayPct = 0;
  double GoalsPerGame = 0;  // per team
  double PimPerGame = 0;    // per team
  double AstperGoal = 0;
  std::int16_t CollegeG = 0;
  double CollegePowerPlayPct = 0;
  double CollegeGoalsPerGame = 0;
  double CollegePimPerGame = 0;
  double CollegeAstperGoal = 0;
  double SavePct = 0;  // a percentage: 90.6, not .906
  double CollegeSavePct = 0;
  double FightsPerGame = 0;  // per team, one value for both kinds

  static const RecordLayout<EraRecord>& Layout();
};

inline const RecordLayout<EraRecord>& EraRecord::Layout() {
  static const RecordLayout<EraRecord> layout{92, {
      {0, 2, "g", &EraRecord::g},
      {2, 8, "PowerPlayPct", &EraRecord::PowerPlayPct},
      {10, 8, "GoalsPerGame", &EraRecord::GoalsPerGame},
      {18, 8, "PimPerGame", &EraRecord::PimPerGame},
      {26, 8, "AstperGoal", &EraRecord::AstperGoal},
      {34, 2, "CollegeG", &EraRecord::CollegeG},
      {36, 8, "CollegePowerPlayPct", &EraRecord::CollegePowerPlayPct},
      {44, 8, "CollegeGoalsPerGame", &EraRecord::CollegeGoalsPerGame},
      {52, 8, "CollegePimPerGame", &EraRecord::CollegePimPerGame},
      {60, 8, "CollegeAstperGoal", &EraRecord::CollegeAstperGoal},
      {68, 8, "SavePct", &EraRecord::SavePct},
      {76, 8, "CollegeSavePct", &EraRecord::CollegeSavePct},
      {84, 8, "FightsPerGame", &EraRecord::FightsPerGame},
  }};
  return layout;
}

}  // namespace kvx
