// Play resolution. The play's outcome weights are built in a fixed order (goal
// chance, penalty weights, weights by state and call with their general
// adjustments, the shot split), then one RandomInt(1000) draw over the table
// picks the result, which the play-by-play writer turns into lines and the
// next state. A seeded game repeats exactly, so every draw below is in its
// documented place; the stand-ins marked PLACEHOLDER draw nothing.

#include "engine/PlayResolution.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/AfterDraw.h"
#include "engine/AfterPlay.h"
#include "engine/DefendingPlayers.h"
#include "engine/Fights.h"
#include "engine/Calibration.h"
#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/GamePreparation.h"
#include "engine/OutcomeTable.h"
#include "engine/PlayByPlay.h"
#include "engine/PlayCodes.h"
#include "engine/PlayStates.h"
#include "engine/Saves.h"
#include "engine/SettledDraws.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/records/ZeroItems.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

using play::CallCode;
using play::StateCode;
using writer::Is;
using writer::SetText;

int RoundW(double value) { return static_cast<int>(RoundHalfEvenToLong(value)); }
void Mul(int& w, double f) { w = RoundW(w * f); }
void MulL(long& w, double f) { w = RoundHalfEvenToLong(static_cast<double>(w) * f); }

[[gnu::always_inline]] inline bool InState(const GameState& s, std::string_view state) {
  return Is(s.CurrentPlayState, state);
}
bool AttackingState(const GameState& s) {
  return InState(s, play::kOffenseZone) || InState(s, play::kOffenseShooter) || InState(s, play::kRush);
}

const TeamRecord& TeamOfSide(const Game& game, int side) { return game.League.Teams(game.State.SideTeam(side)); }
// A one-letter field reads as that letter exactly when its one byte is it (a
// blank or zero byte reads as no text): one byte compared, not a trimmed text.
bool HoldsLetter(const FixedString<1>& field, char letter) { return field.bytes[0] == letter; }
bool College(const TeamRecord& team) { return HoldsLetter(team.TeamType, 'C'); }

// What a play reads of both sides' team records, their college marks and
// seasons, read once a play: the set-up, the goal chance and the penalty
// weights read them eight times, and each look up through the league's table
// cost a bounds test and three loads. Nothing in a play changes which team a
// side is or those fields of its record.
struct PlayTeams {
  std::array<bool, 2> college{};
  std::array<int, 2> seasonYear{};
  bool College(int side) const { return college[side == 2]; }
  int SeasonYear(int side) const { return seasonYear[side == 2]; }
};
PlayTeams TeamsOfPlay(const Game& game) {
  const TeamRecord& home = TeamOfSide(game, 1);
  const TeamRecord& away = TeamOfSide(game, 2);
  return {{College(home), College(away)}, {home.SeasonYear, away.SeasonYear}};
}

int ClampYear(int year) { return year < 1900 ? 1900 : (year > 2050 ? 2050 : year); }
const EraRecord& Era(const Game& game, int year) { return game.League.EraTable(ClampYear(year)); }
// The era shooting rate of a year: 1 - save percentage / 100.
double EraShooting(const Game& game, int year, bool college) {
  const EraRecord& e = Era(game, year);
  const double pct = college ? e.CollegeSavePct : e.SavePct;
  return pct > 0 ? 1 - pct / 100 : 0.094;
}

int GoalieYear(const GameState& s, int side) {
  const int g = s.OnIce(side, 6);
  const int y = g > 0 ? s.SidePlayers(side, g).Year : 0;
  return y < 1910 || y > 2050 ? 2008 : y;
}

// Penalty minutes and shots per game of a season's era.
double EraPim(const Game& game, int year, bool college) {
  return college ? Era(game, year).CollegePimPerGame : Era(game, year).PimPerGame;
}
double EraShots(const Game& game, int year, bool college) {
  const EraRecord& e = Era(game, year);
  const double g = college ? e.CollegeGoalsPerGame : e.GoalsPerGame;
  const double pct = college ? e.CollegeSavePct : e.SavePct;
  return pct < 100 ? g / (1 - pct / 100) : 0;
}

// The goal chance's steps by the era rate of the goalie's season: that of the
// side with the puck, else the other side's, else 2010. A step not taken is 1.
std::array<double, 2> GoalieYearSteps(const Game& game, int O, int D, bool collegeWithPuck) {
  const GameState& s = game.State;
  int y = s.OnIce(O, 6) > 0 ? s.SidePlayers(O, s.OnIce(O, 6)).Year : 0;
  if (y == 0 && s.OnIce(D, 6) > 0) y = s.SidePlayers(D, s.OnIce(D, 6)).Year;
  if (y == 0) y = 2010;
  const double rate = EraShooting(game, y, collegeWithPuck);
  return {rate > 0.11 ? 1.07 : 1, !collegeWithPuck && rate > 0.12 ? 1.05 : 1};
}

// The era figures of both goalies' seasons, worked out afresh.
void WorkOutEraFigures(const Game& game, bool collegeWithPuck, bool collegeHome, GameState::EraFiguresKeep& e) {
  const GameState& s = game.State;
  double n = EraPim(game, 2008, collegeHome) / (1400.0 / 47.0);
  const int y1 = GoalieYear(s, 1), y2 = GoalieYear(s, 2);
  const double sh = EraShots(game, y1, collegeWithPuck) + EraShots(game, y2, collegeWithPuck);
  const double f = sh > 0 ? (EraPim(game, y1, collegeWithPuck) + EraPim(game, y2, collegeWithPuck)) / sh : 1;
  if (n <= 0) n = 1;
  e.PenaltyBase = f / n;
  e.Shots = sh;
  e.GoalBase = (EraShooting(game, y1, collegeWithPuck) + EraShooting(game, y2, collegeWithPuck)) / 2;
  // Both sides' steps under the one college mark: the other side's are read
  // only while the mark stands, that is while it holds for that side as well.
  for (int side = 1; side <= 2; ++side)
    e.GoalieYearSteps[side - 1] = GoalieYearSteps(game, side, GameState::OtherSide(side), collegeWithPuck);
}

// The era figures of a blended era worked out again and kept: the goalies in
// the nets, a college mark or a roster changed since the last play.
[[gnu::noinline]] const GameState::EraFiguresKeep& RefillEraFigures(Game& game, std::uint64_t goalies, unsigned marks) {
  GameState& s = game.State;
  GameState::EraFiguresKeep& kept = s.EraFiguresKept;
  WorkOutEraFigures(game, (marks & 1) != 0, (marks & 2) != 0, kept);
  kept.Goalies = goalies;
  kept.Marks = marks;
  kept.Stamps = {s.RosterStamps(1), s.RosterStamps(2)};
  return kept;
}

// The era figures of a blended era, read at every play by the penalty factor
// and the goal chance: kept while the same goalies are in the nets, the
// college marks stand and neither roster was marked.
[[gnu::always_inline]] inline const GameState::EraFiguresKeep& KeptEraFigures(Game& game, bool collegeWithPuck,
                                                                              bool collegeHome) {
  GameState& s = game.State;
  const GameState::EraFiguresKeep& kept = s.EraFiguresKept;
  const std::uint64_t goalies = static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.OnIce(1, 6))) |
                                static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.OnIce(2, 6))) << 32;
  const unsigned marks = static_cast<unsigned>(collegeWithPuck) | static_cast<unsigned>(collegeHome) << 1;
  // The four keys are tested together: nearly every play all of them hold.
  if ((int{kept.Goalies != goalies} | int{kept.Marks != marks} | int{kept.Stamps[0] != s.RosterStamps(1)} |
       int{kept.Stamps[1] != s.RosterStamps(2)}) != 0) [[unlikely]]
    return RefillEraFigures(game, goalies, marks);
#ifdef KVX_CHECK_WATCHES
  GameState::EraFiguresKeep fresh;
  WorkOutEraFigures(game, collegeWithPuck, collegeHome, fresh);
  if (std::memcmp(&fresh.PenaltyBase, &kept.PenaltyBase, sizeof(double)) != 0 ||
      std::memcmp(&fresh.Shots, &kept.Shots, sizeof(double)) != 0 ||
      std::memcmp(&fresh.GoalBase, &kept.GoalBase, sizeof(double)) != 0 ||
      std::memcmp(&fresh.GoalieYearSteps, &kept.GoalieYearSteps, sizeof(kept.GoalieYearSteps)) != 0) {
    std::fprintf(stderr, "era figures: a goalie's season or the era table changed without WatchRoster\n");
    std::abort();
  }
