#pragma once
// The league's rules and options: one record in "RKRULES" in the league folder,
// held in LeagueData::Rules while the league is open and written back at once by
// every window that changes an option. Later groups of options are guarded by
// marker bytes; the loader fills a group with its defaults when its marker does
// not hold the group's value and leaves the writing to the next save.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/records/RecordLayout.h"

namespace kvx {

class HostPaths;
struct LeagueData;
struct SetupState;

// "RKRULES" is opened with a record length of 2000, but the record is 1984 bytes
// long and the file ends after it.
constexpr int kRulesFileRecordLength = 2000;
constexpr int kRulesRecordLength = 1984;

struct LeagueRules {
  VbArray<FixedString<15>, 1, 36> DivisionName;  // division names, String*15 each
  FixedString<30> LeagueName;  // the league's name (String*30)
  std::uint8_t GameEra = 0;  // era used for league averages
  std::uint8_t GameEraMarker = 0;  // marker 98
  std::uint8_t Injury = 0;  // check: injuries on
  std::uint8_t Transaction = 0;  // check: use transaction dates where the player data has them
  std::uint8_t GoalieInj = 0;  // check: no goalie injuries
  std::uint8_t SkaterLimit = 0;  // dressed-skater limit,
  std::uint8_t Dec1Limit = 0;  // dressed-skater limit from 1 December, same coding
  std::uint8_t GoalieLimit = 0;  // dressed goalies: list "No Limit", "1 Goalie", then 2, 3 and 4 followed by " Goalies"
  std::uint8_t Periods = 0;  // periods per game, 1 .. 3
  std::uint8_t Minutes = 0;  // minutes per period, 1 .. 30
  std::uint8_t OTLength = 0;  // regular-season overtime length: list "None", "5:00", "10:00", "15:00", "20:00"
  std::uint8_t OTType = 0;  // regular-season overtime kind: list "Sudden Death", "Continuous SD", "Full Period"
  std::uint8_t Five = 0;  // option: 5-on-5 overtime
  std::uint8_t Four = 0;  // option: 4-on-4 overtime
  std::uint8_t ShootOut = 0;  // regular-season shootout
  std::uint8_t PlayoffOTLength = 0;  // playoff overtime length: list "Shootout", "5:00", "10:00", "15:00", "20:00"
  std::uint8_t PlayoffOTType = 0;  // playoff overtime kind, same list as OTType
  std::uint8_t PlayoffFive = 0;  // option: 5-on-5 playoff overtime
  std::uint8_t PlayoffFour = 0;  // option: 4-on-4 playoff overtime
  std::uint8_t PlayoffShootout = 0;  // playoff shootout, same list as ShootOut
  std::uint8_t OnePointForOvertimeLoss = 0;  // check: one point for an overtime loss (OL column)
  std::uint8_t Minor = 0;  // check: minor penalties
  std::uint8_t MinorLength = 0;  // minor length: list "1:00", "2:00", "3:00", "4:00", "5:00"
  std::uint8_t MinorGoal = 0;  // check: a minor ends on a goal
  std::uint8_t DoubleMinor = 0;  // check: double minors
  std::uint8_t SubMinor = 0;  // check: substitutes on coincidental minors
  std::uint8_t Major = 0;  // check: major penalties
  std::uint8_t MajorLength = 0;  // major length: list "2:00" .. "10:00" by minutes
  std::uint8_t MajorGoal = 0;  // check: a major ends on a goal
  std::uint8_t MajorSub = 0;  // check: substitutes on coincidental majors
  std::uint8_t Match = 0;  // check: match penalties
  std::uint8_t Susp = 0;  // check: suspensions
  std::uint8_t SuspLength = 0;  // suspension length: list "1", "3", "5", "7", "10" games
  std::uint8_t MaxSports = 0;  // list "1", "2", "3"
  std::uint8_t PShot = 0;  // penalty-shot rules: list "Modern", "Major and Minor(28')", "38' shot", "38' shot (skate in)", "None"
  std::uint8_t PShotFouled = 0;  // option: penalty shot taken by the fouled player
  std::uint8_t PShotAny = 0;  // option: penalty shot taken by anyone on the ice
  std::uint8_t Offsides = 0;  // list "Delayed - Tag Up", "Delayed", "Immediate"
  std::uint8_t Icing = 0;  // list "Touch Up", "No Touch", "Icing Allowed", "Hybrid"
  std::uint8_t NoDelayed = 0;  // check: no delayed penalties
  std::uint8_t GoaliePenalty = 0;  // check: goalies serve penalties
  std::uint8_t VideoReview = 0;  // check: video review
  std::uint8_t HighSchool = 0;  // check: high-school rules
  std::uint8_t DZonePass = 0;  // check: minor for a pass to the defensive zone
  std::uint8_t NoGoaliePass = 0;  // check: no goalie passing
  std::uint8_t TwoLinePass = 0;  // check: two-line pass not allowed
  std::uint8_t NoGoalieFreeze = 0;  // check: goalies cannot freeze the puck
  std::uint8_t SubsOnAllPenalties = 0;  // check: immediate substitutes on all penalties
  std::uint8_t AllowLineChangesOnIcing = 0;  // check
  std::uint8_t PlayRulesMarker = 0;  // marker 98 of the base group: every field from 572 to 618 except 577 takes the default
  std::uint8_t Misc = 0;  // check: misconduct penalties (no default)
  std::uint8_t MiscConductLength = 0;  // misconduct length: list "Game Only", "5:00", "10:00", "20:00" (no default)
  std::uint8_t GameMisconduct = 0;  // check: possible game misconduct (no default)
  std::uint8_t ExhibitionRosterLimits = 0;  // check: roster limits in exhibition games
  std::uint8_t NoFighting = 0;  // check: no fighting
  std::uint8_t ReuseShooters = 0;  // check: reuse shootout shooters after 3 rounds
  std::uint8_t TVTimeouts = 0;  // check: TV timeouts
  std::uint8_t TVTimeoutsMarker = 0;  // marker 33
  std::uint8_t AutoLines = 0;  // check: computer auto-lines always
  std::uint8_t AutoLinesMarker = 0;  // marker 99
  std::uint8_t GoalieConsec = 0;  // check: no consecutive-games penalty for goalies
  // Five reserved values written as two-byte empty type words. They are kept as
  // raw bytes: every later offset depends on these ten bytes.
  RawBytes<10> Variant631;
  std::uint8_t Byte641 = 0;  // reserved
  std::uint8_t NoComputerPlayCalls = 0;  // check: no computer play calls for human-coached teams
  std::uint8_t TimeoutsAllowed = 0;  // check: timeouts allowed
  std::uint8_t TimeoutsAllowedMarker = 0;  // marker 99
  std::uint8_t SaveGameFilms = 0;  // check: save game films
  std::uint8_t SaveGameFilmsMarker = 0;  // marker 22
  std::uint8_t Standings = 0;  // standings layout: list "Division", "Conference"
  FixedString<40> String648;  // reserved (String*40)
  std::uint8_t Byte688 = 0;  // reserved
  VbArray<std::uint8_t, 0, 288> FavoriteTeam;  // per team number: 1 = the team is highlighted on the opening display
  std::uint8_t HighlightAllTeams = 0;  // check: highlight all teams in the standings display
  std::uint8_t LeagueKindMarker = 0;  // marker 99
  std::uint8_t CollegeLeague = 0;  // 0 professional league, 1 college league (selects which usage settings apply)
  std::uint8_t PlayoffLeague = 0;  // 1 = this folder is the playoff copy of another league
  FixedString<100> SourceLeagueFolder;  // for a playoff copy: the folder of the league it was copied from (String*100)
  std::uint8_t AlternateReality = 0;  // check: alternate reality (play analysis disabled)
  std::uint8_t AlternateRealityMarker = 0;  // marker 99
  std::uint8_t ThreeFightMajors = 0;  // check: three fight majors give a game misconduct
  std::uint8_t ThreeFightMajorsMarker = 0;  // marker 22
  std::uint8_t AllGamesNeutralIce = 0;  // check: all games on neutral ice
  std::uint8_t NeutralIceMarker = 0;  // marker 99
  std::uint8_t HighlightAllTeamsMarker = 0;  // marker 22 (guards HighlightAllTeams)
  std::uint8_t FightInstigatorMarker = 0;  // marker 22
  std::uint8_t FightInstigator = 0;  // check: fight-instigator penalty
  std::uint8_t AllTimeRecordMarker = 0;  // marker 99
  std::uint8_t AllTimeRecord = 0;  // check: include league records in the all-time record book
  std::uint8_t OffensiveZonePlayCallsMarker = 0;  // marker 99
  std::uint8_t AllowOffensiveZonePlayCalls = 0;  // check
  std::uint8_t PrivateLeaguePhotoFolder = 0;  // check: player photos in a sub-folder of the photo folder named after the league
  std::uint8_t Byte1096 = 0;  // reserved
  std::uint8_t ProUsageMarker = 0;  // marker 66 of the professional usage group (tested only when CollegeLeague = 0)
  VbArray<std::uint8_t, 0, 2> GoalieUsage;  // professional leagues: the levels at which the mild, moderate and major goalie usage
  VbArray<std::uint8_t, 0, 2> SkaterUsage;  // professional leagues, skaters, same coding
  std::uint8_t SkaterGameUsagePenalties = 0;  // check, professional leagues
  std::uint8_t GoalieGameUsagePenalties = 0;  // check, professional leagues
  std::uint8_t InjuryLimitMarker = 0;  // marker 99
  std::uint8_t OneGameInjuryLimit = 0;  // check: limit injury length to the current game
  std::uint8_t ConferenceMarker = 0;  // marker 22
  VbArray<FixedString<15>, 1, 10> ConferenceName;  // conference names, String*15 each
  std::uint8_t StandingsScrollMarker = 0;  // marker 99
  std::uint8_t StandingsScroll = 0;  // first standings column shown on the main window
  std::uint8_t GameScoreTicker = 0;  // check: game-score ticker (hides scores of computer games of the current date)
  std::uint8_t GameScoreTickerMarker = 0;  // marker 99
  std::uint8_t ThreeOnThreeMarker = 0;  // marker 99 of the 3-on-3 group (see the load rules)
  std::uint8_t Three = 0;  // option: 3-on-3 overtime (defaults by season year, see the load steps)
  std::uint8_t PlayoffThree = 0;  // option: 3-on-3 playoff overtime (defaults by season year, see the load steps)
  std::uint8_t FightFrequencyMarker = 0;  // marker 99
  std::uint8_t FightFrequency = 0;  // list " 0  None", " 1", " 2 Fewer", " 3 Realistic", " 4 More", " 5" .. " 9", "10 Brutal"
  std::uint8_t FourOnFourMarker = 0;  // marker 99: when absent Three = 0 and Four = 1
  std::uint8_t MajorSubMarker = 0;  // marker 55 (see the load rules)
  std::uint8_t PauseMarker = 0;  // marker 22 of the key-play pause group
  VbArray<std::uint8_t, 0, 288> PauseTeam;  // per team number: key-play pauses for this team's games
  std::uint8_t KeyPlayPauseTime = 0;  // list "Click To Continue", "1 second", then 2 .. 15 followed by " seconds"
  std::uint8_t BlowoutSkipPause = 0;  // check: skip pauses in blowouts
  std::uint8_t EndOfGame = 0;  // check: pause at the end of the game
  std::uint8_t PauseEndOfQuarter = 0;  // check: pause at the end of a period
  std::uint8_t Pause4thQuarterScore = 0;  // last-period pause when the score is within: list "Tied", then 1 .. 30 goals
  std::uint8_t Pause4thQuarterTime = 0;  // last-period pause by time remaining: 0 = off, n = n minutes (1 .. 14)
  std::uint8_t PlayerReaches0 = 0;  // pause when a player reaches a number of points, goals, assists (0 = none, n = 1 .. 50)
  std::uint8_t PlayerReaches1 = 0;
  std::uint8_t PlayerReaches2 = 0;
  std::uint8_t Byte1569 = 0;  // reserved
  std::uint8_t PlayerReaches3 = 0;  // the same for penalty minutes and two unnamed counters
  std::uint8_t PlayerReaches4 = 0;
  std::uint8_t PlayerReaches5 = 0;
  std::uint8_t PauseInjury = 0;  // check: pause on an injury
  std::uint8_t Ejection = 0;  // check: pause on an ejection
  std::uint8_t PauseFight = 0;  // check: pause on a fight
  std::uint8_t PausePowerPlay = 0;  // check: pause on a power play
  std::uint8_t GoalPause = 0;  // check: pause on a goal
  std::uint8_t StandingsScoringMarker = 0;  // marker 99
  std::uint8_t StandingsScoring = 0;  // list "Standard 2-1-0", "3-2-1-0"
  std::uint8_t DraftEligibilityMarker = 0;  // marker 33
  VbArray<std::int16_t, 1, 8> DraftEligibility;  // Integers: minutes played (time on ice) min, max
  std::uint8_t ROWStandingsMarker = 0;  // marker 99
  std::uint8_t ROWStandings = 0;  // check: ROW column in the standings
  std::uint8_t SuspensionMarker = 0;  // marker 99: when absent Match = 1, Susp = 1, SuspLength = 2, MaxSports = 2
  std::uint8_t ComputerGeneralManagerMarker = 0;  // marker 33
  std::uint8_t AllowComputerGeneralManagerRosterChanges = 0;  // check
  std::uint8_t SalaryValueMarker = 0;  // marker 199
  std::uint8_t SalaryValue = 0;  // salary/value display: list "VLM Value", "User\Real Salary"
  std::uint8_t LeagueLogoMarker = 0;  // marker 199
  FixedString<50> LeagueLogo;  // league logo file name (String*50)
  std::uint8_t AutolineFaceoffs = 0;  // check: computer auto-lines at faceoffs
  std::uint8_t AutolineFaceoffsMarker = 0;  // marker 99
  std::uint8_t ScheduleFileMarker = 0;  // marker 99
  FixedString<30> ScheduleFile;  // schedule file name in the league folder (String*30)
  std::uint8_t UserNameMarker = 0;  // marker 99
  FixedString<25> UserName;  // the owner's name put into exported games (String*25)
  std::uint8_t RecapMarker = 0;  // marker 199
  std::uint8_t RecapTeam = 0;  // game recaps: team list position
  std::uint8_t RecapGameStars = 0;  // check: stars in recaps
  std::uint8_t RecapBoxScore = 0;  // check: box score in recaps
  std::uint8_t RecapGoals = 0;  // check: scoring plays in recaps
  std::uint8_t DurabilityMarker = 0;  // marker 99
  std::uint8_t UniversalDurability = 0;  // player durability
  std::uint8_t HideRealStatsMarker = 0;  // marker 99
  std::uint8_t HideRealStats = 0;  // check: hide real statistics
  std::uint8_t CollegeUsageMarker = 0;  // marker 33 of the college usage group (tested only when CollegeLeague = 1)
  VbArray<std::uint8_t, 0, 2> CollegeGoalieUsage;  // college leagues, as GoalieUsage
  VbArray<std::uint8_t, 0, 2> CollegeSkaterUsage;  // college leagues, as SkaterUsage
  std::uint8_t CollegeSkaterGameUsagePenalties = 0;  // check, college leagues
  std::uint8_t CollegeGoalieGameUsagePenalties = 0;  // check, college leagues
  std::uint8_t Byte1732 = 0;  // reserved
  std::uint8_t RosterDivision = 0;  // division shown by the team-rosters window
  std::uint8_t HomeLinesMarker = 0;  // marker 77
  std::uint8_t DisplayComputerHomeTeamLinesAtFaceoff = 0;  // check
  std::uint8_t IncludeDateMarker = 0;  // marker 99
  std::uint8_t IncludeDateInName = 0;  // check: zipped league files carry the date in their name
  std::int16_t EditionStamp = 0;  // Integer: the edition year with which the league files were last stamped (see
  std::uint8_t HeightWidthMarker = 0;  // marker 99
  std::uint8_t PlayerHeigtToWidth = 0;  // player photo proportions
  std::uint8_t EncyclopediaMarker = 0;  // marker 99
  std::uint8_t Encyclopedia = 0;  // the encyclopedia used by the league, editor list position + 1
  std::uint8_t CareerStatsMarker = 0;  // marker 99
  std::uint8_t DisplayCareerStats = 0;  // check: display career statistics (needs the encyclopedia)
  std::uint8_t WebsiteMarker = 0;  // marker 99
  FixedString<200> LeagueWebsite;  // the league's web address (String*200)
  std::uint8_t RosterLimitMarker = 0;  // marker 181
  std::uint8_t RosterLimitFULL = 0;  // maximum roster size in players, 10 .. 49
  std::uint8_t RequireRosterMarker = 0;  // marker 123
  std::uint8_t RequireRosterBelowComplete = 0;  // check: all rosters must comply with the maximum before play
  std::uint8_t ManualEntryMarker = 0;  // marker 222 of the manual-entry group
  std::uint8_t AllowManualEntry = 0;  // check: allow user-entered play results
  std::uint8_t ManualEntryDefaultStartGames = 0;  // check: start games with manual entry on
  FixedString<2> ManualPlayEntryTime;  // default play time for manual entry (String*2
  std::uint8_t OnlyHumanLineupChangesWhenUsingME = 0;  // check
  std::uint8_t ManualEntryPlayByPlay = 0;  // list "Play Result", "Full Play-By-Play"
  std::uint8_t AllowManualEntryComputerPlayerSelection = 0;  // check
  RawBytes<4> Byte1959;  // reserved
  std::uint8_t InjuryExemptionMarker = 0;  // marker 123
  std::uint8_t AllowPlayerInjuryExemptions = 0;  // check
  std::uint8_t GoalieLimitMarker = 0;  // marker 123: when absent GoalieLimit = 2
  std::uint8_t PositionPatchMarker = 0;  // 188 after the one-time position corrections of subsystem 4 have run
  std::uint8_t ClockChangeMarker = 0;  // marker 111
  std::uint8_t DefaultClockChange1 = 0;  // manual entry: default change of the "+" clock button, editor list position + 1
  std::uint8_t DefaultClockChange2 = 0;  // manual entry: default change of the "-" clock button, same coding
  std::uint8_t RivalsMarker = 0;  // marker 123
  std::uint8_t AllowRivals = 0;  // check: allow team rivalry selection
  std::uint8_t ReplacementLevelMarker = 0;  // marker 123
  VbArray<std::uint8_t, 0, 10> ReplacementLevel;  // exemption from game usage penalties: element 0 offence rating below, 1

