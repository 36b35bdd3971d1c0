#pragma once
// The shared state of the league data store. The old program kept these as
// process-wide variables; here they are members of a few structs owned by the
// application object (App) and passed by reference, so that two sessions can run
// side by side in one process. Member names are the names the game uses.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#ifdef KVX_CHECK_WATCHES
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#endif
#include <vector>

#include "league/AddressBookRecord.h"
#include "league/EraRecord.h"
#include "league/GamePlan.h"
#include "league/GameRecord.h"
#include "league/LeagueRules.h"
#include "league/PlayerRecord.h"
#include "league/PlayoffRecord.h"
#include "league/Random.h"
#include "league/RecordBookEntry.h"
#include "league/SavedFormation.h"
#include "league/SetupRecord.h"
#include "league/TeamRecord.h"
#include "platform/files/HostPaths.h"
#include "platform/records/FixedTypes.h"

namespace kvx {

constexpr int kMaxTeams = 288;
constexpr int kRosterSlots = 50;

// The league that is open: its folder and the records read from it.
struct LeagueData {
  // Out of line, as NewLeagueData: destroying the league's tables is a large routine.
  ~LeagueData();
  // Folder of the open league in its stored (Windows) form, ending in "\".
  std::string LeagueFolder;

  // ---- teams, game plans, sounds, players ----
  VbTable<TeamRecord, 1, kMaxTeams> Teams;
  VbTable<GamePlan, 1, kMaxTeams> GamePlans;
  VbTable<TeamSounds, 1, kMaxTeams> TeamSoundSets;
  // Players(n) for n = 1..PlayerCount; element 0 is unused.
  std::vector<PlayerRecord> Players;
  int PlayerCount = 0;
  int TeamsInUse = 0;
  int OldTeamFormat = 0;
  VbArray<int, 0, kMaxTeams> RivalRatio;
  VbArray<int, 1, kMaxTeams> TeamDivision;
  VbArray<int, 0, 25> DivisionUsed;
  int EraTeamCount = 0;
  // League-wide flags set by the dashboard rebuild and read by the team load.
  int ToughnessTotal = 0;
  int RatingsSnapshotMode = 0;

  // ---- rules ----
  LeagueRules Rules;
  // Set by LoadRules: the photo proportions as height / width and the league
  // folder's own name. (The schedule file's name comes from ScheduleFileName(league).)
  double PlayerHeightToWidth = 1.5;
  std::string ExportText;

  // ---- schedule, results, playoffs, era table ----
  std::vector<GameRecord> Schedule;  // Schedule(n), n = 1..GameCount; element 0 unused
  std::vector<GameRecord> Results;   // Results(n), n = 1..ResultCount; element 0 unused
  int GameCount = 0;
  int ResultCount = 0;
  PlayoffRecord Playoffs;
  VbTable<EraRecord, 1900, 2050> EraTable;
  int ScheduleYear = 0;  // the season year stamped on every game
  // Folder of the record book in use (the league's or the all-time book), Windows form.
  std::string RecordsFolder;
  // RecordBook(scope, category): scope 2 seasons, 3 single games; categories 1..400.
  VbTable<VbArray<RecordBookEntry, 2, 3>, 1, kRecordBookCategories> RecordBookStore;
  RecordBookEntry& RecordBook(int scope, int category) { return RecordBookStore(category)(scope); }
  const RecordBookEntry& RecordBook(int scope, int category) const { return RecordBookStore(category)(scope); }
  VbArray<std::string, 1, kRecordBookCategories> RecordNames;
  AddressBook LeagueAddressBook;
  DraftState CurrentDraft;
  DraftLogText DraftLog;
  DraftRegister DraftPicks;
  // Saved rink formations of the program folder: SavedDisplays(n), n = 1..SavedDisplayCount.
  std::vector<SavedFormation> SavedDisplays;
  int SavedDisplayCount = 0;
};

// The two sides of the game being prepared or played: the teams loaded for it.
// Per-side arrays run 0..2 and per-player arrays (side, slot) run 0..2 x 0..50:
// side 1 visitors, side 2 home, slots 1..50; element 0 is never a player, so a
// routine that meets an empty slot (0) or no side (0) writes inside the array.
template <class T>
using PerSide = VbArray<T, 0, 2>;
template <class T>
using PerPlayer = VbArray2<T, 0, 2, 0, kRosterSlots>;
// A per-player table with a leading kind or scope index (kind, side, slot).
template <class T, int KindLo, int KindHi>
struct PerKindPlayer {
  VbArray<PerPlayer<T>, KindLo, KindHi> kinds;
  T& operator()(int kind, int side, int slot) { return kinds(kind)(side, slot); }
  const T& operator()(int kind, int side, int slot) const { return kinds(kind)(side, slot); }
  void Fill(const T& value) {
    for (auto& k : kinds) k.Fill(value);
  }
};

// Whether kept results are recomputed at their use and checked (the checking build).
#ifdef KVX_CHECK_WATCHES
inline constexpr bool kChecksWatches = true;
#else
inline constexpr bool kChecksWatches = false;
#endif

// A table that notes every access that could change it (a writable element or
// the whole table handed out, a copy or a fill), so that what is worked out from
// it can be kept until the table may have changed. Reading through a const view
// notes nothing. A writable reference counts when it is handed out: write
// through it at once, never keep it for later. `Table` is any of the fixed
// tables (one index or side and slot).
template <class Table>
class Watched {
 public:
  Watched() = default;
  Watched(const Watched& other) : table_(other.table_) {}
  Watched& operator=(const Watched& other) {
    table_ = other.table_;
    touched_ = true;
    return *this;
  }

