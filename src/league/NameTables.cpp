/*
 * Fills the in-memory tables that turn numeric codes into display text, and the table of units
 * each situation may use. Each Build function writes only to the NameTables object it is given,
 * and none reads what another wrote, so they may run in any order. BuildStatLabels also makes both
 * ordinal tables through OrdinalText and calls BuildFontList. Text tables with gaps in their codes
 * are emptied first, so a rebuild leaves nothing old behind; the others are overwritten in full.
 */
#include "league/NameTables.h"

#include <array>
#include <string_view>

namespace kvx {

namespace {

// The views point at string literals, which live for the whole run, so no text is copied until
// BuildStatLabels assigns it to the strings of NameTables.
struct StatLabel {
  int code;
  std::string_view name;
  std::string_view abbrev;
};

// The code is the key, not the row's place: codes jump from 60 to 70, so the 61st row holds code
// 70. The array size must follow the number of rows. One row too many does not compile, but one
// too few leaves a blank row with code 0 and no error. Abbreviations are not unique, GP standing
// for codes 1, 79 and 116, so a heading cannot be turned back into a code.
constexpr std::array<StatLabel, 163> kStatLabels{{
      {1, "Games Played", "GP"},
      {2, "Goals", "G"},
      {3, "Assists", "Ast"},
      {4, "Points", "P"},
      {5, "Plus Minus", "+/-"},
      {6, "Penalty Minutes", "PIM"},
      {7, "Time On Ice", "TOI"},
      {8, "Time On Ice/GP", "T/GP"},
      {9, "Shots On Goal", "SOG"},
      {10, "Shooting Pct", "S%"},
      {11, "Power Play Goals", "PPG"},
      {12, "Short Hand Goals", "SHG"},
      {13, "Production", "PROD"},
      {14, "Shifts", "Shft"},
      {15, "Missed Shots", "MsS"},
      {16, "Giveaways", "GvA"},
      {17, "Hits", "Hits"},
      {18, "Blocked Shots", "BkS"},
      {19, "Takeaways", "TkA"},
      {20, "Faceoffs Won", "FOW"},
      {21, "Faceoffs Lost", "FOL"},
      {22, "Faceoff %", "FO%"},
      {23, "Penalty Shot Attempts", "PenA"},
      {24, "Penalty Shot Goals", "PenG"},
      {25, "Time on Ice: Powerplay", "T/PP"},
      {26, "Powerplay Assists", "PPA"},
      {27, "Time on Ice: Penalty Kill", "T/PK"},
      {28, "Shorthanded Assists", "SHA"},
      {29, "Penalty Minutes/60", "P/60"},
      {30, "Minor Penalties", "Min"},
      {31, "Major Penalties", "Maj"},
      {32, "Misconducts", "Misc"},
      {33, "Game Misconducts", "GMsc"},
      {34, "Match Penalties", "Mtch"},
      {35, "Games Suspended", "Susp"},
      {36, "Fights", "Fight"},
      {37, "Wins", "W"},
      {38, "Losses", "L"},
      {39, "Ties", "T"},
      {40, "Overtime", "OT"},
      {41, "Shutouts", "SO"},
      {42, "Shots Against", "SA"},
      {43, "Saves", "Svs"},
      {44, "Save %", "Sv%"},
      {45, "Goals Allowed", "GA"},
      {46, "Goals Allowed Average", "GAA"},
      {47, "Penalty Shots Faced", "PenA"},
      {48, "Penalty Shot Saves", "PenS"},
      {49, "Penalty Shot Save %", "Pen%"},
      {50, "Goals per Game", "G"},
      {51, "Assists per Game", "A"},
      {52, "Points per Game", "P"},
      {53, "Penalty Minutes per Game", "PIM"},
      {54, "Time on Ice per Game", "TOI"},
      {55, "Shifts per Game", "Shft"},
      {56, "Shots on Goal per Game", "SOG"},
      {57, "Giveaways per Game", "GvA"},
      {58, "Blocked Shots per Game", "BkS"},
      {59, "Hits per Game", "Hits"},
      {60, "Takeaways per Game", "TkA"},
      {70, "Goals per 60", "G"},
      {71, "Assists per 60", "A"},
      {72, "Points per 60", "P"},
      {73, "Penalty Minutes per 60", "PIM"},
      {74, "Shots on Goal per 60", "SOG"},
      {75, "Giveaways per 60", "GvA"},
      {76, "Blocked Shots per 60", "BkS"},
      {77, "Hits per 60", "Hits"},
      {78, "Takeaways per 60", "TkA"},
      {79, "Games Played-Home", "GP"},
      {80, "Goals-Home", "G"},
      {81, "Assists-Home", "A"},
      {82, "Points-Home", "P"},
      {83, "Plus/Minus-Home", "+/-"},
      {84, "Penalty Minutes-Home", "PIM"},
      {85, "Time On Ice-Home", "TOI"},
      {86, "Shots on Goal-Home", "SOG"},
      {87, "Shooting %-Home", "S%"},
      {88, "Powerplay Goals-Home", "PPG"},
      {89, "Shorthanded Goals-Home", "SHG"},
      {90, "Giveaways-Home", "GvA"},
      {91, "Blocked Shots-Home", "BkS"},
      {92, "Hits-Home", "Hits"},
      {93, "Takeaways-Home", "TkA"},
      {94, "Production-Home", "PROD"},
      {101, "Offense", "Off"},
      {102, "Passing", "Pass"},
      {103, "Scoring Inside", "In"},
      {104, "Scoring Outside", "Out"},
      {105, "Penalty Shooting", "Pen"},
      {106, "Skating", "Skt"},
      {107, "Faceoff", "FO"},
      {108, "Defense", "Def"},
      {109, "Takeaway", "Tkw"},
      {110, "Block", "Bk"},
      {111, "Hitting", "Hit"},
      {112, "Penalty Kill", "PK"},
      {113, "Sportsmanship", "Spo"},
      {114, "Durability", "Dur"},
      {115, "Goalie", "Rate"},
      {116, "Games Played-Road", "GP"},
      {117, "Goals-Road", "G"},
      {118, "Assists-Road", "A"},
      {119, "Points-Road", "P"},
      {120, "Plus/Minus-Road", "+/-"},
      {121, "Penalty Minutes-Road", "PIM"},
      {122, "Time On Ice-Road", "TOI"},
      {123, "Shots on Goal-Road", "SOG"},
      {124, "Shooting %-Road", "S%"},
      {125, "Powerplay Goals-Road", "PPG"},
      {126, "Shorthanded Goals-Road", "SHG"},
      {127, "Giveaways-Road", "GvA"},
      {128, "Blocked Shots-Road", "BkS"},
      {129, "Hits-Road", "Hits"},
      {130, "Takeaways-Road", "TkA"},
      {131, "Production-Road", "PROD"},
      {132, "Time on Ice-High", "TOI"},
      {133, "Goals-High", "G"},
      {134, "Assists-High", "A"},
      {135, "Points-High", "P"},
      {136, "Penalty Minutes-High", "PIM"},
      {137, "Powerplay Goals-High", "PPG"},
      {138, "Shots on Goal-High", "SOG"},
      {139, "Hits-High", "Hits"},
      {140, "Blocked Shots-High", "BkS"},
      {141, "Takeaways-High", "TkA"},
      {142, "Giveaways-High", "GvA"},
      {143, "Missed Shots-High", "MsS"},
      {144, "Faceoffs Won-High", "FOW"},
      {145, "Faceoffs Lost-High", "FOL"},
      {147, "Saves-High", "Svs"},
      {148, "Goals Allowed-High", "GA"},
      {265, "Salary", "Salary"},
      {300, "Hidden Salary", "Hidden Salary"},
      {310, "GP-Real", "GP(Real)"},
      {311, "GP-Replay", "Rep"},
      {312, "Goals-Real", "Goals(Real)"},
      {313, "Goals-Replay", "Rep"},
      {314, "Ast-Real", "Ast(Real)"},
      {315, "Ast-Replay", "Rep"},
      {316, "Pts-Real", "Pts(Real)"},
      {317, "Pts-Replay", "Rep"},
      {318, "PIM-Real", "PIM(Real)"},
      {319, "PIM-Replay", "Rep"},
      {320, "TOI-Real", "TOI(Real)"},
      {321, "TOI-Replay", "Rep"},
      {330, "GP-Real", "GP(Real)"},
      {331, "GP-Replay", "Rep"},
      {332, "GA-Real", "GA(Real)"},
      {333, "GA-Replay", "Rep"},
      {334, "GAA-Real", "GAA(Real)"},
      {335, "GAA-Replay", "Rep"},
      {336, "Save%-Real", "Save%(Real)"},
      {337, "Save%-Replay", "Rep"},
      {350, "Goals For", "GF"},
      {351, "Goals Against", "GA"},
      {352, "Team Shooting%", "T-Shoot%"},
      {353, "Team Save%", "T-Save%"},
      {354, "PDO", "PDO"},
      {355, "Corsi", "Corsi"},
      {356, "Corsi Rel", "Corsi Rel"},
      {357, "Fenwick", "Fenwick"},
      {358, "Fenwick Rel", "Fenwick Rel"},
}};

}  // namespace

// The last digit picks the suffix unless the last two digits lie in 11..19, where it stays "th":
// 21 gives 21st, while 112 leaves 12 and gives 112th. Zero gives 0th, and a negative number has a
// negative remainder, matches no digit and also ends in "th".
std::string OrdinalText(int n) {
  const int lastTwo = n % 100;
  const int last = n % 10;
  std::string_view suffix = "th";
  // Testing the last two digits instead of n itself carries the exception on to 111, 112 and 113.
  // For 14..19 the test changes nothing, as their last digits give "th" anyway.
  if (lastTwo < 11 || lastTwo > 19) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(n) + std::string(suffix);
}

// Clears both label tables, then puts each row at its own code, so an unlisted code such as 65
// reads as an empty string. A code in kStatLabels must lie within 0..400, the bounds of both
// tables.
void BuildStatLabels(NameTables& names) {
  names.StatNames.Fill({});
  names.StatAbbrevs.Fill({});
  for (const auto& label : kStatLabels) {
    names.StatNames(label.code) = label.name;
    names.StatAbbrevs(label.code) = label.abbrev;
  }
  // The word table and the suffix table agree for every number they share: 1 .. 13
  // are fixed words and 14 .. 100 follow the same last-digit rule, whose only
  // exceptions (11, 12, 13) lie among the fixed words.
  for (int n = 1; n <= 100; ++n) names.OrdinalWords(n) = OrdinalText(n);
  // This table runs on past 100, so it relies on OrdinalText to give 101st but 111th.
  for (int n = 1; n <= 200; ++n) names.OrdinalSuffixes(n) = OrdinalText(n);
  BuildFontList(names);
}

// The loop bound is fixed, not taken from the list: a font added here also needs a higher bound in
// the loop and in FontNames.
void BuildFontList(NameTables& names) {
  constexpr std::array<std::string_view, 14> kFonts{
      "Arial",        "Book Antiqua", "Calibri", "Candara",  "Century Gothic", "Garamond", "Forte",
      "Kristen ITC",  "MS Sans Serif", "Papyrus", "Ravie",    "Rockwell",       "Tahoma",   "Verdana"};
  for (int i = 0; i <= 13; ++i) names.FontNames(i) = kFonts[static_cast<std::size_t>(i)];
}

// Copies three runs of words to the codes they start at. A word's place in its list decides its
// code, so inserting one in the middle would change the meaning of each later code in that run.
// The same word can stand under several codes, knee being 2, 4, 80 and 82, so a code cannot be
// found from its word.
void BuildInjuryNames(NameTables& names) {
  constexpr std::array<std::string_view, 22> kFrom0{
      "shaken", "ankle", "knee", "hamstring", "knee", "wrist", "elbow", "stinger", "finger", "neck", "hand",
      "shoulder", "arm", "groin", "triceps", "thumb", "toe", "back", "foot", "leg", "undisclosed", "ribs"};
  constexpr std::array<std::string_view, 9> kFrom51{
      "intestinal", "eye", "stomach", "elbow", "jaw", "foot", "toe", "hip pointer", "calf"};
  constexpr std::array<std::string_view, 22> kFrom80{
      "knee", "ankle", "knee", "wrist", "elbow", "neck", "hand", "shoulder", "hip", "back", "achilles",
      "ACL", "concussion", "dislocated elbow", "fractured fibula", "torn pectoral", "broken foot",
      "broken ankle", "back", "collarbone", "torn patellar tendon", "bruised lung"};
  // Codes 22..50 and 60..79 get no word below and stay empty through this step.
  names.InjuryNames.Fill({});
  for (std::size_t i = 0; i < kFrom0.size(); ++i) names.InjuryNames(static_cast<int>(i)) = kFrom0[i];
  for (std::size_t i = 0; i < kFrom51.size(); ++i) names.InjuryNames(51 + static_cast<int>(i)) = kFrom51[i];
  // ACL, at place 11, becomes code 91. The last word lands on 80 + 21 = 101, the upper bound of
  // InjuryNames, so this run cannot grow without widening that table.
  for (std::size_t i = 0; i < kFrom80.size(); ++i) names.InjuryNames(80 + static_cast<int>(i)) = kFrom80[i];
}

// UnitUsable starts as all ones and the loops only take away, so a unit they do not mention, such
// as 22 or 30, stays usable in all five situations.
void BuildUnitAndPositionTables(NameTables& names) {
  // Penalty-kill units cannot play a power play or even strength, and the
  // three-man kills only the situations they were made for.
  names.UnitUsable.Fill(1);
  // Two loops are needed because units 15 and 16, which lie between the two runs, stay usable in
  // situation 2.
  for (int unit = 11; unit <= 14; ++unit) names.UnitUsable(2, unit) = 0;
  for (int unit = 17; unit <= 21; ++unit) names.UnitUsable(2, unit) = 0;
  // Units 15 and 16 lose situations 1 and 3 and keep 2, 4 and 5. No loop restricts situations 4
  // and 5.
  for (int unit = 15; unit <= 16; ++unit) {
    names.UnitUsable(1, unit) = 0;
    names.UnitUsable(3, unit) = 0;
  }

  constexpr std::array<std::string_view, 5> kSetPlays{"Behind", "Screen", "In", "Mid", "Out"};
  for (int i = 1; i <= 5; ++i) names.SetPlayNames(i) = kSetPlays[static_cast<std::size_t>(i - 1)];

  // Only a few of the codes up to 45 have a text; a code such as 7 or 40 gives an empty string
  // because of this clearing.
  names.PositionAbbrev.Fill({});
  names.PositionAbbrev(1) = "LW";
  names.PositionAbbrev(2) = "C";
  names.PositionAbbrev(3) = "RW";
  names.PositionAbbrev(4) = "LD";
  names.PositionAbbrev(5) = "RD";
  names.PositionAbbrev(6) = "G";
  // The combined codes follow no single digit rule, 12 joining LW and C while 33 is simply F, so
  // each is set by hand.
  names.PositionAbbrev(12) = "LW-C";
  names.PositionAbbrev(13) = "LW-RW";
  names.PositionAbbrev(21) = "RW-C";
  names.PositionAbbrev(33) = "F";
  names.PositionAbbrev(45) = "D";

  // These words are numbered differently from PositionAbbrev, where 4 and 5 are LD and RD and 6 is
  // G. A code of that table must not index this one: 5 would turn a right defenseman into a
  // goalie, and 6 lies past the end.
  constexpr std::array<std::string_view, 5> kWords{"Left Wing", "Center", "Right Wing", "Defense", "Goalie"};
  for (int i = 1; i <= 5; ++i) names.PositionWords(i) = kWords[static_cast<std::size_t>(i - 1)];
}

// The names cover 1..23 without a gap, so no clearing is needed. The numbers are the unit numbers
// of UnitUsable, whose range goes on to 30; units 24..30 have no name and must not be looked up in
// UnitNames.
void BuildUnitNamesAndCrowdSounds(NameTables& names) {
  for (int i = 1; i <= 6; ++i) names.UnitNames(i) = "Line " + std::to_string(i);
  // The offset is the last unit of the run before: i = 1 gives unit 7, "Power Play 1", and the
  // penalty kills start at unit 11.
  for (int i = 1; i <= 4; ++i) names.UnitNames(6 + i) = "Power Play " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) names.UnitNames(10 + i) = "Penalty Kill " + std::to_string(i);
  // The trailing blanks are part of the names: the line grids line them up.
  names.UnitNames(15) = "3-Man PK 1    ";
  names.UnitNames(16) = "3-Man PK 2    ";
  names.UnitNames(17) = "4-Man PP 1    ";
  names.UnitNames(18) = "4-Man PP 2    ";
  names.UnitNames(19) = "4-Man PP 3    ";
  names.UnitNames(20) = "4-Man Even 1 ";
  names.UnitNames(21) = "4-Man Even 2 ";
  names.UnitNames(22) = "3-Man Even 1 ";
  names.UnitNames(23) = "3-Man Even 2 ";
  // The table counts from 0 but the sound names from 1, so CrowdSounds(3) is "KVX Crowd Quiet 4".
  for (int i = 0; i <= 3; ++i) names.CrowdSounds(i) = "KVX Crowd Quiet " + std::to_string(i + 1);
}

}  // namespace kvx