  static const RecordLayout<LeagueRules>& Layout();
};

// The marker groups of the rules record that need nothing but the record, in the
// runs the loader applies them. Groups whose defaults depend on the season year of
// team 1 are applied by the loader itself between the runs.
enum class RulesGroupRun {
  Rosters,         // roster, replacement, rivals, injury exemption, clock, manual entry, limits, site
  ScheduleFile,
  Display,         // durability, career statistics, faceoff auto-lines, encyclopedia, photo proportions
  LeagueOptions,   // recaps, user name, logo, salary display, general manager
  DraftAndPauses,  // draft eligibility, key-play pauses
  Standings,
  Overtime,        // fight frequency, 4-on-4 (the 3-on-3 group follows in the loader)
  Scoreboard,      // score ticker, standings scroll
  Names,           // conference names, injury limit
  CollegeUsage,
  ProUsage,
  PlayOptions,     // offensive-zone calls, all-time record (fight instigator follows in the loader)
  KindAndDisplay,  // highlight, neutral ice, three fight majors, alternate reality, league kind
  Stoppages,       // game films, timeouts, auto-lines
  Era,
  PlayRules,       // the base group of the rules of play
  Suspension,
};
std::span<const MarkerGroup<LeagueRules>> RulesMarkerGroups(RulesGroupRun run);

// Outcome of loading a league's files; the window shows the message on failure.
struct LeagueLoadResult {
  bool ok = true;
  std::string message;
};

// Reads "RKRULES" of the open league into Rules, fills missing groups and mends
// out-of-range options, and sets ScheduleFileName, PlayerHeightToWidth, ExportText
// and the photo folder. May load all teams when a group needs team 1's season year.
// When the league folder cannot be read the rules fall back to the defaults, the
// league folder is kept (so later saves never go to another folder) and the
// failure is reported.
LeagueLoadResult LoadRules(const HostPaths& files, SetupState& setup, LeagueData& league);
// Writes Rules as the one record of "RKRULES"; a failure reaches the caller.
void SaveRules(const HostPaths& files, const LeagueData& league);
// Warns once per edition and league before a roster change: stamps the rules with
// the edition year, saves them and asks through askYesNo(text, title). Returns the
// answer (6 Yes, 7 No); 6 without asking when the stamp is already current.
int WarnLeagueFileChange(const HostPaths& files, const SetupState& setup, LeagueData& league,
                         const std::function<int(std::string_view text, std::string_view title)>& askYesNo);

}  // namespace kvx
