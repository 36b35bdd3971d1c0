#pragma once
// The team record of "RKTEAMS" (one 1500-byte record per team, record n = team n,
// teams 1..288) and the arena sound record of "RKTeamSounds" (one 30000-byte
// record per team). Every slot is read and written whether in use or not, and
// reserved bytes are carried through untouched, so a record that nothing changed
// writes back byte for byte.

#include <cstdint>
#include <span>

#include "league/PlayerRecord.h"
#include "platform/records/FixedTypes.h"
#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kTeamRecordLength = 1500;
constexpr int kTeamRecordDataLength = 1480;  // the last 20 bytes are never read
constexpr int kTeamStatLineLength = 56;
constexpr int kTeamSoundsLength = 30000;
constexpr int kTeamSoundsDataLength = 15501;  // the rest of the record is never read

// A team's statistics: the players' StatLine counters summed in wider fields
// (the players' plus/minus has no team counterpart).
struct TeamStatLine {
  std::int16_t GP = 0;
  std::int16_t Starts = 0;
  std::int16_t Goals = 0;  // in StatsAgainst: goals against
  std::int16_t Assists = 0;
  std::int16_t PIM = 0;
  std::int32_t TOI = 0;  // seconds
  std::int32_t PPTOI = 0;
  std::int32_t PKTOI = 0;
  std::int16_t Shifts = 0;  // capped at 30000 before each addition
  std::int16_t SOG = 0;  // in StatsAgainst: shots against
  std::int16_t PPG = 0;
  std::int16_t PPA = 0;
  std::int16_t SHG = 0;
  std::int16_t SHA = 0;
  std::int16_t FOW = 0;
  std::int16_t FOL = 0;
  std::int16_t GWG = 0;
  std::int16_t MissedShots = 0;
  std::int16_t PenShotAtt = 0;
  std::int16_t PenShotGoals = 0;
  std::int16_t Giveaways = 0;
  std::int16_t ENG = 0;
  std::int16_t Hits = 0;
  std::int16_t Blocks = 0;
  std::int16_t Takeaways = 0;

  bool operator==(const TeamStatLine&) const = default;
  static const RecordLayout<TeamStatLine>& Layout();
};

