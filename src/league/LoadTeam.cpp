#include "league/LoadTeam.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/GameRatings.h"
#include "league/PlayerRepairs.h"
#include "league/SideColumn.h"
#include "league/TimeZone.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/records/ZeroTable.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr int kPlayerNumberLimit = 30000;

int SeasonMonthOf(int calendarMonth) { return calendarMonth >= 9 ? calendarMonth - 8 : calendarMonth + 4; }
int SeasonKey(int calendarMonth, int day) { return 100 * SeasonMonthOf(calendarMonth) + day; }
int DaysInMonth(int calendarMonth) {
  if (calendarMonth == 2) return 28;
  if (calendarMonth == 4 || calendarMonth == 6 || calendarMonth == 9 || calendarMonth == 11) return 30;
  return 31;
}

// The day after a game on (calendar month, day), as season month and day.
void SetDayAfter(GameSides& sides, int calendarMonth, int day) {
  sides.SeasonMonth = SeasonMonthOf(calendarMonth);
  sides.SeasonDay = day + 1;
  if (sides.SeasonDay > DaysInMonth(calendarMonth)) {
    sides.SeasonDay = 1;
    sides.SeasonMonth += 1;
    if (sides.SeasonMonth == 13) sides.SeasonMonth = 1;
  }
}

bool IsTeamGame(const GameRecord& game, int teamNo) { return game.Team(1) == teamNo || game.Team(2) == teamNo; }

// Season length and, when no game runs, the team's date.
void SetSeasonLengthAndDate(LeagueData& league, GameSides& sides) {
  const int teamNo = sides.TeamNo;
  const int side = sides.Side;
  const int games = std::min(league.GameCount, static_cast<int>(league.Schedule.size()) - 1);
  int count = 0;
  bool openGames = false;
  for (int n = 1; n <= games; ++n) {
    const GameRecord& game = league.Schedule[static_cast<std::size_t>(n)];
    if (!IsTeamGame(game, teamNo)) continue;
    ++count;
    const std::string_view status = game.Status.View();
    if (status == "U" || status == "N") openGames = true;
  }
  sides.ScheduledGames(side) = count;
  const int seasonYear = league.Teams(teamNo).SeasonYear;
  if (count < 10 && seasonYear > 1900) sides.ScheduledGames(side) = EraFor(league, seasonYear).g;

  if (sides.GameInProgress == "Y") return;
  sides.SeasonMonth = 2;
  sides.SeasonDay = 1;
  const bool college = league.Rules.CollegeLeague == 1;
  if (college) {
    sides.SeasonMonth = 8;
    sides.ScheduledGames(side) = 0;
  }
  if (sides.ScheduledGames(side) != 0) {
    // The earliest open game, or the day after the latest played one.
    int bestKey = 0;
    const GameRecord* best = nullptr;
    for (int n = 1; n <= games; ++n) {
      const GameRecord& game = league.Schedule[static_cast<std::size_t>(n)];
      if (!IsTeamGame(game, teamNo)) continue;
      const std::string_view status = game.Status.View();
      const int key = SeasonKey(game.Month, game.Day);
      if (openGames && (status == "U" || status == "N") && (best == nullptr || key < bestKey)) {
        best = &game;
        bestKey = key;
      }
      if (!openGames && status == "P" && (best == nullptr || key > bestKey)) {
        best = &game;
        bestKey = key;
      }
    }
    if (best != nullptr && openGames) {
      sides.SeasonMonth = SeasonMonthOf(best->Month);
      sides.SeasonDay = best->Day;
    } else if (best != nullptr) {
      SetDayAfter(sides, best->Month, best->Day);
    }
  } else if (college) {
    sides.SeasonMonth = 8;
    sides.SeasonDay = 1;
    const PlayoffRecord& playoffs = league.Playoffs;
    for (int series = 15; series >= 0; --series) {
      if (playoffs.SeriesHomeTeam(series) != teamNo && playoffs.SeriesRoadTeam(series) != teamNo) continue;
      if (series > 0) SetDayAfter(sides, playoffs.LastGameMonth(series), playoffs.LastGameDay(series));
      break;
    }
  }
}