  template <class... I>
  auto& operator()(I... i) {
    touched_ = true;
    return table_(i...);
  }
  template <class... I>
  const auto& operator()(I... i) const {
    return table_(i...);
  }
  using Element = std::remove_cvref_t<decltype(*std::declval<const Table&>().begin())>;
  void Fill(const Element& value) {
    touched_ = true;
    table_.Fill(value);
  }
  auto begin() {
    touched_ = true;
    return table_.begin();
  }
  auto end() {
    touched_ = true;
    return table_.end();
  }
  auto begin() const { return table_.begin(); }
  auto end() const { return table_.end(); }
  // The whole table, for reading.
  const Table& View() const { return table_; }

  // True when the table may have changed since the last call (always at first).
  bool TakeTouched() {
#ifdef KVX_CHECK_WATCHES
    const auto& now = std::as_const(table_);
    if (!touched_ && !std::equal(now.begin(), now.end(), std::as_const(seen_).begin())) {
      std::fprintf(stderr, "watched table: changed without a mark\n");
      std::abort();
    }
    seen_ = table_;
#endif
    return std::exchange(touched_, false);
  }

 private:
  Table table_;
  bool touched_ = true;
#ifdef KVX_CHECK_WATCHES
  Table seen_;  // the table at the last take
#endif
};
template <class T, int Lo, int Hi>
using WatchedTable = Watched<VbTable<T, Lo, Hi>>;
template <class T>
using WatchedPerPlayer = Watched<PerPlayer<T>>;

// A per-player table that notes, per side, a bit for every slot handed out for
// writing (a copy or a writable column notes them all), so that what is worked
// out from it player by player is kept and worked out again only for the noted
// slots. A fill notes only the slots that may hold another value than the fill
// (those written since the last fill of the same value), so the frequent
// emptying of a table that is mostly empty notes little. Reading through a
// const view notes nothing. A writable reference counts when it is handed out:
// write through it at once, never keep it. One reader takes the notes
// (TakeNoted), so a table has one such reader.
template <class T>
class SlotWatched {
 public:
  using Table = PerPlayer<T>;
  static_assert(kRosterSlots < 64 && Table::Count1 == 3);
  static constexpr std::uint64_t kAllSlots = ~std::uint64_t{0};

  SlotWatched() = default;
  SlotWatched(const SlotWatched& other) : table_(other.table_), unlike_{kAllSlots, kAllSlots, kAllSlots} {}
  SlotWatched& operator=(const SlotWatched& other) {
    table_ = other.table_;
    noted_ = unlike_ = {kAllSlots, kAllSlots, kAllSlots};
    return *this;
  }