#endif
  return kept;
}

const PlayerRecord* Carrier(const GameState& s) {
  return s.CarrierSlot > 0 ? &s.SidePlayers(s.OffenseSide, s.CarrierSlot) : nullptr;
}

bool IsGoalie(const PlayerRecord& p) { return p.Position(5) == 1; }

// The first of the side's six places (1..6) that holds the slot; 0 when none
// does. Every place is compared and the matches kept as bits, the lowest of
// which is the first: the carrier's place goes from play to play, and a search
// that stopped at it took a jump that was mispredicted about once a play.
int FirstPlaceHolding(const GameState& s, int side, int slot) {
  const int* const places = &s.OnIce(side, 0);
  constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
#if defined(__SSE2__)
  // The places lie a side's stride (three) apart: each four numbers from
  // place 1, 3 and 5 on hold two places, in their first and last lanes. The
  // last read ends at place 6 of side 2, the table's last number.
  static_assert(kStride == 3 && decltype(s.OnIce)::Count == 21);
  const __m128i want = _mm_set1_epi32(slot);
  const auto at = [&](std::size_t place) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(places + place * kStride)), want);
  };
  const __m128i first = _mm_packs_epi32(at(1), at(3));
  const __m128i last = _mm_packs_epi32(at(5), at(5));
  // Bits 0 and 3 are places 1 and 2, 4 and 7 places 3 and 4, 8 and 11 places 5 and 6.
  const unsigned holding = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(first, last))) & 0x999u;
  return holding == 0 ? 0 : (std::countr_zero(holding) >> 1) + 1;
#else
  unsigned holding = 0;
  for (std::size_t p = 6; p >= 1; --p) holding = holding << 1 | unsigned{places[p * kStride] == slot};
  return holding == 0 ? 0 : std::countr_zero(holding) + 1;
#endif
}

// A faceoff state whatever the letter case of the label (no upper-cased copy).
// Every letter of the word is a capital A..Z, so clearing the lower-case bit
// matches exactly its capital and its small letter. The seven letters are
// tested as two overlapping four-byte words.
bool IsFaceoffLabel(std::string_view label) {
  constexpr std::string_view kFaceoff = "FACEOFF";
  if (label.size() < kFaceoff.size()) return false;
  constexpr std::uint32_t kCapitals = 0xDFDFDFDFu;
  std::uint32_t head, tail, wantHead, wantTail;
  std::memcpy(&head, label.data(), 4);
  std::memcpy(&tail, label.data() + 3, 4);
  std::memcpy(&wantHead, kFaceoff.data(), 4);
  std::memcpy(&wantTail, kFaceoff.data() + 3, 4);
  return (head & kCapitals) == wantHead && (tail & kCapitals) == wantTail;
}

// The side's players of this game: its team's players on its roster. The
// team is looked up once per loop instead of once per slot, and the side's
// records, a fixed stride apart, are walked from one base.
template <class Visit>
void ForEachGamePlayer(const GameState& s, int side, Visit&& visit) {
  if (side < 1 || side > 2) return;
  const int team = s.SideTeam(side);
  if (team == 0) return;
  const PlayerRecord* const players = &s.SidePlayers(side, 1);
  constexpr std::size_t kStride = PerPlayer<PlayerRecord>::Count1;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = players[static_cast<std::size_t>(slot - 1) * kStride];
    if (p.Team == team) visit(slot, p);
  }
}

// Whether any element of a per-player table is above zero, sixteen bytes at a
// time: most plays nobody has penalty time running, and then a side's slots
// need not be looked at one by one.
bool AnyAboveZero(const PerPlayer<int>& table) {
  const int* const v = table.items.data();
  constexpr std::size_t n = PerPlayer<int>::Count;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i above = zero;
  // The table's size is a constant: the loop is laid out whole, with no count
  // or branch per four elements.
#pragma GCC unroll 64
  for (; i + 4 <= n; i += 4)
    above = _mm_or_si128(above, _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i)), zero));
  if (_mm_movemask_epi8(above) != 0) return true;
#endif
  for (; i < n; ++i)
    if (v[i] > 0) return true;
  return false;
}

// The side's game players whose value in a per-player table passes `marked`,
// in slot order. The table is looked at first, as few players have the mark
// (a running penalty, a double minor), so most slots cost one test.
template <class Marked, class Visit>
void ForEachMarkedGamePlayer(const GameState& s, const PerPlayer<int>& table, int side, Marked&& marked, Visit&& visit) {
  if (side < 1 || side > 2) return;
  const int team = s.SideTeam(side);
  if (team == 0) return;
  constexpr std::size_t kStride = PerPlayer<int>::Count1;
  const std::size_t first = PerPlayer<int>::Index(side, 1);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const std::size_t at = first + static_cast<std::size_t>(slot - 1) * kStride;
    const int value = table.items[at];
    if (marked(value) && s.SidePlayers.items[at].Team == team) visit(slot, value);
  }
}

// What the goalie term reads of a goalie's record and his form in this game.
GameState::GoalieTermKeep RateGoalie(const PlayerRecord& p, int slot, int form, std::uint64_t stamp) {
  GameState::GoalieTermKeep kept;
  kept.Slot = slot;
  kept.Form = form;
  kept.Stamp = stamp;
  kept.Goalie = IsGoalie(p);
  if (!kept.Goalie) return kept;
  const double f = p.Year <= 1979 ? 1.1 : 1;
  double term = (65 - p.Goalie - form) * 0.001 * f;
  for (int k = 91; k <= 99 && p.Goalie >= k; ++k) term -= 0.007;
  if (p.Stats(1).Saves > 99) {
    const double sv = static_cast<double>(p.Stats(1).Saves) / (p.Stats(1).Saves + p.Stats(1).GA);
    if (sv > 0.85 && sv < 0.97) {
      if (sv < 0.88) term += 0.012;
      if (sv > 0.92) term -= 0.012;
    }
  }
  kept.Rated = term;
  const int c = p.GoalieStreak(1) - p.InjuryProne;
  kept.Streak = c >= 1;
  kept.StreakAdd = c <= 3 ? 0.01 : c <= 6 ? 0.03 : c <= 10 ? 0.05 : 0.07;
  kept.FormShare = 0.005 * p.FormModifier;
  return kept;
}

// What the goal chance reads of a carrier's real season (see CarrierSeasonKeep).
GameState::CarrierSeasonKeep RateCarrierSeason(const Game& game, const PlayerRecord& p, std::uint64_t stamp) {
  GameState::CarrierSeasonKeep kept;
  kept.Stamp = stamp;
  kept.Counted = !HoldsLetter(p.LeagueKind, 'C') && p.Year > 1920 && p.Year < 2100;
  if (!kept.Counted) return kept;
  const double b = EraShooting(game, p.Year, false);
  const double r = static_cast<double>(p.Stats(1).Goals) / (p.Stats(1).SOG + 1);
  // Tested together, the step of 1 where the four do not all hold: they
  // went either way from one carrier to the next.
  const bool better = int{r > 0.02} & int{b > 0.06} & int{p.Stats(1).SOG > 50} & int{r / b > 1.1};
  const double steps[] = {1, (r + 2) / (b + 2)};
  kept.EraRate = b;
  kept.Step = steps[better];
  return kept;
}

[[gnu::noinline]] const GameState::CarrierSeasonKeep& RefillCarrierSeason(Game& game, int side, int slot,
                                                                          std::uint64_t stamp) {
  GameState& s = game.State;
  GameState::CarrierSeasonKeep& kept = s.CarrierSeasonsKept(side, slot);
  kept = RateCarrierSeason(game, s.SidePlayers(side, slot), stamp);
  return kept;
}