using UnitCodes = PerPlayer<std::uint8_t>;

// Every unit place of the side's roster slots. Each of the 60 tables is
// masked as a whole, which the compiler does sixteen codes at a time, rather
// than cleared a code at a time.
void ClearSideUnits(GameSides& sides) {
  // The mask: nought at the side's slots 1..50 (a side's slots lie Count1
  // apart, the side index varying fastest), all ones elsewhere.
  std::array<std::uint8_t, UnitCodes::Count> keep;
  keep.fill(0xFF);
  const int side = std::clamp(sides.Side, 0, 2);
  for (int slot = 1; slot <= kRosterSlots; ++slot) keep[UnitCodes::Index(side, slot)] = 0;
  const auto clear = [&keep](UnitCodes& table) {
    for (std::size_t i = 0; i < UnitCodes::Count; ++i) table.items[i] &= keep[i];
  };
  for (int u = 1; u <= 30; ++u) {
    clear(sides.ForwardUnitsStore(u));
    clear(sides.DefenseUnitsStore(u));
  }
}

void RepairTeamOnRead(LeagueData& league, GameSides& sides) {
  TeamRecord& team = league.Teams(sides.TeamNo);
  const std::string abbrev = team.Abbrev.Raw();
  if (abbrev.find_first_of("/\\*!@?#=") != std::string::npos) team.Abbrev = Trim(Left(team.City.Text(), 3));
  ApplyMarkerGroups(team, TeamMarkerGroupsOnRead());
  const int decisions = team.Wins + team.Losses + team.Ties + team.OverTimeLosses;
  if (team.Fights(2) > 200 && team.Fights(2) / (decisions + 1.0) > 3) team.Fights(2) = 0;
  if (team.TimeZoneMarker != kTimeZoneMarkerValue) {
    team.TimeZoneMarker = kTimeZoneMarkerValue;
    GetTeamTimeZone(league, sides.TeamNo);
  }
  if (team.StrengthGoals5on5(2) > 3000) ClearStrengthGoals(team);
  // The current game starts from zero.
  team.StrengthGoals5on5(3) = 0;
  for (auto* goals : {&team.StrengthGoals5on4, &team.StrengthGoals5on3, &team.StrengthGoals4on4,
                      &team.StrengthGoals4on3, &team.StrengthGoals3on3, &team.StrengthGoals3on4,
                      &team.StrengthGoals3on5, &team.StrengthGoals4on5, &team.StrengthGoalsEmptyNet,
                      &team.StrengthGoalsPenaltyShot, &team.Byte1126, &team.Byte1128}) {
    (*goals)(3) = 0;
  }
  team.Nickname = Trim(team.Nickname.Text());
  if (team.Nickname.Text().empty()) team.Nickname = team.City.Text();
  if (team.RoadForeColor == team.RoadBackColor) {
    team.RoadForeColor = team.HomeForeColor;
    team.RoadBackColor = team.HomeBackColor;
  }
}

// The game-plan markers whose defaults need the team or the era table.
void RepairGamePlanOnRead(LeagueData& league, GameSides& sides) {
  GamePlan& plan = league.GamePlans(sides.TeamNo);
  const TeamRecord& team = league.Teams(sides.TeamNo);
  if (plan.Marker31491 != kMarker31491Value) {
    plan.Marker31491 = kMarker31491Value;
    plan.AlternateNickname = Trim(team.Nickname.Text());
  }
  if (plan.RealStatsMarker != kRealStatsMarkerValue) {
    plan.RealStatsMarker = kRealStatsMarkerValue;
    const EraRecord era = EraFor(league, team.SeasonYear);
    plan.ShotsPerGame = DefaultRealShotsPerGame(era.GoalsPerGame, era.SavePct);
    plan.ShotsAgainstPerGame = plan.ShotsPerGame;
    plan.RealGoalsFor = 0;
    plan.RealGoalsAgainst = 0;
  }
  if (plan.Marker31118 != kMarker31118Value) {
    plan.Marker31118 = kMarker31118Value;
    plan.OvertimeUnitShape = team.SeasonYear < 2015 ? 2 : 1;
  }
  ApplyGamePlanMarkersOnRead(plan);
}