  T& operator()(int side, int slot) {
    T& element = table_(side, slot);  // checks the range first
    const std::uint64_t bit = std::uint64_t{1} << slot;
    noted_[static_cast<std::size_t>(side)] |= bit;
    unlike_[static_cast<std::size_t>(side)] |= bit;
    return element;
  }
  const T& operator()(int side, int slot) const { return table_(side, slot); }
  void Fill(const T& value) {
    // Nothing handed out for writing since a fill of the same value: every
    // element holds it already.
    if (value == filled_ && (unlike_[0] | unlike_[1] | unlike_[2]) == 0) return;
    for (std::size_t side = 0; side < 3; ++side) {
      noted_[side] |= value == filled_ ? unlike_[side] : kAllSlots;
      unlike_[side] = 0;
    }
    filled_ = value;
    table_.Fill(value);
  }
  // The whole table, for reading.
  const Table& View() const { return table_; }
  operator const Table&() const { return table_; }
  bool operator==(const SlotWatched& other) const { return table_.items == other.table_.items; }

  // The table handed out for writing the column of `side`: notes all its slots.
  Table& ForWritingSide(int side) {
    noted_.at(static_cast<std::size_t>(side)) = kAllSlots;
    unlike_[static_cast<std::size_t>(side)] = kAllSlots;
    return table_;
  }
  // The slots of `side` (0..2) noted since the last take, all at first.
  std::uint64_t TakeNoted(int side) { return std::exchange(noted_[static_cast<std::size_t>(side)], 0); }
  // Whether every element is surely `value`: the last fill wrote it (or the
  // table is new and `value` is T{}) and no element was handed out for
  // writing since. A caller may then pass over a search of the table.
  bool AllAre(const T& value) const {
    const bool all = filled_ == value && (unlike_[0] | unlike_[1] | unlike_[2]) == 0;
#ifdef KVX_CHECK_WATCHES
    if (all && !std::all_of(table_.items.begin(), table_.items.end(), [&](const T& e) { return e == value; })) {
      std::fprintf(stderr, "slot-watched table: changed without a note\n");
      std::abort();
    }
#endif
    return all;
  }
  // The same for the column of `side` (0..2) alone: a reader of one side may
  // pass over its look-ups while only the other side's elements were written.
  bool SideAllAre(int side, const T& value) const {
    const bool all = filled_ == value && unlike_[static_cast<std::size_t>(side)] == 0;
#ifdef KVX_CHECK_WATCHES
    for (int slot = 0; all && slot <= kRosterSlots; ++slot)
      if (!(table_(side, slot) == value)) {
        std::fprintf(stderr, "slot-watched table: a side changed without a note\n");
        std::abort();
      }
#endif
    return all;
  }

 private:
  Table table_;
  std::array<std::uint64_t, 3> noted_{kAllSlots, kAllSlots, kAllSlots};
  // Per side, the slots that may differ from `filled_` (every element is
  // `filled_` after a fill, and T{} at first).
  std::array<std::uint64_t, 3> unlike_{};
  T filled_{};
};

// A value-initialised league (as NewLeagueData()), made in the
// league library: building its tables is a large routine, which every file
// that made one compiled again.
std::unique_ptr<LeagueData> NewLeagueData();

struct GameSides {
  // Builds SidePlayers blank; every other member takes its own initial value. A
  // constructor of its own: even value-initialised, the sides are not zeroed
  // first, so every member needs an initial value.
  GameSides();
  int Side = 1;    // the side a routine works on (1 visitors, 2 home)
  int TeamNo = 0;  // the team a routine works on
  std::string GameInProgress = "N";  // "Y" while a game is being played
  PerSide<int> SideTeam;
  // The players of both sides, every record the blank record (blank texts, zero
  // figures) until a team load reads its players in. A state is built anew for
  // every game, and a table built as an array of records has each record's bytes
  // written before they are blank: zeroed whole and then stored field by field,
  // or copied from a blank record eight bytes at a time. In a union the table is
  // built by no initialiser of its own: the constructor stores the blank record's
  // 16-byte blocks, constants held in registers, record after record.
  union {
    PerPlayer<PlayerRecord> SidePlayers;
  };
  // In-game unit places (u = 1..30) by side and slot; copied to the players when no game runs.
  WatchedTable<PerPlayer<std::uint8_t>, 1, 30> ForwardUnitsStore;
  WatchedTable<PerPlayer<std::uint8_t>, 1, 30> DefenseUnitsStore;
  std::uint8_t& ForwardUnits(int u, int side, int slot) { return ForwardUnitsStore(u)(side, slot); }
  std::uint8_t& DefenseUnits(int u, int side, int slot) { return DefenseUnitsStore(u)(side, slot); }
  const std::uint8_t& ForwardUnits(int u, int side, int slot) const { return ForwardUnitsStore(u)(side, slot); }
  const std::uint8_t& DefenseUnits(int u, int side, int slot) const { return DefenseUnitsStore(u)(side, slot); }
  // Writes a code only when it differs, so that rewriting the same places leaves
  // what is kept from the tables in use.
  void SetForwardUnit(int u, int side, int slot, std::uint8_t code) {
    if (std::as_const(ForwardUnitsStore)(u)(side, slot) != code) ForwardUnitsStore(u)(side, slot) = code;
  }
  void SetDefenseUnit(int u, int side, int slot, std::uint8_t code) {
    if (std::as_const(DefenseUnitsStore)(u)(side, slot) != code) DefenseUnitsStore(u)(side, slot) = code;
  }
  PerPlayer<long> TimeOnIce;  // seconds on the ice in the current game
  SlotWatched<int> Unavailable;  // 1 = not available today
  SlotWatched<int> AvailableToday;  // 1 = may play on the date (availability window, inactive periods)

