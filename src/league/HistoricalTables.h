#pragma once
// Facts about real players that season files built from real statistics lack
// (nicknames, uniform numbers, a short list of players whose sportsmanship is
// rated lower) and corrections of known errors in those files. The team load
// looks a player up by his name key: the trimmed first name, one blank, the
// trimmed last name, compared exactly (letter case included); the first entry
// that matches in table order wins.
//
// The rows are data, kept in a text file of the program folder (data/RkHistory.txt
// in the source tree; it ships empty). Each line is a list of items in the
// Write # form; lines starting with "#" and blank lines are skipped:
//
//   "NICKNAME","First Last","Nickname"
//   "UNIFORM","First Last","Second Key or empty","12"
//   "SPORTSMANSHIP","First Last"
//   "PHOTO","Last-name prefix","Photo-name prefix"   (a photo of another player: reset)
//   "ABSENCECITY","City"                            (teams whose season-1970 absences are known)
//   "ABSENCE","Last","WINDOW"|"END"|"JULYTOAUGUST",start month,start day,end month,end day
//   "LEFTWING","Last"                               (season-2010 players who also play left wing)
//   "FIX",form,"key",year guard (0 none),group (0 none),condition,"condition field","condition value",
//         "Field=Value",...   (an assignment may end in "@GP=n" or "@GP>n": only then)
//
// Fix key forms: "FULL" (first, blank, last), "JOINED" (first and last without a
// blank), "LAST" (last name), "FIRST3" (first name and the first three letters of
// the last name), "YEARFULL" (season year, blank, first, blank, last).
// Conditions: "" none, "EQUALS" / "BELOW" (a field of the record equals / is
// below the value), "FACEOFFS" (more than 5 real faceoffs won), "CITY" /
// "NOTCITY" (the team's trimmed city is / is not the value), "FIRSTNAME".
// Entries sharing a group number form a chain: the first one whose key (and
// year guard) matches ends the group, whether its condition holds or not.
// Assignable fields: LastName (also copied to ShortName), FirstName, ShortName,
// Position (five flags "LCRDG" as digits, e.g. "01000"), CFlag, Goalie, Offense,
// Defense, Sports, ShotOut, Age, HeightInches, AvailEnd ("month/day"), Fights,
// RealMinors, and of the real statistics line GP, PIM, Saves, Wins, Losses,
// OTLosses and TOI (in minutes, stored as seconds).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "league/LeagueState.h"

namespace kvx {

struct NicknameEntry {
  std::string Key;
  std::string Nickname;
};

struct UniformNumberEntry {
  std::string Key;
  std::string SecondKey;  // empty when the entry names one player
  std::string Number;
};

enum class FixKeyForm { FullName, NamesJoined, LastName, FirstAndThree, YearAndFullName };
enum class FixCondition { None, FieldEquals, FieldBelow, FaceoffsWon, CityIs, CityIsNot, FirstNameIs };

struct FixAssignment {
  std::string Field;
  std::string Value;
  int GpEquals = -1;  // applies only when the real games played equal this (-1: always)
  int GpAbove = -1;   // applies only when the real games played exceed this (-1: always)
};

struct DataFixEntry {
  FixKeyForm Form = FixKeyForm::FullName;
  std::string Key;
  int YearGuard = 0;
  int Group = 0;
  FixCondition Condition = FixCondition::None;
  std::string ConditionField;
  std::string ConditionValue;
  std::vector<FixAssignment> Assignments;
};

// A photo name that belongs to someone else: the player's last name starts with
// the first prefix and his photo name with the second.
struct PhotoFixEntry {
  std::string LastNamePrefix;
  std::string PhotoPrefix;
};

// A known absence of a season-1970 player, by trimmed last name: a whole
// availability window (set while the start month differs from the entry's), the
// end only, or a start month 7 moved to 8.
struct KnownAbsenceEntry {
  enum class Kind { Window, EndOnly, JulyToAugust };
  std::string LastName;
  Kind What = Kind::Window;
  int StartMonth = 0, StartDay = 0, EndMonth = 0, EndDay = 0;
};

struct HistoricalTables {
  std::vector<PhotoFixEntry> PhotoFixes;
  std::vector<std::string> KnownAbsenceCities;
  std::vector<KnownAbsenceEntry> KnownAbsences;
  std::vector<std::string> LeftWings2010;
  std::vector<NicknameEntry> Nicknames;
  std::vector<UniformNumberEntry> UniformNumbers;
  std::vector<std::string> SportsmanshipList;
  std::vector<DataFixEntry> DataFixes;
};

// Reads the tables from their text; unknown or malformed lines are skipped.
HistoricalTables ParseHistoricalTables(std::string_view text);
// Reads the tables from a file; a missing file gives empty tables.
HistoricalTables LoadHistoricalTables(const std::filesystem::path& hostPath);

// "First Last" from the trimmed names.
std::string PlayerNameKey(const PlayerRecord& player);

// Nickname and uniform number of the table; without a match the field stays as it is.
void SetHistoricalNickname(const HistoricalTables& tables, PlayerRecord& player);
void SetHistoricalUniformNumber(const HistoricalTables& tables, PlayerRecord& player);

// Sports 0..10 of SidePlayers(Side, playerIndex) from his real penalty rate of
// this load against the era, his real major penalties, or a goalie's penalty
// minutes per game.
void SetSportsmanshipRating(const HistoricalTables& tables, const LeagueData& league, GameSides& sides,
                            int playerIndex);

// The centre flag for a player without any position, then the data-fix table.
void ApplyPlayerDataFixes(const HistoricalTables& tables, const TeamRecord& team, PlayerRecord& player);

}  // namespace kvx