void ClearDepth(PlayerRecord& p) {
  p.CDepth = p.DDepth = p.LWDepth = p.RWDepth = 0;
  p.PPCDepth = p.PPDDepth = p.PPLWDepth = p.PPRWDepth = 0;
  p.PKCDepth = p.PKRWDepth = p.PKLWDepth = 0;
  p.GDepth = p.XADepth = p.ShootoutOrder = 0;
}

// Rebuilds units from UnitsToBuild on and the special-team charts (and, from
// unit 1, the even-strength charts too).
void RebuildUnits(LeagueData& league, GameSides& sides, TeamLoadServices& services, bool goalies) {
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(sides.Side, slot);
    for (int u = std::max(sides.UnitsToBuild, 1); u <= 30; ++u) {
      sides.ForwardUnits(u, sides.Side, slot) = 0;
      sides.DefenseUnits(u, sides.Side, slot) = 0;
    }
    if (sides.UnitsToBuild == 1) p.CDepth = p.DDepth = p.LWDepth = p.RWDepth = 0;
    p.PPCDepth = p.PPDDepth = p.PPLWDepth = p.PPRWDepth = 0;
    p.PKCDepth = p.PKRWDepth = p.PKLWDepth = 0;
  }
  if (sides.UnitsToBuild == 1) {
    services.AutofillEvenStrengthDepth(league, sides);
    services.AutofillDefenseDepth(league, sides);
  }
  services.AutofillForwardLines(league, sides);
  services.AutofillDefensePairs(league, sides);
  services.AutofillPowerPlayDepth(league, sides);
  services.AutofillPenaltyKillDepth(league, sides);
  if (goalies) services.AutofillGoalieDepth(league, sides);
}

// The roster's player records, read in a few runs of nearby record numbers
// instead of one read per player. Records between two roster numbers less
// than kRunGap apart are read along and not used.
class RosterImages {
 public:
  RosterImages(const RecordFile& file, const TeamRecord& team) : length_(static_cast<std::size_t>(file.RecordLength())) {
    std::array<int, kRosterSlots> numbers{};
    std::size_t count = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const int n = team.Roster(slot);
      if (n > 0 && n <= kPlayerNumberLimit) numbers[count++] = n;
    }
    std::sort(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(count));
    std::size_t records = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const int n = numbers[k];
      if (!runs_.empty() && n < runs_.back().first + runs_.back().count + kRunGap) {
        const int extra = std::max(0, n - (runs_.back().first + runs_.back().count - 1));
        runs_.back().count += extra;
        records += static_cast<std::size_t>(extra);
      } else {
        runs_.push_back({n, 1, records});
        records += 1;
      }
    }
    // Every byte is read or zeroed by ReadRecords, so the buffer needs no clearing.
    // The first run, most often the only one, is placed half a page from its
    // bytes' place in the file (see HalfPageAllocator), wherever the heap has
    // room: read in one quick copy rather than through a second one.
    if (!runs_.empty()) lead_ = static_cast<std::size_t>(runs_.front().first - 1) * length_ % kPage;
    block_.reset(HalfPageAllocator<std::uint8_t>().allocate(lead_ + records * length_));
    for (const Run& run : runs_) {
      file.ReadRecords(run.first, std::span<std::uint8_t>(Images() + run.start * length_,
                                                          static_cast<std::size_t>(run.count) * length_));
    }
  }
  // The image of record n, or an empty span when n was not on the roster read.
  std::span<const std::uint8_t> Image(int n) const {
    for (const Run& run : runs_) {
      if (n >= run.first && n < run.first + run.count) {
        return {Images() + (run.start + static_cast<std::size_t>(n - run.first)) * length_, length_};
      }
    }
    return {};
  }

 private:
  static constexpr int kRunGap = 8;
  static constexpr std::size_t kPage = HalfPageAllocator<std::uint8_t>::kPage;
  struct Run {
    int first;
    int count;
    std::size_t start;  // in records from the start of the images
  };
  struct BlockDeleter {
    void operator()(std::uint8_t* block) const { HalfPageAllocator<std::uint8_t>().deallocate(block, 0); }
  };
  std::uint8_t* Images() const { return block_.get() + lead_; }
  std::size_t length_;
  std::vector<Run> runs_;
  std::size_t lead_ = 0;  // bytes of the block before the first image
  std::unique_ptr<std::uint8_t[], BlockDeleter> block_;
};

}  // namespace