// Arrays (2 To 3) hold scope 2 (replay season) and scope 3 (current game).
struct TeamRecord {
  std::int16_t InUse = 0;  // 1 = team slot in use
  FixedString<20> City;
  FixedString<20> Nickname;  // an empty nickname becomes the city at load
  FixedString<20> OldCoach;  // coach name of older files, copied into Coach once
  FixedString<3> Abbrev;
  std::int32_t HomeForeColor = 0;  // RGB as 0x00BBGGRR
  std::int32_t HomeBackColor = 0;
  std::int16_t SeasonYear = 0;  // key into the era table; below 1900 raised to 1900
  FixedString<1> TeamType;  // "P" professional, "D" draft, "C" college, "A"
  RawBytes<96> SpareRecords{};  // two spare records of 48 bytes, never used by field
  VbArray<std::int16_t, 1, 50> Roster{};  // "RKPLAYER" record numbers; 0 = empty slot
  VbArray<TeamStatLine, 2, 3> StatsFor{};  // the team's own players; (3) reserved
  VbArray<TeamStatLine, 2, 3> StatsAgainst{};  // the opposing players in its games
  std::int16_t Wins = 0;
  std::int16_t Losses = 0;
  std::int16_t Ties = 0;
  std::int16_t OverTimeLosses = 0;
  RawBytes<2> Byte504{};  // reserved
  std::uint8_t HomeWins = 0;
  std::uint8_t HomeLosses = 0;
  std::uint8_t DivisionWins = 0;
  std::uint8_t DivisionLosses = 0;
  StatLine ExtraStatLine{};  // only cleared with the team statistics
  std::int16_t Integer568 = 0;  // reserved
  FixedString<30> Arena;
  std::uint8_t ScheduleStrength = 0;  // college teams, 0..10
  FixedString<40> LogoFile;  // logo folder of the data root
  std::uint8_t RoadColorMarker = 0;  // marker 1
  std::int32_t RoadForeColor = 0;
  std::int32_t RoadBackColor = 0;
  FixedString<40> IceGraphic;  // rink picture of the vertical layout
  std::uint8_t Byte690 = 0;  // reserved
  VbArray2<std::int16_t, 1, 2, 1, 10> PeriodGoals{};  // (side of the scoring team, period 1..10)
  std::uint8_t Byte731 = 0;  // reserved
  std::int32_t ThirdColor = 0;  // above 99999999 reset to 0 at load
  std::uint8_t Byte736 = 0;  // 37 in a blank league's records, 0 from the new-team routine
  std::int16_t Integer737 = 0;  // cleared with the team statistics
  std::int16_t Integer739 = 0;  // cleared with the team statistics
  std::uint8_t Byte741 = 0;  // 44 in a newly created team
  VbArray<TeamStatLine, 2, 3> HomeStats{};  // the team's own players in home games
  std::uint8_t AkaMarker = 0;  // marker 99
  VbArray<FixedString<3>, 1, 3> Aka{};  // three further abbreviations
  FixedString<119> String864;  // reserved
  std::uint8_t CollegeMark = 0;  // 99 when copied into the encyclopedia from a college league
  FixedString<50> Email;  // owner's address
  std::uint8_t CoachMarker = 0;  // marker 99
  FixedString<41> Coach;
  std::uint8_t ChancesMarker = 0;  // marker 111
  std::int16_t ScoringChances = 0;
  std::int16_t ChancesAgainst = 0;
  std::uint8_t EmailMarker = 0;  // marker 222
  FixedString<30> String1082;  // reserved
  std::uint8_t Byte1112 = 0;  // reserved
  std::uint8_t StrengthGoalsMarker = 0;  // marker 99 of the block MajorPenalties..StrengthGoalsPenaltyShot
  std::int16_t MajorPenalties = 0;
  std::int16_t MinorPenalties = 0;
  std::int16_t Integer1118 = 0;
  std::int16_t Misconducts = 0;
  std::int16_t GameMisconducts = 0;
  std::int16_t Integer1124 = 0;
  VbArray<std::uint8_t, 2, 3> Byte1126{};  // (3) cleared at every load
  VbArray<std::uint8_t, 2, 3> Byte1128{};  // (3) cleared at every load
  VbArray<std::int16_t, 2, 3> StrengthGoals5on5{};  // (3) added into (2) at game end
  VbArray<std::uint8_t, 2, 3> StrengthGoals5on4{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals5on3{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals4on4{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals4on3{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals3on3{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals3on4{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals3on5{};
  VbArray<std::uint8_t, 2, 3> StrengthGoals4on5{};
  VbArray<std::uint8_t, 2, 3> StrengthGoalsEmptyNet{};
  VbArray<std::uint8_t, 2, 3> StrengthGoalsPenaltyShot{};
  VbArray<std::int16_t, 2, 3> PowerPlays{};
  VbArray<std::int16_t, 2, 3> PowerPlayGoalsFor{};
  VbArray<std::int16_t, 2, 3> ShortHanded{};
  VbArray<std::int16_t, 2, 3> PowerPlayGoalsAgainst{};
  std::uint8_t ShootoutWins = 0;
  std::uint8_t Shutouts = 0;
  VbArray<std::int16_t, 2, 3> Fights{};
  std::uint8_t LogoMarker = 0;  // marker 11
  std::uint8_t HomeTies = 0;
  std::uint8_t HomeOverTimeLosses = 0;
  std::int16_t Streak = 0;  // above 0 wins in a row, below 0 losses in a row
  VbArray<FixedString<1>, 0, 10> LastResults{};  // (1) newest: "W", "L", "O", "T"; (0) unused
  std::uint8_t Byte1192 = 0;  // marker kByte1192MarkerValue: default line strategies applied
  FixedString<40> HomeGoalSound;
  std::uint8_t HomeGoalSoundSet = 0;  // 1 = a home goal sound is assigned
  std::uint8_t LowUsageMarker = 0;  // marker kLowUsageMarkerValue
  std::uint8_t StreakMarker = 0;  // marker 99
  std::uint8_t TimeZoneMarker = 0;  // marker kTimeZoneMarkerValue
  std::uint8_t TimeZone = 0;  // 0 eastern and others, 1 central, 2 mountain, 3 pacific
  FixedString<40> IceGraphicHorizontal;
  std::uint8_t IceGraphicMarker = 0;  // marker 99
  std::uint8_t UniformMarker = 0;  // marker 99
  VbArray<FixedString<50>, 1, 2> Uniform{};  // (1) road, (2) home
  std::uint8_t CoachPhotoMarker = 0;  // marker 99
  FixedString<50> CoachPhoto;
  FixedString<40> ArenaPhoto;
  std::uint8_t ArenaMarker = 0;  // marker 199
  std::uint8_t RealRecordMarker = 0;  // marker 199
  std::uint8_t RealWins = 0;
  std::uint8_t RealLosses = 0;
  std::uint8_t RealTies = 0;
  std::uint8_t RealOverTimeLosses = 0;
  std::uint8_t AnthemMarker = 0;  // marker 199
  std::uint8_t Anthem = 0;  // 0 first anthem, 1 second anthem
  std::uint8_t Byte1479 = 0;  // reserved
  RawBytes<20> Bytes1480{};  // fill-up of the 1500-byte record, never read

  bool operator==(const TeamRecord&) const = default;
  static const RecordLayout<TeamRecord>& Layout();
};

// Sound files of a team's home arena: element = event + slot x 31, events 0..30,
// ten alternative files (slots 0..9) per event.
struct TeamSounds {
  std::uint8_t SoundsMarker = 0;  // marker kSoundsMarkerValue
  VbArray<FixedString<50>, 0, 309> SoundFile{};
  RawBytes<kTeamSoundsLength - kTeamSoundsDataLength> Bytes15501{};  // never read; kept as read

  static constexpr int SoundElement(int event, int slot) { return event + slot * 31; }

  bool operator==(const TeamSounds&) const = default;
  static const RecordLayout<TeamSounds>& Layout();
};

// Marker values whose defaults need more than the record; the side loader
// applies them itself:
//   TimeZoneMarker   111  TimeZone from the city (GetTeamTimeZone)
//   LowUsageMarker    77  set, and the players' low-usage line slots assigned,
//                         only for a team whose type is not "D" and whose season
//                         year is above 1999; other teams keep the marker absent
//   Byte1192          33  the team's default line strategies (DefaultLineStrategy,
//                         which works on the side's team)
//   SoundsMarker     155  events 0..7, slots 0..9 filled from the program-wide
//                         sound list (SetTeamDefaultArenaSounds)
constexpr std::uint8_t kTimeZoneMarkerValue = 111;
constexpr std::uint8_t kLowUsageMarkerValue = 77;
constexpr std::uint8_t kByte1192MarkerValue = 33;
constexpr std::uint8_t kSoundsMarkerValue = 155;

// The marker groups whose defaults depend on the record alone, in three runs
// because the side loader meets them at three points of its work:
// right after reading the record (TimeZoneMarker belongs among these too) ...
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsOnRead();
// ... after the game plan's first markers (arena photo, real-life record,
// uniforms, coach photo) ...
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsAfterGamePlan();
// ... and before the roster is read (logo, horizontal rink picture).
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsBeforeRoster();

// The block guarded by StrengthGoalsMarker cleared (MajorPenalties through
// StrengthGoalsPenaltyShot, both scopes). The loader also runs it when
// StrengthGoals5on5(2) exceeds 3000.
void ClearStrengthGoals(TeamRecord& team);
// The four real-life counters cleared; the loader also runs it when one of them
// exceeds 120.
void ClearRealRecord(TeamRecord& team);

}  // namespace kvx