// The carrier's season as the goal chance reads it: the carrier changes from
// play to play, but each player's is kept until his side's roster is marked.
[[gnu::always_inline]] inline const GameState::CarrierSeasonKeep& KeptCarrierSeason(Game& game, int side, int slot) {
  GameState& s = game.State;
  const GameState::CarrierSeasonKeep& kept = s.CarrierSeasonsKept(side, slot);
  const std::uint64_t stamp = s.RosterStamps(side);
  if (kept.Stamp != stamp) [[unlikely]]
    return RefillCarrierSeason(game, side, slot, stamp);
#ifdef KVX_CHECK_WATCHES
  const GameState::CarrierSeasonKeep fresh = RateCarrierSeason(game, s.SidePlayers(side, slot), stamp);
  if (fresh.Counted != kept.Counted ||
      (fresh.Counted && (std::memcmp(&fresh.EraRate, &kept.EraRate, sizeof(double)) != 0 ||
                         std::memcmp(&fresh.Step, &kept.Step, sizeof(double)) != 0))) {
    std::fprintf(stderr, "carrier season: a player's record changed without WatchRoster\n");
    std::abort();
  }
#endif
  return kept;
}

// The goalie term of the first stage. The same goalie stays in the net for
// most of a game, so what it reads of him is kept (GoalieTermsKept).
double GoalieTerm(Game& game) {
  GameState& s = game.State;
  const int D = s.DefenseSide;
  const int g = s.OnIce(D, 6);
  if (EmptyNet(s) || g <= 0) return EmptyNet(s) ? 0 : 0.15;
  GameState::GoalieTermKeep& kept = s.GoalieTermsKept(D);
  const int form = s.GoalieGameForm(D, g);
  const std::uint64_t stamp = s.RosterStamps(D);
  if ((int{kept.Slot != g} | int{kept.Form != form} | int{kept.Stamp != stamp}) != 0) [[unlikely]] {
    kept = RateGoalie(s.SidePlayers(D, g), g, form, stamp);
  } else {
#ifdef KVX_CHECK_WATCHES
    const GameState::GoalieTermKeep fresh = RateGoalie(s.SidePlayers(D, g), g, form, stamp);
    if (fresh.Goalie != kept.Goalie || fresh.Streak != kept.Streak ||
        std::memcmp(&fresh.Rated, &kept.Rated, sizeof(double)) != 0 ||
        std::memcmp(&fresh.StreakAdd, &kept.StreakAdd, sizeof(double)) != 0 ||
        std::memcmp(&fresh.FormShare, &kept.FormShare, sizeof(double)) != 0) {
      std::fprintf(stderr, "goalie term: a goalie's record changed without WatchRoster\n");
      std::abort();
    }
#endif
  }
  if (!kept.Goalie) return 0.15;
  double term = kept.Rated;
  if (kept.Streak && game.League.Rules.GoalieConsec == 0 && !Is(s.PlayoffGame, "Y")) term += kept.StreakAdd;
  if (game.League.Rules.AlternateReality != 0) term -= kept.FormShare;
  return term;
}

// The steps of a play given its teams (see PlayTeams), defined below.
void ComputePenaltyEraFactorFor(Game& game, const PlayTeams& teams);
void ComputeGoalChanceFor(Game& game, StateCode state, const PlayTeams& teams);
void ComputePenaltyWeightsFor(Game& game, const PlayTeams& teams);

// The set-up, which looks up the play's teams (where the penalty era factor
// first reads them) for the steps after it.
bool SetUpPlayFor(Game& game, PlayTeams& teams) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  const bool preview = s.PreviewMode == 1;
  // Written over whatever zone the last play left, with no compare first: that
  // zone went either way from one play to the next.
  OverwriteText(s.NextZone, play::kDefenseZone);
  s.GoalieUsageLevel = s.DefenderOveruse = s.CarrierUsageLevel = 0;
  // A stopped game waits for the game screen's "Continue" button.
  if (s.StopPlay == 1) return false;
  {
    // Outside an exhibition game no scenario holds. The kind is read as its
    // one letter and its length together (the closing zero of an empty text
    // is no letter), and the mode kept or cleared by a mask: a jump on the
    // kind, fixed for the game, was still mispredicted now and then among
    // the many jumps of a play.
    const std::string& kind = s.CurrentGameKind;
    static_assert(play::kExhibitionGame.size() == 1);
    const bool exhibition = writer::HoldsOneLetter(kind, play::kExhibitionGame[0]);
    s.ScenarioMode &= -int{exhibition};
  }
  SetText(s.NeutralIce, std::string_view(rules.AllGamesNeutralIce != 0 ? "Y" : "N"));
  SetText(s.ZoneLetter, std::string_view("O"));
  s.IceDisplayFlag.clear();
  s.ClearVideoList();
  s.GoalieChange = 0;
  // PLACEHOLDER (score ticker): the running score of a computer game is not
  // recorded yet; the draw is kept so the order of draws stays the same.
  game.Random.Skip(1);
  s.TeamShortHandedTotal = 0;
  s.ShortHandedTotalSide = s.OffenseSide;
  // A pulled goalie back in the net is no longer pulled. Goalies are seldom
  // pulled: both sides' marks are tested together first.
  if ((int{s.GoaliePulled(1) == 1} | int{s.GoaliePulled(2) == 1}) != 0) [[unlikely]]
    for (int side = 1; side <= 2; ++side) {
      const int g = s.OnIce(side, 6);
      if (s.GoaliePulled(side) == 1 && g > 0 && IsGoalie(s.SidePlayers(side, g))) s.GoaliePulled(side) = 0;
    }
  // Whether nobody watches first: then the count of lines, which goes from
  // play to play, is not looked at.
  if (s.AllComputer == 0 && s.PbpLineCount >= 2 && s.PbpLineCount <= 49)
    for (int i = s.PbpLineCount + 1; i <= kPbpLineCapacity; ++i) s.PbpLineSide(i) = s.OffenseSide;
  if (s.Skaters(1) == 3 && s.Skaters(2) == 3) {
    for (int side = 1; side <= 2; ++side) {
      s.OnIce(side, 2) = 0;
      const int shape = league.GamePlans(s.SideTeam(side)).OvertimeUnitShape;
      if (shape == 1) s.OnIce(side, 5) = 0;
      if (shape == 2) s.OnIce(side, 3) = 0;
    }
  }
  s.HitterSlot = 0;
  s.ShotAttemptFlag = 0;
  s.GreatSaveMade = 0;
  s.DisplayEventA = s.DisplayEventB = s.DisplayEventC = s.DisplayEventD = 0;
  s.ReboundShooterSlot = 0;
  s.GoalieFight = 0;
  s.LineBrawl = 0;
  s.SpeechText.clear();
  s.PenaltyText.clear();
  s.RemoteText1.clear();
  s.PeriodSummary.clear();
  s.GoalieChangeText.clear();
  s.RemoteText2.clear();
  if (Is(s.InternetClient, "Y")) return false;
  if (!preview) {
    s.ClockTenths = s.ClockSeconds == s.PrevClockSeconds ? 0 : game.RandomInt(10) - 1;
    s.PrevClockSeconds = s.ClockSeconds;
  }
  s.SkipCarrierLine = 0;
  for (int side = 1; side <= 2; ++side) {
    const int g = s.OnIce(side, 6);
    if (g > 0 && IsGoalie(s.SidePlayers(side, g))) s.GoalieSlot(side) = g;
  }
  s.PenaltyExpirySeconds = 999;
  if (s.SideCounterF(1) > 0 || s.SideCounterF(2) > 0) {
    for (int side = 1; side <= 2; ++side)
      ForEachMarkedGamePlayer(s, s.PenaltySeconds, side, [](int left) { return left > 0; }, [&](int, int left) {
        if (left < s.PenaltyExpirySeconds) s.PenaltyExpirySeconds = left;
      });
  }
  // The state is read once for the tests up to the shooter pick (none of the
  // steps in between writes it).
  const StateCode stateBefore = play::StateCodeOf(s.CurrentPlayState);
  if (stateBefore == StateCode::Faceoff) s.ClearLostSticks();
  {
    bool periodStart = s.ClockSeconds == static_cast<long>(rules.Minutes) * 60;
    if (s.InOvertime == 1) {
      const int ot = rules.PlayoffOTLength;
      const long start = ot == 1 ? 300 : ot == 2 ? 600 : ot == 3 ? 900 : ot > 3 ? 1200 : -1;
      periodStart = periodStart || s.ClockSeconds == start;
    }
    if (periodStart)
      for (int side = 1; side <= 2; ++side)
        ForEachGamePlayer(s, side, [&](int slot, const PlayerRecord&) {
          s.Energy(side, slot) = s.Stamina(side, slot);
          s.ShiftLoad(side, slot) = 0;
        });
  }
  s.PlaySide = s.OffenseSide;
  s.FaceoffDone = GameState::OtherSide(s.OffenseSide);
  if (!IsFaceoffLabel(s.FaceoffLabel)) {
    SetText(s.FaceoffLabel, s.CurrentPlayState.Text());
    SetText(s.FaceoffState, s.CurrentPlayState.Text());
  }
  s.PlayValueSaved = s.PlayStrength;
  for (int side = 1; side <= 2; ++side) {
    if (s.GoaliePulled(side) == 0)
      s.LineMode(side) = 0;
    else if (stateBefore == StateCode::Faceoff)
      s.LineMode(side) = 2;
    else if (s.LineMode(side) != 2)
      s.LineMode(side) = 1;
  }
  s.PbpWritten = 0;
  SetText(s.GameStarted, std::string_view("Y"));
  s.ResultReady = play::IsAttacking(stateBefore) ? 0 : 1;
  // The strength is rated at the end of every play, so it is 0 (either sign)
  // only before a game's first rating: one test of both, the strength read
  // as its bits, where a jump on each was mispredicted nearly every play.
  if ((int{s.ResultReady == 1} & int{(std::bit_cast<std::uint64_t>(s.PlayStrength) << 1) == 0}) != 0) [[unlikely]]
    game.Services.RatePlayQuality(game);
  teams = TeamsOfPlay(game);
  ComputePenaltyEraFactorFor(game, teams);
  const int D0 = GameState::OtherSide(s.OffenseSide);
  if (!preview && game.RandomInt(100) <= 20) {
    int& zr = s.ZoneRating(D0);
    zr += game.RandomInt(2) - game.RandomInt(2);
    int cap = Manpower(s, D0) < Manpower(s, s.OffenseSide) ? 2 : 3;
    if (s.Score(s.OffenseSide) < s.Score(D0)) cap = 2;
    zr = zr < 0 ? 0 : (zr > cap ? cap : zr);
  }
  if (s.OffenseSide != s.PrevOffenseSide) {
    int& zr = s.ZoneRating(D0);
    // An aggressive call in force raises the rating to at least 2, a balanced
    // one to at least 1: one maximum, with no jump on the call.
    const CallKind strategy = s.CurrentStrategy;
    const int least = strategy == CallKind::Aggressive ? 2 : int{strategy == CallKind::Balanced};
    zr = std::max(zr, least);
    for (int side = 1; side <= 2; ++side) {
      const int g = s.OnIce(side, 6);
      if (s.GoaliePulled(side) == 0 && g > 0) s.SidePlayers(side, g).GoalieStreak(2) = 1;
    }
  }
  s.AllComputer = 0;
  s.HarmlessShot = s.ShotDescribed = s.PenaltyEvent = 0;
  s.TurnoverSide = s.DefenseSide;
  if (!preview) s.CurrentStrategy = s.CurrentPlayCall.Code();
  if (s.ManualEntry != 1 && s.DelayedPenaltyState == 0) {
    s.PenaltyCalled.Fill(0);
    ZeroItems(s.PenalisedPosition);
  }
  s.DefenseSide = D0;
  game.Services.UpdateManpowerState(game);
  SetTeamRatings(game);
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::Kind);
  if (Is(s.LineChangeMark, "LINE-CHANGE-MADE")) s.LineChangeMark.clear();

  // Shooter pick decision.
  bool pickAnew = false;
  // The services above may change the call, which is read here. The play
  // state is the one read before them: the play strength, the manpower and
  // the team ratings read it, and none of them writes it.
  const CallCode call = play::CallCodeOf(s.CurrentPlayCall);
  const StateCode state = stateBefore;
