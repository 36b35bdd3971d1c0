#pragma once
// Fixed name tables that the set-up loader rebuilds in memory at every load:
// statistic labels, ordinal words, display fonts, injury words, and the small
// tables of units, positions, set plays and crowd sounds. Nothing here is read
// from or written to disk.

#include <string>

#include "platform/records/FixedTypes.h"

namespace kvx {

struct NameTables {
  // Long name and column heading by statistic code (the codes of the player
  // database reports). The bounds cover every code a report column can still hold
  // after the set-up loader's repairs (0 .. 400), so a stored code never indexes
  // outside the table; undefined codes stay empty.
  VbArray<std::string, 0, 400> StatNames;
  VbArray<std::string, 0, 400> StatAbbrevs;
  VbArray<std::string, 1, 100> OrdinalWords;
  VbArray<std::string, 1, 200> OrdinalSuffixes;  // team ranks on the game screen
  VbArray<std::string, 0, 13> FontNames;
  // Injury words by injury code (0 .. 21, 51 .. 59, 80 .. 101; other codes empty).
  VbArray<std::string, 0, 101> InjuryNames;

  // Units a situation may use: (situation 1 .. 5, unit 1 .. 30).
  VbArray2<int, 1, 5, 1, 30> UnitUsable;
  VbArray<std::string, 1, 5> SetPlayNames;
  // Position abbreviations by position code (1 .. 6 and the combined codes 12, 13, 21, 33, 45).
  VbArray<std::string, 0, 45> PositionAbbrev;
  VbArray<std::string, 1, 5> PositionWords;
  VbArray<std::string, 1, 23> UnitNames;
  VbArray<std::string, 0, 3> CrowdSounds;
};

// The statistic labels, both ordinal tables and (through BuildFontList) the fonts.
void BuildStatLabels(NameTables& names);
void BuildFontList(NameTables& names);
void BuildInjuryNames(NameTables& names);
// The unit, set-play and position tables built early in the set-up load.
void BuildUnitAndPositionTables(NameTables& names);
// The unit names and crowd sounds built at the end of the set-up load.
void BuildUnitNamesAndCrowdSounds(NameTables& names);

// "1st", "2nd", "11th", "21st", "112th": a number with its ordinal suffix.
std::string OrdinalText(int n);

}  // namespace kvx
