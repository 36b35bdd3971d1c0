#pragma once
// The player record of "RKPLAYER": one fixed 1500-byte record per player, the
// player number being the record number. The same disk image travels unchanged
// in the exchange formats (player import/export, internet play), so every byte,
// reserved ones included, is carried through a read/write cycle.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/records/FixedTypes.h"
#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kPlayerRecordLength = 1500;
constexpr int kStatLineLength = 58;

// One line of statistics; nested nine times in a player (Stats, HomeStats,
// GameHighs, each for scope 1 real life, 2 replay season, 3 current game).
struct StatLine {
  std::uint8_t GP = 0;
  std::uint8_t Starts = 0;
  std::uint8_t Goals = 0;
  std::int16_t Assists = 0;
  std::int16_t PlusMinus = 0;
  std::int16_t PIM = 0;
  std::int32_t TOI = 0;
  std::int32_t PPTOI = 0;
  std::int32_t PKTOI = 0;
  std::int16_t Shifts = 0;
  std::int16_t SOG = 0;
  std::uint8_t PPG = 0;
  std::uint8_t PPA = 0;
  std::uint8_t SHG = 0;
  std::uint8_t SHA = 0;
  std::int16_t FOW = 0;
  std::int16_t FOL = 0;
  std::uint8_t GWG = 0;
  std::int16_t MissedShots = 0;
  std::uint8_t PenShotAtt = 0;
  std::uint8_t PenShotGoals = 0;
  std::int16_t Giveaways = 0;
  std::uint8_t ENG = 0;
  std::int16_t Hits = 0;
  std::int16_t Blocks = 0;
  std::int16_t Takeaways = 0;
  std::int16_t GA = 0;
  std::uint8_t PenShotsFaced = 0;
  std::uint8_t PenShotSaves = 0;
  std::uint8_t Wins = 0;
  std::uint8_t Losses = 0;
  std::uint8_t Ties = 0;
  std::int16_t Saves = 0;
  std::uint8_t Shutouts = 0;
  std::uint8_t OTLosses = 0;

  bool operator==(const StatLine&) const = default;
  static const RecordLayout<StatLine>& Layout();
};

// A player holds nine statistics lines and a team load reads a whole roster: a
// line's six runs are moved with their offsets known to the compiler. Its layout
// checks them against its table.
template <>
struct FixedImageRuns<StatLine> {
  static constexpr int kLength = kStatLineLength;
  static constexpr ImageRun kRuns[] = {
      {0, offsetof(StatLine, GP), 3},         {3, offsetof(StatLine, Assists), 6},
      {9, offsetof(StatLine, TOI), 25},       {34, offsetof(StatLine, MissedShots), 7},
      {41, offsetof(StatLine, Hits), 13},     {54, offsetof(StatLine, Saves), 4},
  };
};