#ifdef KVX_CHECK_WATCHES
  if (state != play::StateCodeOf(s.CurrentPlayState)) {
    std::fprintf(stderr, "play set-up: the play state changed in the services before the shooter pick\n");
    std::abort();
  }
#endif
  const bool passCall = call == CallCode::Pass;
  if (!passCall) s.PassFromSlot = 0;
  if (passCall || call == CallCode::PassSafe) {
    pickAnew = true;
    s.PassFromSlot = s.CarrierSlot;
  } else if ((call == CallCode::Balanced || call == CallCode::Safe || call == CallCode::Aggressive) &&
             s.SetPlayPosition(4) == 0) {
    pickAnew = true;
  }
  const bool defenseZone = state == StateCode::DefenseZone;
  const bool offenseZone = state == StateCode::OffenseZone;
  if (defenseZone || state == StateCode::NeutralZone) pickAnew = true;
  if (call == CallCode::PlayShoot || call == CallCode::PlayTo || state == StateCode::Rush ||
      (defenseZone && call == CallCode::Shoot))
    pickAnew = false;
  if (defenseZone && Is(s.PrevResult, play::kSave) && Is(s.CurrentRebound, play::kGoaliePass)) pickAnew = true;
  if (offenseZone && ((Is(s.PrevResult, play::kSave) && Is(s.CurrentRebound, play::kReboundOffenseZone)) ||
                      Is(s.PrevResult, play::kMiss) || Is(s.PrevResult, play::kBlock)))
    pickAnew = false;
  if (s.DumpedIn == 1 && play::IsOffense(state)) pickAnew = false;
  if (preview) pickAnew = false;
  if (pickAnew) {
    if (s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone)) game.Services.BuildPlayCallList(game);
    s.PassFromSlot = 0;
    FindShooter(game);
    FindAssists(game);
    game.Services.DescribeAttackerPositions(game);
  }
  if (s.CarrierSlot > 0) {
    const int place = FirstPlaceHolding(s, s.OffenseSide, s.CarrierSlot);
    if (place > 0) s.CallEntry = place;
  }

  s.GoalWeight = s.MissWeight = s.SaveWeight = s.TurnoverWeight = s.ClearWeight = s.OffsideWeight = 0;
  s.ZoneEntryWeight = s.PassWeight = s.BlockWeight = s.OwnPenaltyWeight = s.DefPenaltyWeight = 0;
  s.CoincidentalWeight = 0;
  s.FightWeight = 0;
  s.ShotWeight = 0;
  s.FightCount = 1;
  s.GoalChance = 0.094;
  return true;
}

}  // namespace

bool SetUpPlay(Game& game) {
  PlayTeams teams;
  return SetUpPlayFor(game, teams);
}

void ComputeGoalChance(Game& game) { ComputeGoalChance(game, play::StateCodeOf(game.State.CurrentPlayState)); }

void ComputeGoalChance(Game& game, StateCode state) { ComputeGoalChanceFor(game, state, TeamsOfPlay(game)); }

namespace {

void ComputeGoalChanceFor(Game& game, StateCode state, const PlayTeams& teams) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool preview = s.PreviewMode == 1;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  const bool collegeWithPuck = teams.College(O);
  const bool collegeHome = teams.College(2);
  const PlayerRecord* carrier = Carrier(s);
  const int k = s.CarrierSlot;
  const bool emptyNet = EmptyNet(s);
  const bool powerPlay = Manpower(s, O) > Manpower(s, D);
  const bool rush = state == StateCode::Rush;