  // ---- derived at every team load, never saved ----
  // Scope 1 real life, 2 replay season.
  PerKindPlayer<double, 1, 2> RealRates;  // minutes on ice per game
  PerKindPlayer<double, 1, 2> EvenStrengthMinutes;
  PerKindPlayer<double, 1, 2> PowerPlayMinutes;
  PerKindPlayer<double, 1, 2> PenaltyKillMinutes;
  PerKindPlayer<double, 1, 2> ShotTotals;
  PerKindPlayer<double, 1, 2> AssistRates;  // assists per 60 minutes on ice
  PerKindPlayer<double, 1, 2> GoalRates;    // goals per 60 minutes on ice
  PerKindPlayer<double, 1, 2> ShotRates;    // shots on goal per 60 minutes on ice
  PerKindPlayer<double, 1, 2> HitWeight;
  PerKindPlayer<double, 1, 2> SportsmanshipRates;
  PerKindPlayer<double, 1, 2> FightRates;
  PerKindPlayer<double, 1, 2> InvolveWeight;
  PerPlayer<double> ShootingPct;
  PerPlayer<double> ShotQuality;
  PerPlayer<long> ExpectedShift;  // shift load after which energy falls below 80
  PerPlayer<std::uint8_t> Stamina;  // energy at full rest: 95..100, 100 for a goalie
  PerPlayer<double> ProjectedMinutes;
  PerPlayer<std::string> PlayerNames;  // display names, while a game is in progress
  PerSide<int> DressedCount;  // 1 once the day's dressed list has been applied