void LoadTeam(const HostPaths& files, LeagueData& league, GameSides& sides, RandomState& random,
              const HistoricalTables& tables, TeamLoadServices& services) {
  const int teamNo = sides.TeamNo;
  const int side = sides.Side;
  if (teamNo < 1 || teamNo > kMaxTeams || side < 1 || side > 2) return;
  const bool inGame = sides.GameInProgress == "Y";
  // Every load names the side's team: the game looks the team up through it.
  sides.SideTeam(side) = teamNo;
  sides.DressedCount(side) = 0;
  // The side's roster is written anew: its active count looks afresh.
  sides.WatchRoster(side);

  // The calendar month of the team's last unplayed game.
  if (!inGame) {
    sides.CalendarMonth = 0;
    int lastKey = -1;
    for (int n = 1; n <= league.GameCount && n < static_cast<int>(league.Schedule.size()); ++n) {
      const GameRecord& game = league.Schedule[static_cast<std::size_t>(n)];
      if (!IsTeamGame(game, teamNo) || game.Status.View() != "U") continue;
      const int key = SeasonKey(game.Month, game.Day);
      if (key >= lastKey) {
        lastKey = key;
        sides.CalendarMonth = game.Month;
      }
    }
  }

  services.SetGameRosterLimits(league, sides);
  SetSeasonLengthAndDate(league, sides);
  ClearSideUnits(sides);

  // The league's files are opened once and kept open from one load to the next
  // (every game loads two teams from the same four files); each load takes a kept
  // file only while its path still names that file, which one look at the folder
  // per load settles for all four while the folder is unchanged. A file found
  // where the league folder's path, as spelled, puts it is the file the host
  // mapping would find, so the folder is looked for on the host only when a file
  // is not there.
  KeptRecordFiles& kept = files.KeptFiles();
  const std::optional<std::string>& spelledFolder = files.AsSpelled(league.LeagueFolder);
  const bool spelled = spelledFolder.has_value();
  if (spelled) kept.LookAtFolder(*spelledFolder);
  std::optional<std::filesystem::path> folder;
  std::optional<RecordFile> made;  // a file created by this load
  const auto leagueFile = [&](std::string_view name, int recordLength) -> RecordFile& {
    if (spelled) {
      if (RecordFile* file = kept.ExistingInFolder(name, recordLength)) return *file;
    }
    if (!folder) folder = files.ToHost(league.LeagueFolder);
    // League folders copied from elsewhere spell the names in other cases.
    std::filesystem::path host = ResolveCaseInsensitive(*folder, name);
    if (RecordFile* file = kept.Existing(host.native(), recordLength)) return *file;
    return made.emplace(host, recordLength);
  };

  // Team sounds, team record and game plan.
  {
    RecordFile& sounds = leagueFile("RKTeamSounds", kTeamSoundsLength);
    sounds.Get(teamNo, league.TeamSoundSets(teamNo));
  }
  if (league.TeamSoundSets(teamNo).SoundsMarker != kSoundsMarkerValue) {
    league.TeamSoundSets(teamNo).SoundsMarker = kSoundsMarkerValue;
    services.SetTeamDefaultArenaSounds(league, sides);
  }
  {
    RecordFile& teamsFile = leagueFile("RKTEAMS", kTeamRecordLength);
    teamsFile.Get(teamNo, league.Teams(teamNo));
  }
  RepairTeamOnRead(league, sides);
  {
    RecordFile& plans = leagueFile("RKgameplan", kGamePlanRecordLength);
    plans.Get(teamNo, league.GamePlans(teamNo));
  }
  TeamRecord& team = league.Teams(teamNo);
  GamePlan& plan = league.GamePlans(teamNo);
  RepairGamePlanOnRead(league, sides);

  ApplyMarkerGroups(team, TeamMarkerGroupsAfterGamePlan());
  if (team.RealWins > 120 || team.RealLosses > 120 || team.RealTies > 120 || team.RealOverTimeLosses > 120) {
    ClearRealRecord(team);
  }
  ApplyGamePlanStrategyMarkers(plan);
  ApplyMarkerGroups(team, TeamMarkerGroupsBeforeRoster());
  team.LogoFile = Trim(team.LogoFile.Text());
  const std::string logoType = UCase(Right(Trim(team.LogoFile.Text()), 3));
  if (logoType != "BMP" && logoType != "JPG") team.LogoFile = Trim(team.City.Text()) + ".jpg";

  // The roster.
  {
    RecordFile& playersFile = leagueFile("RKPLAYER", kPlayerRecordLength);
    const RosterImages roster(playersFile, team);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      sides.SidePlayers(side, slot).Team = 0;
      if (team.Roster(slot) > 0) {
        // An entry beyond the limit reads nothing and is emptied by the repair.
        if (team.Roster(slot) <= kPlayerNumberLimit) {
          const std::span<const std::uint8_t> image = roster.Image(team.Roster(slot));
          if (image.empty()) {
            playersFile.Get(team.Roster(slot), sides.SidePlayers(side, slot));
          } else {
            PlayerRecord::Layout().Read(image, sides.SidePlayers(side, slot));
          }
        } else {
          sides.SidePlayers(side, slot) = PlayerRecord{};
        }
        RepairPlayerOnRead(league, sides, random, tables, slot);
      } else {
        // A slot off the roster keeps its record with its saved lines and two
        // depth places emptied; a slot read has them read with the rest of its
        // record.
        PlayerRecord& p = sides.SidePlayers(side, slot);
        ZeroTable(p.SavedForwardUnits);
        ZeroTable(p.SavedDefenseUnits);
        p.XADepth = 0;
        p.ShootoutOrder = 0;
      }
      services.UpdatePlayerAvailabilityForDate(league, sides, slot);
      RepairPlayerAfterAvailability(sides, slot);
    }
  }
  SetActiveDefencemen(league, sides);
  RepairPullAndRealLifeTeam(league, sides);
  if (league.Rules.Injury == 2 && inGame) DrawRealLifeAbsences(league, sides, random);
  LimitAvailabilityDays(sides);
  ApplyKnownAbsencesAndRatingLimits(league, sides, tables);
  MoveThreeManUnits(sides);

  // The side's line units from the players' records: who takes his places is
  // found first, then each unit's two tables are taken once for all of them.
  std::uint64_t placed = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team == teamNo && !(inGame && sides.Unavailable(side, slot) != 0))
      placed |= std::uint64_t{1} << slot;
  }
  if (placed != 0) {
    const auto players = ColumnOf(std::as_const(sides.SidePlayers), side);
    // Each store is taken (and marked) once; each player's places are then
    // copied from his record's unit lists, which lie side by side. A store keeps
    // its units' tables one after the other (in one vector), so a player's place
    // in unit u lies u - 1 tables on from his place in unit 1: a fixed step.
    UnitCodes* const forward = &sides.ForwardUnitsStore(1);
    UnitCodes* const defence = &sides.DefenseUnitsStore(1);
    for (std::uint64_t bits = placed; bits != 0; bits &= bits - 1) {
      const int slot = std::countr_zero(bits);
      const PlayerRecord& p = players[slot];
      const std::size_t at = UnitCodes::Index(side, slot);
      const std::uint8_t* forwardPlaces = p.ForwardUnits.items.data();  // units 1..30
      const std::uint8_t* defencePlaces = p.DefenseUnits.items.data();
#pragma GCC unroll 21
      for (std::size_t k = 0; k < 21; ++k) {
        forward[k].items[at] = forwardPlaces[k] > 3 ? 0 : forwardPlaces[k];
        defence[k].items[at] = defencePlaces[k];
      }
      forward[21].items[at] = p.ForwardUnits3Man(1);
      forward[22].items[at] = p.ForwardUnits3Man(2);
      defence[21].items[at] = p.DefenseUnits3Man(1);
      defence[22].items[at] = p.DefenseUnits3Man(2);
    }
  }

  if (team.LowUsageMarker != kLowUsageMarkerValue && team.TeamType.View() != "D" && team.SeasonYear > 1999) {
    team.LowUsageMarker = kLowUsageMarkerValue;
    if (AssignLowUsageSlots(sides)) {
      sides.AllowInactive = 1;
      services.AutofillAllLines(league, sides);
    }
  }

  // Slots beyond the roster keep an earlier team's player: no place for him here.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team == teamNo) continue;
    sides.Unavailable(side, slot) = 1;
    p.CDepth = p.DDepth = p.XADepth = p.GDepth = p.LWDepth = p.RWDepth = 0;
    p.ShootoutOrder = p.PKCDepth = p.PKRWDepth = p.PKLWDepth = 0;
  }

  ComputePlayerGameRatings(league, sides, random);
  ComputeShiftAndStamina(league, sides);
  DoubleFourthLine(league, sides);

  ApplyPlayerMarker(sides, &PlayerRecord::InjuryTypeFixMark);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.OptionsMark != kOptionsMarkValue) {
      p.OptionsMark = kOptionsMarkValue;
      SetDefaultPlayerOptions(sides, slot);
    }
  }

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team == teamNo && p.Year > 2020 && p.Sports == 0) SetSportsmanshipRating(tables, league, sides, slot);
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team == teamNo && p.LeagueKind.View() != "C" && p.Year < 2014 && p.SportsFixMark != kSportsFixMarkValue) {
      p.SportsFixMark = kSportsFixMarkValue;
      SetSportsmanshipRating(tables, league, sides, slot);
    }
  }

  if (team.Wins > 100 || team.Losses > 100 || team.Ties > 100 || team.OverTimeLosses > 100) {
    team.Wins = team.Losses = team.Ties = team.OverTimeLosses = 0;
  }
  if (team.Wins == 0 && team.Losses == 0 && team.Ties == 0 && team.OverTimeLosses == 0) {
    team.StatsFor(2).Goals = 0;
    team.StatsAgainst(2).Goals = 0;
  }
  team.Arena = Trim(team.Arena.Text());
  if (team.Arena.Text().size() <= 1) team.Arena = "";

  RepairTendenciesAndNames(sides);
  ComputeDurability(league, sides);
  if (team.ThirdColor > 99999999) team.ThirdColor = 0;
  services.CountActivePlayersForGame(league, sides, random);

  ApplyGamePlanGoalieHookMarker(plan);
  if (plan.DefaultCoachMarker != kDefaultCoachMarkerValue) {
    // A computer-built team gets its coaching defaults, depth charts and lines.
    plan.DefaultCoachMarker = kDefaultCoachMarkerValue;
    services.SetDefaultCoachStrategy(league, sides);
    for (int slot = 1; slot <= kRosterSlots; ++slot) ClearDepth(sides.SidePlayers(side, slot));
    ClearSideUnits(sides);
    services.AutofillEvenStrengthDepth(league, sides);
    services.AutofillDefenseDepth(league, sides);
    services.AutofillPowerPlayDepth(league, sides);
    services.AutofillPenaltyKillDepth(league, sides);
    services.AutofillGoalieDepth(league, sides);
    sides.AllowInactive = 1;
    services.AutofillAllLines(league, sides);
  }

  SetEnforcers(league, sides);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    StatLine& real = sides.SidePlayers(side, slot).Stats(1);
    // Less than a minute a game is a damaged time-on-ice figure.
    if (real.TOI > 0 && real.GP > real.TOI / 60.0) real.TOI = 0;
  }

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    sides.SidePlayers(side, slot).Salary = CLng(ComputePlayerSalary(league, sides, slot));
  }

  ApplyGamePlanLineStrategyMarker(plan);
  for (int slot = 1; slot <= kRosterSlots; ++slot) ApplyPlayerDataFixes(tables, team, sides.SidePlayers(side, slot));
  CorrectHittingOfListedSeasons(sides);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    sides.RosterNotes(side, slot) = TrimView(sides.SidePlayers(side, slot).ShortName.View());
  }

  if (team.Byte1192 != kByte1192MarkerValue) {
    sides.SideTeam(side) = teamNo;
    team.Byte1192 = kByte1192MarkerValue;
    services.DefaultLineStrategy(league, sides);
  }
  if (inGame) BuildShortPlayerNames(sides);
  SetFaceoffTaker(league, sides);

  if (team.SeasonYear == 2023 && plan.Fix2023Marker != kFix2023MarkerValue) {
    plan.Fix2023Marker = kFix2023MarkerValue;
    sides.UnitsToBuild = Trim(team.City.Text()) == "Carolina" ? 1 : 7;
    RebuildUnits(league, sides, services, false);
  }
  if (plan.RosterChanged == 1) {
    sides.UnitsToBuild = 1;
    RebuildUnits(league, sides, services, true);
    plan.RosterChanged = 0;
    RecordFile& plans = leagueFile("RKgameplan", kGamePlanRecordLength);
    plans.Put(teamNo, plan);
  }

  ComputeSalaryAgeValue(sides);
  // The repairs and fixes after the load's own count may have changed the roster.
  sides.WatchRoster(side);
}