  double b0 = 0.094;
  // The rate a carrier is rated against, chosen with the era. A blended or
  // average historical era is not a year: the carrier is rated against the
  // same base rate as the goal chance (rating a blended league against 1918
  // made every modern shooter look poor).
  double carrierEra;
  std::array<double, 2> yearSteps;
  if (rules.GameEra == 0) {
    const GameState::EraFiguresKeep& era = KeptEraFigures(game, collegeWithPuck, collegeHome);
    b0 = era.GoalBase;
    carrierEra = b0;
    // The side without the puck is the other side: the play's set-up has just made it so.
    yearSteps = era.GoalieYearSteps[O == 2];
  } else {
    if (rules.GameEra != 1) b0 = EraShooting(game, rules.GameEra + 1918, collegeWithPuck);
    carrierEra = b0;
    if (rules.GameEra != 1) {
      int y = rules.GameEra + 1918;
      if (y < 1900 || y > 2050) y = 2014;
      carrierEra = EraShooting(game, y, collegeWithPuck);
    }
    yearSteps = GoalieYearSteps(game, O, D, collegeWithPuck);
  }
  double relative = 0;
  double sEra = 0;
  if (carrier != nullptr) [[likely]] {
    sEra = carrierEra;
    // Which of his positions he plays changes from one carrier to the next:
    // the three are read together, not one jump each, and his share is read
    // from a table (a choice between the two was compiled as a jump).
    static constexpr double kPositionShares[] = {0.57, 1.15};
    const bool forward =
        (int{carrier->Position(1) == 1} | int{carrier->Position(2) == 1} | int{carrier->Position(3) == 1}) != 0;
    relative = sEra > 0 ? s.ShootingPct(O, k) / (sEra * kPositionShares[forward]) : 0;
  }
  // Worked out in a local and stored once at the end: nothing called below
  // reads the state's goal chance, and a local stays in a register instead of
  // being written back and read again at every step.
  double gc = relative * b0;
  // Steps that leave the chance as it is multiply by exactly 1: the college
  // step is fixed for the game, and read from a table instead of jumped over.
  static constexpr double kCollegeHome[] = {1, 1.2};
  gc *= kCollegeHome[collegeHome];
  if (state == StateCode::OffenseZone) {
    auto def = [&](int p) { const int d = s.OnIce(D, p); return d > 0 ? s.SidePlayers(D, d).Defense : 0; };
    if (s.CallEntry == 1) gc -= (def(5) - 65) / 2000.0;
    if (s.CallEntry == 2) gc -= ((def(4) + def(5)) / 2.0 - 65) / 2000.0;
    if (s.CallEntry == 3) gc -= (def(4) - 65) / 2000.0;
  }
  {
    // The shooter's band against the era, as a count of the bounds passed
    // above and below the middle one (whose step of 1 leaves the chance as
    // is, and where a chance that is no number stays): a jump per bound was
    // a toss-up from one carrier to the next. Without an era rate above 0.05
    // the band is the middle one.
    static constexpr double kBandSteps[] = {0.7, 0.8, 1, 1.2, 1.3};
    const double x = gc / sEra;
    const int rated = 2 + int{x >= 1.2} + int{x >= 1.4} - int{x <= 0.85} - int{x < 0.65};
    const int band = sEra > 0.05 ? rated : 2;
    gc *= kBandSteps[band];
  }
  gc = gc / GoalDivisor(s.GoalFactor) * 1.25;
  {
    const double teamSteps[] = {1, s.TeamGoalFactor(O) * s.TeamGoalsAgainstFactor(D)};
    gc *= teamSteps[int{!preview} & int{s.TeamGoalFactor(O) > 0}];
  }
  if (k > 0) gc *= (s.ShotQuality(O, k) > 0 ? s.ShotQuality(O, k) : 1) * 1.05;
  if (!preview && s.Period >= rules.Periods && s.Score(O) < s.Score(D) &&
      IntDrawAtLeast(game.Random, 240, s.ClockSeconds - 119))
    gc *= 0.97;
  gc += GoalieTerm(game);
  {
    // The cap is a bound that no chance passes when it does not apply; the
    // chance against it went either way from one play to the next.
    const double cap = !rush && sEra > 0 ? 1.9 * sEra : std::numeric_limits<double>::infinity();
    gc = std::min(gc, cap);
  }
  if (rush) {
    gc += 0.1;
    if (Is(s.CurrentRush, play::kRushBreakaway)) gc += 0.1;
    if (s.Skaters(O) < s.Skaters(D)) {
      gc -= 0.02;
      if (TeamShortHandedGoals(s) >= game.RandomInt(5) && carrier != nullptr) {
        if (carrier->Stats(1).SHG >= game.RandomInt(3) + 2) gc *= 1.5;
        if (carrier->Stats(1).SHG <= game.RandomInt(2)) gc *= 0.2;
        if (carrier->Stats(1).SHG == 0) gc *= 0.1;
      }
    }
  }
  gc = std::min(gc, 0.5);
  // A carrier is there exactly when his slot is above 0.
  if (carrier != nullptr) [[likely]] {
    // His assist rate counts by the band of his shooting (a rate that is no
    // number counts in full).
    static constexpr double kAssistShares[] = {0.1, 0.4, 0.7, 1};
    const double pct = s.ShootingPct(O, k);
    const int band = int{!(pct < 0.09)} + int{!(pct < 0.13)} + int{!(pct < 0.19)};
    gc = (gc + s.AssistRates(1, O, k) / 100 * kAssistShares[band]) * 1.12;
    // The steps of his year, exactly 1 where they do not apply, read from
    // tables: the year changes from one carrier to the next.
    static constexpr double kStep105[] = {1, 1.05};
    static constexpr double kStep108[] = {1, 1.08};
    const int year = carrier->Year;
    gc *= kStep105[year < 1974 && s.CallEntry > 3];
    gc *= kStep108[year <= 1973];
    gc *= kStep105[year > 2011];
  }
  // Two steps, one after the other, as a step of 1 leaves the chance exactly as is.
  gc *= yearSteps[0];
  gc *= yearSteps[1];
  double closeV = gc, middle = gc, longV = gc;
  double b = 0.09;
  // The carrier's real season, read from what is kept of it: a test of his
  // league and year and two divisions at every play otherwise.
  if (carrier != nullptr) [[likely]] {
    const GameState::CarrierSeasonKeep& season = KeptCarrierSeason(game, O, k);
    if (season.Counted) {
      // Both drawn; a figure outside 2 settles its test and passes the draw over.
      const bool a1 = IntDrawAtLeast(game.Random, 2, std::abs(s.Score(1) - s.Score(2)));
      const bool a2 = IntDrawAtLeast(game.Random, 2, s.Period);
      if (a1 || a2) {
        b = season.EraRate;
        gc *= season.Step;
      }
    }
  }
  const int ce = s.CallEntry;
  if (ce == 1 || ce == 2 || ce == 3 || ce == 6) {
    closeV = gc * 1.1 + 0.05;
    middle = gc * 0.7;
    longV = gc * 0.45;
  } else if (ce == 4 || ce == 5) {
    closeV = gc * 1.7 + 0.1;
    middle = gc * 0.75;
    longV = gc * 0.3;
    if (carrier != nullptr && carrier->Position(4) != 1) gc *= 1.2;
  }
  if (carrier != nullptr) {
    const int d = carrier->ShotOut - carrier->ShotIn;
    closeV -= 0.002 * (d + 2);
    middle -= 0.001 * (d + 1);
    longV += 0.002 * (d - 2);
  }
  if (middle < longV + 0.03) middle = longV + 0.03;
  if (closeV < middle + 0.03) closeV = middle + 0.03;
  // Outside the alternate reality the form's share is 0 and its step exactly 1.
  // The share is read from a table: a choice between the two was compiled as
  // a jump, on a setting fixed for the game that was yet often mispredicted.
  static constexpr double kFormShares[] = {0.0, 0.005};
  if (carrier != nullptr) gc *= 1 + kFormShares[rules.AlternateReality != 0] * carrier->FormModifier;
  const int spot = ce >= 0 && ce <= 6 ? s.SetPlayPosition(ce) : 0;
  s.DescState = 0;
  if (rush) {
    s.DescState = 4;
  } else {
    if (spot == 3) s.DescState = 1;
    if (spot == 4) s.DescState = 2;
    if (spot == 5) s.DescState = 3;
    if (s.DescState == 0) {
      if (ce == 1 || ce == 2 || ce == 3 || ce == 6) {
        s.DescState = 2;
        if (game.RandomInt(10) <= 7) s.DescState = 3;
      } else if (ce == 4 || ce == 5) {
        s.DescState = 3;
      }
    }
  }
  if (play::IsOffense(state) && spot == 1 && s.ReboundPending == 1) s.DescState = 1;
  if (!rush) {
    if (s.DescState == 1) gc = closeV;
    if (s.DescState == 2) gc = middle;
    if (s.DescState == 3) gc = longV;
  }
  if (s.DescState == 1) {
    if (gc < 1.2 * b) gc = 1.2 * b;
    if (gc > 3.5 * b) gc = 3.8 * b;
  } else if (s.DescState == 2) {
    gc = gc < 0.8 * b ? 0.8 * b : (gc > 2.3 * b ? 2.3 * b : gc);
  } else if (s.DescState == 3) {
    gc = gc < 0.1 * b ? 0.1 * b : (gc > 0.95 * b ? 0.95 * b : gc);
  }
  if (powerPlay) {
    const double t = (s.DescState == 1 || s.DescState == 2) ? 1.5 : 0.5;
    gc += 0.006 * t;
    if (!preview) {
      gc *= s.PowerPlayFactor;
      if (carrier != nullptr && carrier->Year <= game.RandomInt(10) + 1965) gc += 0.008;
    }
    if (s.Skaters(O) - s.Skaters(D) == 2) gc += 0.004 * t + 0.1;
    if (spot == 5) gc = gc * 1.1 + 0.01;
  }
  if (emptyNet) gc = (gc + 0.15) * 1.15;
  if (gc > 0.45) gc = 0.45;
  if (state == StateCode::OffenseZone && s.CarrierSlot == s.CallListCarrier) gc /= 2;
  s.GoalChance = gc;
  s.GoalChanceBase = b0;
  s.GoalChanceEraRate = b;
}

}  // namespace