struct PlayerRecord {
  std::int16_t PlayerNumber = 0;  // record number in "RKPLAYER"; 0 in memory marks an empty roster slot
  std::int16_t Team = 0;  // 1..288; 999 free agent; 0 removed; 777 combined; 1001..1288 tied
  std::uint8_t Status = 0;  // 0 active (dressed), 99 inactive (scratched)
  FixedString<15> FirstName;
  FixedString<15> LastName;
  FixedString<15> ShortName;  // name of the play texts and the roster
  std::int16_t Year = 0;  // season year of the ratings = key into the era table
  std::uint8_t Byte52 = 0;
  std::uint8_t Age = 0;
  std::int32_t Salary = 0;  // thousands; recomputed at every team load
  std::int16_t RatingFixStamp = 0;  // season stamp of the one-time rating adjustment of the player database
  std::uint8_t PhotoFixMark = 0;  // marker kPhotoFixMarkValue (team loader)
  std::uint8_t Byte61 = 0;  // season counter
  FixedString<3> RealLifeTeam;
  std::uint8_t RealLifeTeamFixMark = 0;  // marker kRealLifeTeamFixMarkValue (team loader)
  std::uint8_t FormMark = 0;  // marker kFormMarkValue (team loader)
  std::int16_t FormModifier = 0;  // per-season form, -10..10
  FixedString<2> UniformNumber;
  std::uint8_t UniformFixMark = 0;  // marker kUniformFixMarkValue (team loader)
  std::uint8_t Byte72 = 0;  // encyclopedia copy: 99 when a league rule switch is 1
  std::uint8_t DraftTeamMark = 0;  // encyclopedia copy: 99 for a draft team
  std::uint8_t SportsFixMark = 0;  // marker kSportsFixMarkValue (team loader)
  std::uint8_t Enforcer = 0;
  std::uint8_t EnforcerFixMark = 0;  // marker kEnforcerFixMarkValue (team loader)
  std::uint8_t AlwaysActive = 0;  // "Always Active When Available"
  FixedString<4> CollegeClass;
  std::uint8_t SkedValue = 0;  // college players: the team's schedule strength
  VbArray<std::uint8_t, 1, 6> Position{};  // (1) LW, (2) C, (3) RW, (4) D, (5) G, (6) reserved; 1 = plays it
  std::uint8_t AvailStartMonth = 0;
  std::uint8_t AvailEndMonth = 0;
  std::uint8_t AvailStartDay = 0;
  std::uint8_t AvailEndDay = 0;
  VbArray<std::uint8_t, 1, 5> InactiveStartMonth{};  // five further inactive periods (season months)
  VbArray<std::uint8_t, 1, 5> InactiveStartDay{};
  VbArray<std::uint8_t, 1, 5> InactiveStopMonth{};
  VbArray<std::uint8_t, 1, 5> InactiveStopDay{};
  std::uint8_t Faceoff = 0;
  std::uint8_t Passing = 0;
  std::uint8_t ShotIn = 0;
  std::uint8_t ShotOut = 0;
  std::uint8_t Skate = 0;
  std::uint8_t PenShot = 0;
  std::uint8_t Sports = 0;
  std::uint8_t Block = 0;
  std::uint8_t Hit = 0;
  std::uint8_t ForceTO = 0;
  std::uint8_t Byte123 = 0;  // read by a season-building tool only
  std::uint8_t PenaltyKill = 0;  // 0..3
  std::uint8_t Goalie = 0;  // tenths 0..100
  std::uint8_t Offense = 0;  // tenths 0..100
  std::uint8_t Defense = 0;  // tenths 0..100
  RawBytes<5> Bytes128{};  // reserved
  std::uint8_t UsageFixMark = 0;  // marker 222
  std::uint8_t CombinedPlayer = 0;
  FixedString<5> CombinedTeams;  // team text of a combined line (Team = 777)
  RawBytes<5> Bytes140{};  // reserved
  std::uint8_t Durability = 0;  // recomputed at every team load
  VbArray<StatLine, 1, 3> Stats{};  // scope 1 real life, 2 replay, 3 current game
  VbArray<StatLine, 1, 3> HomeStats{};  // home-game part of Stats
  VbArray<StatLine, 1, 3> GameHighs{};  // single-game highs
  std::uint8_t Byte668 = 0;
  VbArray<std::uint8_t, 1, 3> Stars{};  // first, second, third star
  std::uint8_t PointStreak = 0;
  std::uint8_t GoalStreak = 0;
  std::uint8_t AssistStreak = 0;
  std::uint8_t ShotStreak = 0;
  std::uint8_t NoMiscStreak = 0;  // games without a misconduct
  std::uint8_t ShutoutStreak = 0;
  std::uint8_t SaveStreak = 0;
  VbArray<std::int16_t, 2, 3> MajorPenalties{};  // real scope lives in RealMajors
  VbArray<std::uint8_t, 2, 3> Misconducts{};
  VbArray<std::uint8_t, 2, 3> GameMisconducts{};
  VbArray<std::uint8_t, 2, 3> MatchPenalties{};
  std::int16_t GamesSuspended = 0;
  VbArray<std::uint8_t, 1, 2> GameHighPoints{};  // real and replay scope
  std::uint8_t Byte693 = 0;  // reserved
  std::uint8_t InjuredUntilMonth = 0;  // 0 = not injured
  std::uint8_t InjuredUntilDay = 0;
  std::uint8_t GameCounter = 0;  // 0..99
  std::uint8_t Byte697 = 0;
  FixedString<3> TeamAbbrev;  // "FA" when none
  std::uint8_t Byte701 = 0;  // reserved
  FixedString<1> LeagueKind;  // "P" professional, "C" college
  VbArray<std::uint8_t, 1, 30> ForwardUnits{};  // place on unit u: 1 LW, 2 C, 3 RW; 0 = not on it
  VbArray<std::uint8_t, 1, 30> DefenseUnits{};  // place on defence unit u (1 left, 2 right)
  std::uint8_t XADepth = 0;
  std::uint8_t ShootoutOrder = 0;
  std::uint8_t LWDepth = 0;  // 1..10, 10 = top
  std::uint8_t RWDepth = 0;
  std::uint8_t CDepth = 0;
  std::uint8_t DDepth = 0;
  std::uint8_t GDepth = 0;
  std::uint8_t PPLWDepth = 0;
  std::uint8_t PPRWDepth = 0;
  std::uint8_t PPCDepth = 0;
  std::uint8_t PPDDepth = 0;
  std::uint8_t PKLWDepth = 0;
  std::uint8_t PKCDepth = 0;
  std::uint8_t PKRWDepth = 0;
  std::uint8_t HeightFeet = 0;
  std::uint8_t HeightInches = 0;
  std::int16_t Weight = 0;
  VbArray<std::uint8_t, 1, 3> Fights{};
  std::uint8_t TendencyMark = 0;  // marker 99
  std::uint8_t ShotTendency = 0;  // tendencies 1..5, default 3
  std::uint8_t PKFixMark = 0;  // marker 99
  std::uint8_t Byte787 = 0;  // reserved
  std::uint8_t PenetrateTendency = 0;
  std::uint8_t DeflectTendency = 0;
  std::uint8_t RushTendency = 0;
  std::uint8_t Tendency912 = 0;
  std::uint8_t Tendency913 = 0;
  std::uint8_t Tendency914 = 0;
  std::uint8_t Tendency915 = 0;
  std::uint8_t Byte795 = 0;  // marker 111: three-man units moved
  VbArray<std::uint8_t, 1, 2> ForwardUnits3Man{};
  VbArray<std::uint8_t, 1, 2> DefenseUnits3Man{};
  FixedString<3> String800;  // reserved
  std::uint8_t OnIceFixMark = 0;  // marker 99
  VbArray<std::int16_t, 1, 2> OnIceGoals{};  // (1) for, (2) against, even strength
  VbArray<std::int16_t, 1, 2> OnIceShots{};
  VbArray<std::int16_t, 1, 2> OnIceMissed{};
  VbArray<std::int16_t, 1, 2> OnIceBlocked{};
  VbArray<std::int16_t, 1, 2> GoalieStreak{};  // (1) consecutive games in goal, (2) from the box score
  std::uint8_t InjuryProne = 0;  // goalie limit of consecutive starts; recomputed at every team load
  VbArray<std::int16_t, 2, 3> MinorPenalties{};  // real scope lives in RealMinors
  FixedString<25> PhotoFile;
  VbArray2<std::uint8_t, 1, 5, 1, 30> SavedForwardUnits{};  // (set 1..5, unit 1..30)
  VbArray2<std::uint8_t, 1, 5, 1, 30> SavedDefenseUnits{};  // (set 1..5, unit 1..30)
  std::uint8_t Suspension = 0;
  std::uint8_t EmergencyOnly = 0;  // "Only Active In Emergencies"
  std::uint8_t Byte1156 = 0;  // reserved
  std::uint8_t EraFixMark = 0;  // marker kEraFixMarkValue (team loader)
  VbArray<std::int16_t, 1, 100> DressDates{};  // month * 100 + day
  VbArray2<std::int16_t, 1, 6, 2, 3> ShotsByKind{};  // (shot kind 1..6, scope 2..3)
  VbArray2<std::uint8_t, 1, 6, 2, 3> GoalsByKind{};  // (shot kind 1..6, scope 2..3)
  std::uint8_t CountersFixMark = 0;  // marker 99
  std::uint8_t Counters2FixMark = 0;  // marker 99
  VbArray<std::int16_t, 2, 3> PPChances{};
  std::uint8_t NicknameFixMark = 0;  // marker kNicknameFixMarkValue (team loader)
  FixedString<25> Nickname;
  std::uint8_t LastGameFixMark = 0;  // marker 22
  std::uint8_t LastGameGoals = 0;
  std::uint8_t LastGameAssists = 0;
  std::uint8_t LastGamePIM = 0;
  std::uint8_t LastGameGoalsAllowed = 0;
  std::uint8_t LastGameSaves = 0;
  std::uint8_t LastGameShutout = 0;  // 1 = shutout win
  FixedString<15> LastGameOpponent;  // city of the last opponent
  std::uint8_t RealPenaltyFixMark = 0;  // marker 99
  std::uint8_t RealMinors = 0;
  std::uint8_t RealMajors = 0;
  std::uint8_t RealMisconducts = 0;
  std::uint8_t RealGameMisconducts = 0;
  std::uint8_t RealMatchPenalties = 0;
  std::uint8_t GreatSavesFixMark = 0;  // marker 99
  VbArray<std::int16_t, 2, 3> GreatSaves{};
  std::uint8_t OptionsMark = 0;  // marker kOptionsMarkValue (team loader)
  std::uint8_t Byte1460 = 0;  // reserved
  std::uint8_t PullFatigue = 0;  // goalie: pull below this fatigue; default 80
  std::uint8_t UsageFlag1462 = 0;
  std::uint8_t NeverPP = 0;
  std::uint8_t NeverXA = 0;
  std::uint8_t UsageFlag1465 = 0;  // forward: extra ice time when trailing late
  std::uint8_t DoubleShiftLate = 0;
  std::uint8_t NeverPK = 0;
  std::uint8_t NeverLateWithLead = 0;
  std::uint8_t UsageFlag1469 = 0;  // defenceman: extra ice time when trailing late
  std::uint8_t NeverFaceoffs = 0;
  std::uint8_t PreferredSide = 0;  // 0 none, 1 left, 2 right
  std::uint8_t TargetStarts = 0;
  std::uint8_t PullAfterGoals = 0;  // 0 = never, 1..8
  std::uint8_t NeverPullInStarts = 0;
  std::uint8_t Counters3FixMark = 0;  // marker 99
  VbArray<std::uint8_t, 2, 3> Bytes1476{};  // goalie counter by scope
  FixedString<3> String1478;  // reserved
  std::uint8_t Byte1481 = 0;
  std::uint8_t Byte1482 = 0;  // 0..250 from salary and age
  std::uint8_t InitMark = 0;  // marker 123
  std::uint8_t InjuryExempt = 0;  // 1 = exempt from injuries
  std::uint8_t MetricsFixMark = 0;  // marker 222
  std::int16_t ScoringChances = 0;
  std::uint8_t GoalieStarts = 0;
  std::uint8_t PullFixMark = 0;  // marker 11
  std::uint8_t InjuryTypeFixMark = 0;  // marker 99
  std::uint8_t InjuryType = 0;
  std::uint8_t Byte1492 = 0;
  std::uint8_t HatTrickFixMark = 0;  // marker 99
  std::uint8_t HatTricks = 0;
  std::uint8_t SalaryFixMark = 0;  // marker 99
  std::int32_t UserSalary = 0;  // thousands; used when the league salary rule is 1