// ---- PLACEHOLDER services: the least the team load relies on ----

// PLACEHOLDER: the dressed-skater and goalie limits from the league rules.
void PlaceholderTeamLoadServices::SetGameRosterLimits(LeagueData& league, GameSides& sides) {
  const int side = sides.Side;
  const int skaters = league.Rules.SkaterLimit;
  int limit = 99;
  if (skaters >= 10 && skaters <= 13) limit = skaters + 1;
  else if (skaters == 14) limit = side == 1 ? 15 : 16;
  else if (skaters >= 15 && skaters <= 26) limit = skaters;
  sides.DressLimit(side) = limit;
  sides.ActiveCount2(side) = league.Rules.GoalieLimit == 0 ? 99 : league.Rules.GoalieLimit;
  if (sides.GameInProgress == "Y" && sides.CurrentGameKind == "E" && league.Rules.ExhibitionRosterLimits == 0) {
    sides.DressLimit(side) = 99;
    sides.ActiveCount2(side) = 99;
  }
}
// PLACEHOLDER: the program-wide sound list is not part of the league; nothing is copied.
void PlaceholderTeamLoadServices::SetTeamDefaultArenaSounds(LeagueData&, GameSides&) {}
// PLACEHOLDER: every player is available.
void PlaceholderTeamLoadServices::UpdatePlayerAvailabilityForDate(LeagueData&, GameSides& sides, int slot) {
  if (slot < 1 || slot > kRosterSlots) return;
  sides.Unavailable(sides.Side, slot) = 0;
  sides.AvailableToday(sides.Side, slot) = 1;
  sides.WatchRoster(sides.Side);
  sides.Found = 0;
}
// PLACEHOLDER: only marks the day's dressed list as applied during a game.
void PlaceholderTeamLoadServices::CountActivePlayersForGame(LeagueData&, GameSides& sides, RandomState&) {
  if (sides.GameInProgress == "Y") sides.DressedCount(sides.Side) = 1;
}
// PLACEHOLDER: the coaching defaults, autofills and line strategies leave the
// plan, charts and units as they are.
void PlaceholderTeamLoadServices::SetDefaultCoachStrategy(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillEvenStrengthDepth(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillDefenseDepth(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillPowerPlayDepth(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillPenaltyKillDepth(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillGoalieDepth(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillAllLines(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillForwardLines(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::AutofillDefensePairs(LeagueData&, GameSides&) {}
void PlaceholderTeamLoadServices::DefaultLineStrategy(LeagueData&, GameSides&) {}

}  // namespace kvx