void ComputeRushGoalChance(Game& game) {
  GameState& s = game.State;
  const int D = s.DefenseSide;
  double gc = 0.094;
  if (!EmptyNet(s)) {
    const int g = s.OnIce(D, 6);
    double term = 0.15;
    if (g > 0 && IsGoalie(s.SidePlayers(D, g))) {
      const PlayerRecord& p = s.SidePlayers(D, g);
      term = (65 - p.Goalie) * 0.002;
      if (game.League.Rules.GoalieConsec == 0 && !Is(s.PlayoffGame, "Y")) {
        const int c = p.GoalieStreak(1) - p.InjuryProne;
        if (c >= 1 && c <= 3) term += 0.01;
        else if (c >= 4 && c <= 6) term += 0.02;
        else if (c >= 7 && c <= 9) term += 0.03;
        else if (c > 9) term += 0.04;
      }
    }
    gc += term;
  }
  const PlayerRecord* carrier = Carrier(s);
  if (carrier != nullptr && carrier->Position(4) == 1) gc *= 1.5;
  gc += 0.1;
  if (Is(s.CurrentRush, play::kRushBreakaway)) gc += 0.1;
  const double b0 = s.GoalChanceBase;
  if (gc < 0.05) gc = 0.05;
  if (gc < 2 * b0) gc = 2 * b0;
  if (Is(s.CurrentRush, play::kRushBreakaway) && gc < 2.5 * b0) gc = 2.5 * b0;
  if (gc > 0.5) gc = 0.5;
  s.GoalChance = gc;
}

void ComputePenaltyEraFactor(Game& game) { ComputePenaltyEraFactorFor(game, TeamsOfPlay(game)); }

namespace {

void ComputePenaltyEraFactorFor(Game& game, const PlayTeams& teams) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool collegeHome = teams.College(2);
  const bool collegeWithPuck = teams.College(s.OffenseSide);
  int reference = 0;
  double f = 1;
  double powBase;
  if (rules.GameEra == 0) {
    const GameState::EraFiguresKeep& era = KeptEraFigures(game, collegeWithPuck, collegeHome);
    s.EraShotsPerGame = era.Shots;
    reference = teams.SeasonYear(s.OffenseSide);
    powBase = era.PenaltyBase;
  } else {
    double n = EraPim(game, 2008, collegeHome) / (1400.0 / 47.0);
    if (rules.GameEra == 1) {
      f = 1;
      s.EraShotsPerGame = 1;
      reference = 1990;
    } else {
      const int y = rules.GameEra + 1918;
      const double sh = EraShots(game, y, collegeWithPuck);
      if (collegeWithPuck) {
        f = sh > 0 ? EraPim(game, y, true) / sh : 1;
        s.EraShotsPerGame = sh;
      } else {
        f = sh > 0 ? 2 * EraPim(game, y, false) / (2 * sh) : 1;
        s.EraShotsPerGame = 2 * sh;
      }
      reference = y;
    }
    if (n <= 0) n = 1;
    powBase = f / n;
  }
  {
    if (std::bit_cast<std::uint64_t>(powBase) != std::bit_cast<std::uint64_t>(s.EraFactorPowBase)) {
      s.EraFactorPow = std::pow(powBase, 1.4);
      s.EraFactorPowBase = powBase;
    }
    f = s.EraFactorPow;
  }
  // Every test below draws; a figure the draw's whole range settles passes the
  // draw over (mostly modern years and a factor below the higher steps). The
  // draws, mostly passed over, run on a local run of the generator.
  const long dressed = s.DressLimit(s.DefenseSide) - 15L;
  const long homeYear = teams.SeasonYear(1) - 1959L;
  const long awayYear = teams.SeasonYear(2) - 1959L;
  const bool preview = s.PreviewMode == 1;
  s.PenaltyEraFactor = WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    {
      const bool a = IntDrawAtLeast(random, 2, dressed);
      const bool b = IntDrawAtLeast(random, 10, reference - 1960L);
      if (a && b) f *= 0.85;
    }
    {
      const bool a = IntDrawAtLeast(random, 10, homeYear);
      const bool b = IntDrawAtLeast(random, 10, awayYear);
      if (a && b) f *= 1.5;
    }
    if (!preview) {
      // A factor under the lowest step's bound (as nearly every era's is)
      // fails all four, each settled with its draw passed over: one test
      // settles them together.
      if (f < 0.8) [[likely]] {
        random.Skip(4);
      } else {
        for (double base : {0.8, 1.2, 1.6, 2.0})
          if (AtLeastDraw(random, f, [base](double u) { return base + 0.5 * u; })) f *= 1.2;
      }
    }
    return f;
  });
}

}  // namespace

void ComputePenaltyWeights(Game& game) { ComputePenaltyWeightsFor(game, TeamsOfPlay(game)); }