  // ---- the rest of what the team load reads and leaves for the side ----
  PerSide<int> DressLimit;    // dressed-skater limit (99 = none), from the roster limits
  PerSide<int> ActiveCount2;  // goalie limit (99 = none), from the roster limits
  // Players counted as dressed by the roster services.
  PerSide<int> ActiveCount;         // skaters
  PerSide<int> ActiveGoalieCount;
  PerSide<int> ActiveForwardCount;
  PerSide<int> ActiveDefenceCount;
  PerSide<int> ActiveCentreCount;
  // What the count of a settled game (its dressed list applied) found on the
  // roster, kept from play to play: it changes only when a player's team,
  // dressed mark, injury, suspension or positions, or his Unavailable or
  // AvailableToday entry, is written. Every writer of those marks the side
  // with WatchRoster (a whole roster written: WatchAllRosters), and the next
  // count looks at the roster afresh. The defencemen who also play up front
  // are kept as a list: the count still draws for each of them every time.
  struct ActiveTally {
    bool Kept = false;
    bool Resumed = false;  // ResumedGame when it was made
    int Team = 0;
    int Skaters = 0;
    int Goalies = 0;
    int Forwards = 0;
    int Defence = 0;  // defencemen who play no forward position
    int Centres = 0;
    int TwoWayCount = 0;
    std::array<std::uint8_t, kRosterSlots> TwoWay{};  // their slots, in slot order
  };
  PerSide<ActiveTally> ActiveTallies;
  // Which roster slots play for the side's team, and which of those play
  // defence or goal, a bit per slot: the list of who may play, made at every
  // shift, reads them from here. Kept for the team it was made for and dropped
  // by the same marks as the tally (the stamina is written by the team load,
  // which marks the roster).
  struct RosterBits {
    bool Kept = false;
    int Team = 0;
    std::uint64_t OnTeam = 0;
    std::uint64_t Defence = 0;  // Position(4) = 1
    std::uint64_t Goalies = 0;  // Position(5) = 1
    std::uint64_t Injured = 0;  // InjuredUntilMonth != 0
    std::uint64_t PowerPlayDefence = 0;  // PPDDepth != 0
    // The special-team preferences: NeverPP, NeverPK and NeverLateWithLead = 1.
    std::uint64_t NeverPP = 0;
    std::uint64_t NeverPK = 0;
    std::uint64_t NeverLateWithLead = 0;
    // What a player's energy tells the list when it stands at his stamina (as
    // it does at full rest): under 70, and 80 or more.
    std::uint64_t TiredAtRest = 0;
    std::uint64_t FreshAtRest = 0;
    bool operator==(const RosterBits&) const = default;
  };
  PerSide<RosterBits> RosterBitsKept;
  // Counts the marks of each side's roster, so that work kept from its
  // players' records (the team ratings) can tell a marked change since.
  PerSide<std::uint64_t> RosterStamps;
  void WatchRoster(int side) {
    if (side >= 1 && side <= 2) {
      ActiveTallies(side).Kept = false;
      RosterBitsKept(side).Kept = false;
      ++RosterStamps(side);
    } else {
      WatchAllRosters();
    }
  }
  void WatchAllRosters() {
    for (ActiveTally& t : ActiveTallies) t.Kept = false;
    for (RosterBits& b : RosterBitsKept) b.Kept = false;
    for (std::uint64_t& stamp : RosterStamps) ++stamp;
  }
  PerPlayer<int> CorePlayer;  // 1 = a core player the general manager dresses
  int GmActive = 0;           // 1 = the general manager works in forced mode
  PerSide<std::string> SideCoach;  // "H" human or "C" computer
  std::string GameStarted = "N";    // "Y" once the first play has been timed
  std::string ResumedGame = "N";    // "Y" in a game resumed from a saved game
  std::string InternetClient = "N";  // "Y" on the client machine of an internet game
  std::string CurrentGameKind = "L";  // "L" league, "E" exhibition (of the game being prepared)
  std::string PlayoffGame = "N";      // "Y" in a playoff game
  int SeasonMonth = 0;    // the team's date when no game runs (season month: September = 1)
  int SeasonDay = 0;
  int CalendarMonth = 0;  // calendar month of the team's last unplayed game
  PerSide<int> ScheduledGames;       // the team's season length
  PerPlayer<int> PossibleGames;      // games the player could have played in real life
  PerPlayer<std::string> RosterNotes;  // trimmed short names
  std::string InjuryText;  // players made absent by the real-life absence draw
  int Found = 0;           // scratch flag the availability service leaves set
  int AllowInactive = 0;   // autofill may also use unavailable players
  int ResetDepthRunning = 0;  // 1 while a league tool resets depth: autofill leaves lines 1..4 alone
  // Line designations of a lines import, by slot (empty otherwise): even strength
  // ("C1".."F"), power play ("PP1", "PP2", "PP", "(PP)", "---"), penalty kill ("PK1".."---").
  PerPlayer<std::string> ImportedLineUsage;
  PerPlayer<std::string> ImportedPKValues;
  PerPlayer<std::string> ImportedLineCodes;
  int UnitsToBuild = 0;    // first unit the line rebuild clears
  // Line time shares in whole percent: forward lines 1..4, pairs 1..3, power play 1..2, penalty kill 1..2.
  VbArray2<int, 0, 2, 1, 4> TeamPercentA{};
  VbArray2<int, 0, 2, 1, 3> TeamPercentB{};
  VbArray2<int, 0, 2, 1, 2> TeamPercentC{};
  VbArray2<int, 0, 2, 1, 2> TeamPercentD{};
};

// Host path of a file of the open league.
inline std::filesystem::path LeagueFile(const HostPaths& files, const LeagueData& league, std::string_view name) {
  return files.ToHost(HostPaths::Join(league.LeagueFolder, name));
}

}  // namespace kvx