  bool operator==(const PlayerRecord&) const = default;
  static const RecordLayout<PlayerRecord>& Layout();
};

// Marker values of the groups whose defaults need the loaded team, the
// generator or the name tables; the team loader applies them in its own order:
//   PhotoFixMark        119  photo file name normalised against the team's city and logo
//   RealLifeTeamFixMark  22  RealLifeTeam = the loaded team's abbreviation (blank for others)
//   FormMark             99  FormModifier drawn anew (also while the replay GP is 0)
//   UniformFixMark       22  UniformNumber blanked, then the historical number looked up
//   NicknameFixMark      22  Nickname blanked, then the historical nickname looked up
//   OptionsMark          66  SetDefaultPlayerOptions (needs the real minutes per game)
//   SportsFixMark        88  historical sportsmanship for non-college players before 2014
//   EnforcerFixMark      55  Enforcer computed from the real penalty rate and the era table
//   EraFixMark           99  Hit corrected against Defense for the listed season years
constexpr std::uint8_t kPhotoFixMarkValue = 119;
constexpr std::uint8_t kRealLifeTeamFixMarkValue = 22;
constexpr std::uint8_t kFormMarkValue = 99;
constexpr std::uint8_t kUniformFixMarkValue = 22;
constexpr std::uint8_t kNicknameFixMarkValue = 22;
constexpr std::uint8_t kOptionsMarkValue = 66;
constexpr std::uint8_t kSportsFixMarkValue = 88;
constexpr std::uint8_t kEnforcerFixMarkValue = 55;
constexpr std::uint8_t kEraFixMarkValue = 99;

// The marker groups whose defaults depend on nothing but the record itself.
// The team loader applies them per player (some only to the team's own
// players; TendencyMark also whenever Offense and Defense are both 0).
std::span<const MarkerGroup<PlayerRecord>> PlayerMarkerGroups();

// The eight tendencies back to the middle of their 1..5 range; Byte787, which
// sits among them on disk, is left alone.
void SetDefaultPlayerTendencies(PlayerRecord& player);

}  // namespace kvx