namespace {

void ComputePenaltyWeightsFor(Game& game, const PlayTeams& teams) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  if (AttackingState(s)) return;
  const bool preview = s.PreviewMode == 1;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  int& dp = s.DefPenaltyWeight;
  const double t = (1.3 * s.PenaltyEraFactor + 1) / 2.3;
  dp = RoundW(43 * t);
  Mul(dp, 1.07);
  // A factor of 0 counts as 1: added as the value of the test, with no jump
  // (any other factor plus 0 is itself).
  Mul(dp, 1 / (s.PenaltyFactor + static_cast<double>(s.PenaltyFactor == 0)));
  // The factors that hang on a comparison are read from small tables at its
  // outcome: nothing to jump over, where a side that changes with the puck
  // (or a count that moves through a game) made the jump a poor guess.
  static constexpr double kShortHanded[2] = {1.2, 0.4};
  Mul(dp, kShortHanded[s.Skaters(D) < s.Skaters(O)]);
  if (rules.FightFrequency != 3) Mul(dp, 1 + 0.1 * (rules.FightFrequency - 3));
  if (teams.College(2)) Mul(dp, 0.7);
  RegulatePenaltyRecord(game, dp);
  dp += 3 * static_cast<int>(rules.DoubleMinor != 0);
  if (!preview) {
    // More minutes for the defence than the offence plus m plus a draw of 1..3,
    // and the penalties so far against a drawn limit: a figure the draw's whole
    // range settles passes the draw over.
    const long ahead = static_cast<long>(s.PenaltyMinutes(D)) - s.PenaltyMinutes(O);
    const int period = s.Period;
    const int summaries = s.PenaltySummaryCount;
    WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
      for (int m : {0, 3, 5, 7})
        if (IntDrawAtMost(random, 3, ahead - m - 1)) Mul(dp, 0.5);
      // The limit's range for the first period, the second, and any other.
      static constexpr double kLimitLow[3] = {3, 8, 10};
      static constexpr double kLimitSpan[3] = {3, 5, 5};
      const unsigned row = std::min(static_cast<unsigned>(period - 1), 2u);
      const auto limit = [row](double r) { return kLimitLow[row] + kLimitSpan[row] * r; };
      if (AtLeastDraw(random, summaries, limit)) Mul(dp, 0.3);
    });
  }
  if (s.Period > 3) Mul(dp, 0.25);
  if (s.Skaters(1) != s.Skaters(2)) {
    Mul(dp, 0.25);
    if (dp < 1) dp = 1;
  }
  static constexpr double kRinkSide[2] = {0.97, 1.03};
  if (!Is(s.NeutralIce, "Y")) Mul(dp, kRinkSide[D == 1]);
  if (s.Period == rules.Periods) {
    if (s.ClockSeconds < 420) Mul(dp, 0.5);
    if (s.ClockSeconds < 150) Mul(dp, 0.3);
  }
  if (Is(s.PlayoffGame, "Y")) {
    if (s.Period == 1) Mul(dp, 0.99);
    else if (s.Period == 2) Mul(dp, 0.96);
    else {
      Mul(dp, 0.99);
      if (s.ClockSeconds < 720) Mul(dp, 0.9);
      if (s.ClockSeconds < 360) Mul(dp, 0.9);
      if (s.ClockSeconds < 180) Mul(dp, 0.9);
    }
  }
  Mul(dp, (s.Aggressiveness1(D) + 1) / 4.0);
  dp = RoundW(dp + (s.ZoneRating(D) + 1) / 2.2);
  s.OwnPenaltyWeight = RoundW(s.PenaltyEraFactor);
  if (s.PenaltyEraFactor < 1.5) {
    int boxed = 0;
    // The table is mostly still all zeros from its last fill: then nobody is
    // boxed and it need not be searched.
    if (!s.PenaltySeconds.AllAre(0) && AnyAboveZero(s.PenaltySeconds))
      ForEachMarkedGamePlayer(s, s.PenaltySeconds, D, [](int left) { return left > 0; }, [&](int, int) { ++boxed; });
    if (boxed >= 4) Mul(dp, 0.1);
    else if (boxed == 3) Mul(dp, 0.3);
  }
  double disc = 6.75 / (s.DisciplineRating(D) + 1);
  disc = disc < 0.9 ? 0.9 : (disc > 1.1 ? 1.1 : disc);
  if (s.Skaters(1) < 5 || s.Skaters(2) < 5) disc = 1;
  Mul(dp, disc);
  if (s.OwnPenaltyWeight > 25) s.OwnPenaltyWeight = 25;
  s.CoincidentalWeight = RoundW(0.07 * dp);
  if (s.PenaltyEraFactor >= 1.3) {
    s.CoincidentalWeight = RoundW(s.CoincidentalWeight + 0.2 * dp);
    Mul(dp, 0.8);
  }
  if (s.Period == 1) {
    if (s.ClockSeconds > 840) Mul(s.CoincidentalWeight, 0.7);
    if (s.ClockSeconds > 1020) Mul(s.CoincidentalWeight, 0.7);
  }
  RateFightChance(game);
  if (s.Period > rules.Periods) {
    Mul(dp, 0.2);
    Mul(s.OwnPenaltyWeight, 0.2);
    Mul(s.CoincidentalWeight, 0.2);
    MulL(s.FightWeight, 0.05);
  }
  if (s.Skaters(1) == 3 && s.Skaters(2) == 3) {
    for (int pass = 0; pass < (preview ? 1 : 2); ++pass) {
      const double f = pass == 0 ? 0.5 : 0.2;
      Mul(dp, f);
      Mul(s.OwnPenaltyWeight, f);
      Mul(s.CoincidentalWeight, f);
      MulL(s.FightWeight, f);
    }
  }
}

}  // namespace

void GatePenaltyWeights(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  auto zeroThree = [&] { s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0; };
  auto anyDoubleMinor = [&] {
    bool found = false;
    for (int side = 1; side <= 2 && !found; ++side)
      ForEachMarkedGamePlayer(s, s.PenaltyKind, side, [](int kind) { return kind == 5; }, [&](int, int) { found = true; });
    return found;
  };
  // A side of three takes no penalty: the weight is kept or cleared by a mask,
  // where a jump on each side's count went either way among the play's jumps.
  s.DefPenaltyWeight &= -int{s.Skaters(D) != 3};
  s.OwnPenaltyWeight &= -int{s.Skaters(O) != 3};
  if ((s.Skaters(1) < 5 || s.Skaters(2) < 5) && anyDoubleMinor()) zeroThree();
  if (Is(s.PrevResult, play::kPenalty)) zeroThree();
  if (s.Period > rules.Periods && s.Skaters(1) != s.Skaters(2)) {
    zeroThree();
    s.FightWeight = 0;
  }
  // Late in the first period (the clock above a draw of 1..120 plus 900).
  if (s.Period == 1 && IntDrawAtMost(game.Random, 120, s.ClockSeconds - 901)) {
    Mul(s.DefPenaltyWeight, 0.3);
    Mul(s.OwnPenaltyWeight, 0.3);
    Mul(s.CoincidentalWeight, 0.3);
  }
  if (s.ClockSeconds < 20 || s.DelayedPenaltyState != 0 || s.LineChangeDue == 1) {
    zeroThree();
    s.FightWeight = 0;
  }
  {
    const int def0 = s.DefPenaltyWeight;
    const int own0 = s.OwnPenaltyWeight;
    if (rules.Minor == 0 && rules.Major == 0) {
      s.DefPenaltyWeight = s.OwnPenaltyWeight = 0;
    } else {
      if (rules.Minor == 0) {
        s.DefPenaltyWeight -= RoundW(0.9 * def0);
        s.OwnPenaltyWeight -= RoundW(0.9 * own0);
      }
      if (rules.Major == 0) {
        s.DefPenaltyWeight -= RoundW(0.1 * def0);
        s.OwnPenaltyWeight -= RoundW(0.1 * own0);
      }
    }
    if (rules.Minor == 0 || rules.Major == 0) s.CoincidentalWeight = 0;
    if (s.DefPenaltyWeight < 0) s.DefPenaltyWeight = 0;
  }
  if (s.RivalLeagueYear >= 1973 && s.RivalLeagueYear <= 1976) Mul(s.DefPenaltyWeight, 1.3);
  if (s.RivalLeagueYear == 1978) Mul(s.DefPenaltyWeight, 1.1);
  // (Both rival-league changes of the penalty weight are made here; the
  // zone-entry and goal-chance changes of the same years come with the other
  // adjustments before the table.)
  if (!(s.ManualEntry == 1 && !s.CurrentPlayResult.empty())) {
    ApplyRivalryBoost(game);
    if (s.Skaters(1) != s.Skaters(2) && anyDoubleMinor()) {
      zeroThree();
      s.FightWeight = 0;
    }
    if (s.AllComputer == 0 && game.Setup.DisplayShotVideo == 1 && (s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1)) {
      zeroThree();
      s.FightWeight = 0;
    }
  }
}

}  // namespace kvx

namespace kvx {

void FindResult(Game& game) {
  GameState& s = game.State;
  PlayTeams teams;
  if (!SetUpPlayFor(game, teams)) return;
  // Nothing from here to the draw writes the play state: its text is read once.
  const StateCode state = play::StateCodeOf(s.CurrentPlayState);
  ComputeGoalChanceFor(game, state, teams);
  ComputePenaltyWeightsFor(game, teams);
  ComputeOutcomeWeights(game, state);
  if (s.PreviewMode == 1) return;
  GatePenaltyWeights(game);
  AdjustWeightsBeforeDraw(game);
  DrawPlayResult(game);
  HandOffPlay(game);
}

namespace {

void WriteDelayLines(Game& game) {
  GameState& s = game.State;
  s.PlayTime = 0;
  const char* kind = "BASIC";
  if (s.DisplayEventA == 1) kind = "LIGHTS";
  if (s.DisplayEventB == 1) kind = "SCOREBOARD";
  if (s.DisplayEventC == 1) kind = "HORN";
  if (s.DisplayEventD == 1) kind = "FAN";
  const std::string k = kind;
  const int n = s.PbpLineCount + 1;
  if (k == "BASIC") {
    s.AddPbpLine("a glass panel needs replacing");
    s.AddPbpLine("we'll have a little delay");
  } else if (k == "FAN") {
    for (const char* t : {"..", "a fan on the ice", "we'll have a little delay", ".."}) s.AddPbpLine(t);
  } else if (k == "HORN") {
    for (const char* t : {"the horn is stuck", "..", "we'll have a little delay", ""}) s.AddPbpLine(t);
  } else if (k == "LIGHTS") {
    for (const char* t : {"..", "..", "we'll have a little delay", "the lights are out"}) s.AddPbpLine(t);
  } else {
    for (const char* t : {"..", "..", "we'll have a little delay", "the scoreboard is not working"}) s.AddPbpLine(t);
  }
  if (k == "FAN" || k == "HORN" || k == "LIGHTS") s.DisplayValueA = n;
  if (k == "SCOREBOARD") s.DisplayValueB = n;
  const int dots = game.RandomInt(3) + 2;
  for (int i = 0; i < dots; ++i) s.AddPbpLine("..");
  s.AddPbpLine("now we're ready to go");
  s.CurrentPlayState.assign(play::kFaceoffCenter1);
  s.ClockSide = 1;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      s.ShiftLoad(side, slot) = 0;
      s.Energy(side, slot) = s.Stamina(side, slot);
    }
}

// Whether places 1..5 of a side hold the same slots in both tables. Each
// is compared and the differences gathered, with no jump per place: the place
// that differs went from play to play.
template <class Places>
bool SamePlaces(const Places& now, const Places& before, int side) {
  int differ = 0;
  for (int p = 1; p <= 5; ++p) differ |= now(side, p) ^ before(side, p);
  return differ == 0;
}

void CountPowerPlayOpportunity(GameState& s) {
  s.AdvantageSide = s.Skaters(2) < s.Skaters(1) ? 1 : (s.Skaters(1) < s.Skaters(2) ? 2 : 0);
  if (s.AdvantageSide == 0) return;
  const int a = s.AdvantageSide;
  const int t = GameState::OtherSide(a);
  bool counted = false;
  const bool unchanged = s.Skaters(1) == s.SkatersBeforePlay(1) && s.Skaters(2) == s.SkatersBeforePlay(2);
  if (unchanged) {
    counted = Is(s.CurrentPlayResult, play::kPenalty) && s.PlayTime == s.PenaltyExpirySeconds;
  } else {
    const bool shortGained = s.Skaters(t) > s.SkatersBeforePlay(t);
    const bool advLost = s.Skaters(a) < s.SkatersBeforePlay(a);
    const bool fiveFourToFiveThree = s.SkatersBeforePlay(a) == 5 && s.SkatersBeforePlay(t) == 4 && s.Skaters(a) == 5 && s.Skaters(t) == 3;
    const bool hadSix = s.SkatersBeforePlay(a) == 6;
    counted = !(shortGained || advLost || fiveFourToFiveThree || hadSix);
  }
  if (s.Skaters(t) > s.SkatersBeforePlay(t)) counted = false;
  if (counted && s.CurrentPowerPlayGoals <= 0) {
    ++s.PowerPlays(a);
    ++s.PeriodPowerPlays(a, GameState::PeriodSlot(s.Period));
  }
}

}  // namespace

void HandOffPlay(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  for (int side = 1; side <= 2; ++side) s.SideCounterG(side) = s.Skaters(side);
  if (Is(s.CurrentPlayResult, play::kDelay)) WriteDelayLines(game);
  for (int side = 1; side <= 2; ++side) s.SkatersBeforePlay(side) = s.Skaters(side);
  // The play's set-up updated the manpower. From there to the writer's update
  // the play is weighed and drawn, and the writer picks who takes part in a
  // penalty: none of it puts anybody in the box or on the ice, pulls a goalie
  // or moves the period, so the update stands.
  WritePlayByPlay(game, true);
  s.ManualResult = 0;
  if (game.RandomInt(35) == 1) s.ReboundPending = 1;
  game.Services.UpdateManpowerState(game);
  game.Services.RatePlayQuality(game);
  s.PlayStrengthSaved = s.PlayStrength;
  s.DescState2 = 1;
  SetText(s.PrevResult, s.CurrentPlayResult);
  // In regulation the manpower just worked out stands: rating the play touches
  // nothing it is worked out from, and a second pass over the same penalty box
  // gives the same skaters, text and cleared places. In overtime a second pass
  // can move on (extra skaters follow the count it finds), so it is made there.
  if (s.Period > rules.Periods) game.Services.UpdateManpowerState(game);
  CountPowerPlayOpportunity(s);
  StampPenaltySummary(game);
  CheckComputerGoalieChange(game);
  if (s.ClockSeconds - s.PlayTime <= 0) s.ClockRunsOut = 1;
  AnnounceTiedPeriodEnd(game);
  CheckTvTimeout(game);
  if (s.AllComputer == 0) DecayMomentum(game);
  for (int side = 1; side <= 2; ++side) {
    // The five places are compared together (see SamePlaces).
    const bool changed = s.PlaySkaters(1) != s.PlaySkaters(2) ||
                         (s.ChangesThisShift(side) == 1 && !SamePlaces(s.OnIce, s.PrevOnIce, side));
    if (changed) {
      s.Side = side;
      game.Services.ChooseComputerLines(game);
    }
  }
  s.FaceoffWonInZone = 0;
  if (ManpowerDifference(s) > 0 &&
      ((s.OffenseSide == 1 && s.Momentum < 0) || (s.OffenseSide == 2 && s.Momentum > 0)))
    s.Momentum = 0;
  CheckTimeouts(game);
  AdvanceClock(game);
  if (s.PbpLineCount == 0 && !Is(s.GameOver, "Y")) {
    const int O = s.OffenseSide == 2 ? 2 : 1;
    s.CarrierName = s.CarrierSlot > 0 ? s.PlayerNames(O, s.CarrierSlot) : std::string();
    const int number = 99 + game.RandomInt(3);
    const int variant = game.RandomInt(20);
    writer::AddJoinedLine(s, O, {s.CarrierName, " ", game.Services.Phrase(game, variant, number)});
    if (s.CarrierSlot > 0 && s.RecentGamePoints(O, s.CarrierSlot) == 0) {
      const PlayerRecord& c = s.SidePlayers(O, s.CarrierSlot);
      if (c.LastGameGoals > 1 || c.LastGameGoals + c.LastGameAssists > 2) s.RecentGamePoints(O, s.CarrierSlot) = 1;
    }
  }
  TellDumpInWonBack(game);
  s.ZoneEntryRemarkDone = 0;
  game.Display.ShowPlayByPlay();
  s.CallBoxOpen = 1;
  s.IceDisplayFlag.clear();
  s.ClearPbpLines();
  GameState::ClearTexts(s.SummaryLines);
  s.SummaryLineCount = 0;
  if (s.AllComputer == 0 && s.AutoCall != 1 && Is(s.PlayUntil, play::kPlayUntilNone)) game.Services.SetPlayBox(game);
  FinishPlayResult(game);
}

void FinishPlayResult(Game& game) {
  GameState& s = game.State;
  if (Is(s.CurrentPlayState, play::kOffense))
    for (int p = 1; p <= 6; ++p)
      if (s.CarrierSlot > 0 && s.OnIce(s.OffenseSide, p) == s.CarrierSlot) s.CallEntry = p;
  if (s.StopPlay != 1 && !Is(s.CurrentPlayCall, play::kEndPeriod)) {
    // The net frame's score is the game screen's: a game no window shows
    // leaves it.
    if (game.Display.GameScreenVisible()) {
      char score[48];
      game.Display.SetNetFrameScore(NetFrameScoreText(s.Score(1), s.Score(2), false, score));
    }
    if (Is(s.InternetHost, "Y")) game.Display.SendUpdate();
    return;
  }
  if (s.StopPlay != 1 && Is(s.CurrentPlayCall, play::kEndPeriod)) {
    AdvanceClock(game);
    if (s.StopPlay != 1) return;
  }
  ShowGameScreenAfterStop(game);
}

}  // namespace kvx
