// Fights: chance, fighters, narration and penalties.

#include "engine/Fights.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/OutcomeTable.h"
#include "engine/Penalties.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// The crowd reaction of a brawl's loudest lines.
constexpr int kBrawlRoar = 61;

using writer::Is;
using writer::PlayerOf;
using writer::TeamOf;

// Rounds a weight to a whole number; an exact half goes to the even neighbour, so 32.5 becomes 32
// and 33.5 becomes 34.
long RoundL(double v) { return RoundHalfEvenToLong(v); }
// Rounds after every factor, so the order of the calls is part of the result. A weight of 3 times
// 0.2 is 0.6, kept as 1, and times 0.6 is again kept as 1; multiplying by 0.12 in one step would
// give 0.36 and so 0. Once a weight has reached 0 no later factor can raise it.
void MulW(long& w, double f) { w = RoundL(static_cast<double>(w) * f); }

int TeamGames(const TeamRecord& t) { return t.Wins + t.Losses + t.Ties + t.OverTimeLosses; }

// Looks at places 1 to 5 only, so whoever stands at place 6 never counts. The search starts from
// 0, which is therefore the answer for a side with nobody at those places.
double TopRate(const GameState& s, int side) {
  double top = 0;
  for (int p = 1; p <= 5; ++p) {
    const int slot = s.OnIce(side, p);
    if (slot > 0 && slot <= kRosterSlots) top = std::max(top, s.FightRates(1, side, slot));
  }
  return top;
}

// Each side's highest fight rate on the ice and its sum of the skaters' rates,
// each pulled towards the other side's highest.
struct OnIceFightRates {
  // The highest rates before any pull or fight mark is applied.
  std::array<double, 3> Top;  // by side, 0 unused
  // The rates after the pull, the marks and the league settings. RateFightChanceWith starts its
  // weight from the mean of the two sides.
  std::array<double, 3> Sum;
};

// Works everything out from the state with no keeping. Both highest rates must be known before
// either side is summed, because each skater is pulled towards the other side's. The kept path
// below has to reach the same bits, so a change to a step here needs the same change, in the same
// place, in SideFightSum.
OnIceFightRates RateOnIceFighters(const Game& game) {
  const GameState& s = game.State;
  OnIceFightRates rated{{0, TopRate(s, 1), TopRate(s, 2)}, {0, 0, 0}};
  for (int side = 1; side <= 2; ++side) {
    const int o = GameState::OtherSide(side);
    for (int p = 1; p <= 5; ++p) {
      const int slot = s.OnIce(side, p);
      if (slot <= 0 || slot > kRosterSlots) continue;
      const PlayerRecord& pl = s.SidePlayers(side, slot);
      double r = s.FightRates(1, side, slot);
      // Three parts of the other side's highest to one part of his own, used only where it lowers
      // him. A rate of 40 against a highest of 20 gives (60 + 40) / 4 = 25. A rate of 10 against
      // 20 would give 17.5 and stays 10.
      const double pulled = (3 * rated.Top[o] + r) / 4;
      if (r > pulled) r = pulled;
      if (pl.Fights(3) > 0) r *= 0.2;
      // Comes on top of the factor before it: one fight leaves a fifth of the rate, two or more
      // leave 0.2 * 0.2 = 0.04 of it.
      if (pl.Fights(3) >= 2) r *= 0.2;
      if (s.RivalLeagueYear == 1973) r *= 0.3;
      // Under this setting only players with a count in Fights(1) can add to the sum, at one and a
      // half times their rate; the others add nothing.
      if (game.League.ToughnessTotal == 1) r = pl.Fights(1) > 0 ? r * 1.5 : 0;
      rated.Sum[side] += r;
    }
  }
  return rated;
}

// One side's skaters' rates, their highest and their fight marks, kept while
// the same skaters of the side are on the ice and its roster was not marked.
const GameState::FightSideKeep& KeptSideFighters(Game& game, int side, std::uint32_t places) {
  // Keeps what belongs to one side alone, namely raw rates and marks. The pull depends on the
  // opponents and the league settings on the game, so both are left to SideFightSum; that lets one
  // entry serve against any opposing unit.
  GameState& s = game.State;
  constexpr unsigned kEntries = GameState::FightSideKeep::kEntries;
  static_assert(std::has_single_bit(kEntries));
  // The shift keeps just enough top bits of the product to number the entries: with 16 entries it
  // would be 64 - 4 = 60, giving 0 to 15. This works only for a power of two, hence the assertion.
  // The first index is the side, so the two sides never share an entry.
  GameState::FightSideKeep& kept = s.FightSidesKept[static_cast<std::size_t>(side - 1)]
                                                   [(places * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(kEntries))];
  // Different units can fall on the same entry, so the whole key is compared and not just the
  // position in the table. A newer roster stamp also forces the entry to be filled again.
  if (kept.Used && kept.Places == places && kept.Stamp == s.RosterStamps(side)) return kept;
  double top = 0;
  bool plain = true;
  for (int p = 1; p <= 5; ++p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const int slot = s.OnIce(side, p);
    // Cleared before the slot is tested, so an empty place ends up with mark 0. Its rate may still
    // be that of an earlier unit, which does no harm as long as readers skip places whose mark is
    // 0.
    kept.Marks[i] = 0;
    if (slot <= 0 || slot > kRosterSlots) continue;
    const PlayerRecord& pl = s.SidePlayers(side, slot);
    const double r = s.FightRates(1, side, slot);
    kept.Rates[i] = r;
    // Bit 1 says the place is filled, 2 that he has fought in this game, 4 that he has done so at
    // least twice, 8 that Fights(1) is above 0. Two fights in this game and a count in Fights(1)
    // give 1 + 2 + 4 + 8 = 15.
    kept.Marks[i] = static_cast<std::uint8_t>(1 | (pl.Fights(3) > 0) << 1 | (pl.Fights(3) >= 2) << 2 | (pl.Fights(1) > 0) << 3);
    // Plain holds only if every filled place has the mark 1 and nothing more. Empty places have
    // already been passed by and do not spoil it. A count in Fights(1) alone does clear it, which
    // costs the longer loop but leaves the sum the same.
    plain = plain && kept.Marks[i] == 1;
    top = std::max(top, r);
  }
  kept.Plain = plain;
  kept.Top = top;
  kept.Places = places;
  kept.Stamp = s.RosterStamps(side);
  kept.Used = true;
  return kept;
}

// A side's sum of its skaters' rates, each pulled towards the other side's
// highest: the same steps, in the same order, as rating the side afresh.
double SideFightSum(const GameState::FightSideKeep& side, double otherTop, bool rival1973, bool realFights) {
  // Adds the places in order 1 to 5, as RateOnIceFighters does. Floating-point sums depend on
  // their order, and the checking build compares the results byte for byte.
  double sum = 0;
  // Nearly always nobody on the ice has fought and neither league setting
  // applies: each rate is only pulled, with no test of its marks.
  if ((int{side.Plain} & int{!rival1973} & int{!realFights}) != 0) {
    for (std::size_t i = 0; i < 5; ++i) {
      if (side.Marks[i] == 0) continue;
      double r = side.Rates[i];
      const double pulled = (3 * otherTop + r) / 4;
      if (r > pulled) r = pulled;
      sum += r;
    }
    return sum;
  }
  // The general loop. The factors must stay in the order pull, 0.2, 0.2, 0.3, 1.5, since
  // regrouping them, for instance as one factor of 0.04, could change the last bits of a rate.
  for (std::size_t i = 0; i < 5; ++i) {
    const unsigned marks = side.Marks[i];
    if (marks == 0) continue;
    double r = side.Rates[i];
    const double pulled = (3 * otherTop + r) / 4;
    if (r > pulled) r = pulled;
    if ((marks & 2) != 0) r *= 0.2;
    if ((marks & 4) != 0) r *= 0.2;
    if (rival1973) r *= 0.3;
    if (realFights) r = (marks & 8) != 0 ? r * 1.5 : 0;
    sum += r;
  }
  return sum;
}

#ifdef KVX_CHECK_WATCHES
// The checking build's comparison of kept rates with rates worked out afresh.
void CheckFightRates(const Game& game, const OnIceFightRates& kept, const char* fault) {
  // Compares bytes and not values, so even a difference in the last bit of a sum stops the
  // program. Both sides of the comparison must therefore use identical arithmetic.
  const OnIceFightRates fresh = RateOnIceFighters(game);
  if (std::memcmp(fresh.Top.data(), kept.Top.data(), sizeof kept.Top) != 0 ||
      std::memcmp(fresh.Sum.data(), kept.Sum.data(), sizeof kept.Sum) != 0) {
    std::fprintf(stderr, "fight chance: %s\n", fault);
    std::abort();
  }
}
#endif

// The rates above, kept while the same skaters are on the ice and neither
// roster was marked; the entry is placed by the top bits of a multiplicative
// hash of the places. A pairing of units not seen before is rated from each
// side's kept skaters.
OnIceFightRates KeptOnIceFightRates(Game& game) {
  // Looks in two layers. An entry for the full pairing answers at once; failing that, each side's
  // own entry supplies rates and marks and only the pull and the sums are worked out. Anything
  // that changes a rate or a fight count has to mark the roster, or an old answer is returned.
  GameState& s = game.State;
  // A place's two slots lie side by side in the table (the side runs
  // fastest): read as one word, side 1's in its low half and side 2's in its
  // high half, the five words of places 1..5 give both sides' keys at once,
  // each six bits a place. Every slot is tested at once: a slot outside six
  // bits rates the skaters afresh.
  static_assert(decltype(GameState::OnIce)::Index(2, 1) == decltype(GameState::OnIce)::Index(1, 1) + 1);
  // Reads through a const view, so that looking at the places is not taken for a write to the
  // table.
  const int* const pairs = &std::as_const(s).OnIce(1, 1);
  // The number of ints from one place's pair to the next place's pair.
  constexpr std::size_t kStride = decltype(GameState::OnIce)::Count1;
  std::uint64_t places = 0;
  std::uint64_t slots = 0;
#pragma GCC unroll 5
  // Place p is shifted by 6 * p bits, at most 24, so a side's key takes bits 0 to 29 of its half
  // and cannot run into the other's. Slots 3 and 7 at side 1's places 1 and 2 give 3 + 7 * 64 =
  // 451.
  for (std::size_t p = 0; p < 5; ++p) {
    std::uint64_t pair;
    std::memcpy(&pair, pairs + p * kStride, sizeof pair);
    slots |= pair;
    places |= pair << (6 * p);
  }
  constexpr std::uint64_t kSixBits = std::uint64_t{63} << 32 | 63;
  // Must come before the key is used. Slot 64 at place 1 would look the same as slot 1 at place 2,
  // and a negative slot sets high bits throughout its half; both leave bits outside the mask and
  // go to the full calculation.
  if ((slots & ~kSixBits) != 0) return RateOnIceFighters(game);
  constexpr unsigned kEntries = GameState::FightRatesOnIceKeep::kEntries;
  static_assert(std::has_single_bit(kEntries));
  GameState::FightRatesOnIceKeep& kept =
      s.FightRatesOnIceKept[(places * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(kEntries))];
  // The two league values are compared here because they change the sums without any roster being
  // marked. The sides' own entries need no such test, as they hold nothing that depends on these
  // values.
  if (kept.Used && kept.Places == places && kept.Stamps[0] == s.RosterStamps(1) && kept.Stamps[1] == s.RosterStamps(2) &&
      kept.RivalLeagueYear == s.RivalLeagueYear && kept.ToughnessTotal == game.League.ToughnessTotal) {
    const OnIceFightRates rates{kept.Top, kept.Sum};
#ifdef KVX_CHECK_WATCHES
    CheckFightRates(game, rates, "a fight rate changed without WatchRoster");
#endif
    return rates;
  }
  // The low half of the key is side 1's five places and the high half side 2's. Both references
  // stay good together, because the second call can only refill an entry of side 2.
  const GameState::FightSideKeep& visitors = KeptSideFighters(game, 1, static_cast<std::uint32_t>(places));
  const GameState::FightSideKeep& home = KeptSideFighters(game, 2, static_cast<std::uint32_t>(places >> 32));
  const bool rival1973 = s.RivalLeagueYear == 1973;
  const bool realFights = game.League.ToughnessTotal == 1;
  const OnIceFightRates rated{{0, visitors.Top, home.Top},
                              {0, SideFightSum(visitors, home.Top, rival1973, realFights),
                               SideFightSum(home, visitors.Top, rival1973, realFights)}};
#ifdef KVX_CHECK_WATCHES
  CheckFightRates(game, rated, "a side's fight rate changed without WatchRoster");
#endif
  kept = {true, places, {s.RosterStamps(1), s.RosterStamps(2)}, s.RivalLeagueYear, game.League.ToughnessTotal,
          rated.Top, rated.Sum};
  return rated;
}

// Penalty minutes per period of a side (the first period counts as one).
double MinutesPerPeriod(const GameState& s, int side) {
  // 14 minutes in the second period are 7 a period. The division is done in double, so 15 minutes
  // give 7.5. The lower bound of 1 also keeps a period of 0 from dividing by zero.
  return static_cast<double>(s.PenaltyMinutes(side)) / std::max(s.Period, 1);
}

// True when the folder ends in these eleven characters, the last of them the backslash. The length
// is tested first, because the subtraction would wrap round for a shorter path. Upper and lower
// case count as different.
bool ProjectionLeague(const Game& game) {
  const std::string& f = game.League.LeagueFolder;
  return f.size() >= 11 && f.compare(f.size() - 11, 11, "Projection\\") == 0;
}

// Gives an empty string when the setting is off, so callers can append it without a test.
// DescribeFight adds it to the names in the narration but leaves it out of the summary lines.
std::string Tag(Game& game, int side, int slot) {
  if (game.Setup.SportsmanshipInFights == 0) return {};
  return "(" + Trim(Str(PlayerOf(game.State, side, slot).Sports)) + ")";
}

std::string LastName(GameState& s, int side, int slot) { return Trim(PlayerOf(s, side, slot).LastName.Text()); }

// The next line added gets these marks (PbpLineKind); 0 = none pending.
struct LineWriter {
  Game& game;
  int pendingKind = 0;
  int pendingVolume = 0;  // crowd reaction of the next line added
  // Pending marks are used up by one line: set them before the call, and they are back at 0 after
  // it. The result is the number of the line, for callers that want to mark it further.
  int Add(const std::string& text, int side) {
    GameState& s = game.State;
    const int line = s.AddPbpLine(text, side);
    if (pendingKind != 0) s.PbpLineKind(line) = pendingKind;
    if (pendingVolume != 0) s.SoundVolume(line) = pendingVolume;
    pendingKind = 0;
    pendingVolume = 0;
    return line;
  }
  // Changes only the text of the latest line. Its side, kind and volume stay as they were, so a
  // replaced line keeps the crowd reaction given to the one it covers. Append works the same way.
  void Replace(const std::string& text) {
    GameState& s = game.State;
    s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = text;
  }
  void Append(const std::string& text) {
    GameState& s = game.State;
    s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) += text;
  }
};

// Notes against a narration line which place of each side is fighting. It must run after
// PickFighters has filled the places for that fight; a side without a fighter gets 0.
void SetVideoFlags(GameState& s, int line, int fight) {
  const int l = GameState::ClampIndex(line, kPbpLineCapacity);
  const int f = std::clamp(fight, 0, 5);
  for (int side = 1; side <= 2; ++side) s.VideoFlags(side, l) = s.FighterPositions(f, side);
}

}  // namespace

// ----------------------------------------------------------------------------
// Fight chance
// ----------------------------------------------------------------------------

namespace {

// What the fight chance reads of the two teams (see FightSeasonKeep).
void WorkOutFightSeasons(const Game& game, GameState::FightSeasonKeep& kept) {
  // The home side's era compares its season's fights a game with 0.6: a season at 0.9 gives 1.5,
  // and one at 0.03 gives 0.05, raised to the lower bound 0.1. Years outside 1921 to 2049 do not
  // touch the era table and leave the factor at 1.
  kept.HomeEra = 1;
  const int y = TeamOf(game, 2).SeasonYear;
  if (y > 1920 && y < 2050) kept.HomeEra = std::clamp(game.League.EraTable(y).FightsPerGame / 0.6, 0.1, 10.0);
  for (int side = 1; side <= 2; ++side) {
    const TeamRecord& t = TeamOf(game, side);
    const int games = TeamGames(t);
    const auto at = static_cast<std::size_t>(side);
    kept.SeasonYear[at] = t.SeasonYear;
    kept.Games[at] = games;
    // A team without games gets 0 instead of a division by zero. The cast comes before the
    // division, so 30 fights in 40 games are 0.75 and not 0.
    kept.FightsPerGame[at] = games > 0 ? static_cast<double>(t.Fights(2)) / games : 0;
  }
}

// The teams' figures, kept while both sides' teams and roster stamps stand.
const GameState::FightSeasonKeep& KeptFightSeasons(Game& game) {
  // There is a single entry, refilled when a team or a roster stamp differs. Neither the team
  // records nor the era table is compared here, so code that changes one of them must mark a
  // roster for the change to be seen.
  GameState& s = game.State;
  GameState::FightSeasonKeep& kept = s.FightSeasonKept;
  if (!kept.Known || kept.Teams[0] != s.SideTeam(1) || kept.Teams[1] != s.SideTeam(2) ||
      kept.Stamps[0] != s.RosterStamps(1) || kept.Stamps[1] != s.RosterStamps(2)) [[unlikely]] {
    WorkOutFightSeasons(game, kept);
    kept.Teams = {s.SideTeam(1), s.SideTeam(2)};
    kept.Stamps = {s.RosterStamps(1), s.RosterStamps(2)};
    kept.Known = true;
    return kept;
  }
#ifdef KVX_CHECK_WATCHES
  GameState::FightSeasonKeep fresh = kept;
  WorkOutFightSeasons(game, fresh);
  if (std::memcmp(&fresh.HomeEra, &kept.HomeEra, sizeof(double)) != 0 || fresh.SeasonYear != kept.SeasonYear ||
      fresh.Games != kept.Games ||
      std::memcmp(fresh.FightsPerGame.data(), kept.FightsPerGame.data(), sizeof kept.FightsPerGame) != 0) {
    std::fprintf(stderr, "fight chance: a team's record or the era table changed without WatchRoster\n");
    std::abort();
  }
#endif
  return kept;
}

// The chance, drawn through `random`: every draw of the routine goes through
// it, in the order written.
template <class Gen>
void RateFightChanceWith(Game& game, Gen& random) {
  // The number and order of draws matter as much as the weight, since later events read the same
  // generator. Each shortcut below passes over exactly as many draws as the path it replaces; a
  // draw that is added, dropped or moved shifts every result after it.
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  long& w = s.FightWeight;
  const OnIceFightRates rated = KeptOnIceFightRates(game);
  const std::array<double, 3>& top = rated.Top;
  const int diff = std::abs(s.Score(1) - s.Score(2));

  // Tempers from the penalty minutes of the game.
  if (diff < 2) {
    // The thresholds are drawn either way; they are read only after the 1-in-10 draw.
    // A side under the lowest threshold, or a grudge already marked, settles
    // the test: its three draws are passed over.
    const auto temper = [&](int lowest) {
      // RandomInt(n) gives 1 to n, so a threshold is never below lowest + 1. With 7 the thresholds
      // run from 8 to 14, with 10 from 11 to 20. Two sides at 10 and 9 minutes a period can
      // therefore raise the grudge in the first call but not in the second.
      if (s.Grudge == 1 || MinutesPerPeriod(s, 1) < lowest + 1 || MinutesPerPeriod(s, 2) < lowest + 1) {
        random.Skip(3);
        return;
      }
      if (!RandomIntIsOne(random, 10)) {
        random.Skip(2);
        return;
      }
      const int t1 = RandomInt(random, lowest) + lowest;
      const int t2 = RandomInt(random, lowest) + lowest;
      if (MinutesPerPeriod(s, 1) >= t1 && MinutesPerPeriod(s, 2) >= t2) s.Grudge = 1;
    };
    temper(7);
    temper(10);
  }

  const GameState::FightSeasonKeep& season = KeptFightSeasons(game);
  // Era of the home side's team.
  const double h = season.HomeEra;

  // Sums of 25 and 40 start the weight at 32.5, rounded to 32. From here on it is a whole number
  // after every step.
  w = RoundL((rated.Sum[1] + rated.Sum[2]) / 2);

  {
    // Both sides' highest rates must pass, each against its own draw. When the first fails the
    // second is settled, yet its draw is still passed over, so two draws go either way.
    const auto both = [&](auto line) {
      const bool first = AboveDraw(random, top[1], line);
      return first ? AboveDraw(random, top[2], line) : SkipDraw(random);
    };
    // The line lies between 10 and 25 here and between 10 and 40 in the next test. Passing both
    // makes the weight nine times as large.
    if (both([](double u) { return 10 + 15 * u; })) MulW(w, 3);
    if (both([](double u) { return 10 + 30 * u; })) MulW(w, 3);
  }
  // The tension may end: nothing to draw for when there is none.
  if (s.FaceoffTension == 0) random.Skip(1);
  else if (RandomIntIsOne(random, 5)) s.FaceoffTension = 0;
  // This factor decides more than any other. A weight of 20 in a calm game goes to 4 and, after
  // the 0.6 below, to 2. With a grudge it goes to 140 and then 84; with faceoff tension it also
  // takes the factor 10 and ends at 840 after the same steps.
  MulW(w, (s.Grudge == 1 || s.FaceoffTension == 1) ? 7 : 0.2);
  if (s.FaceoffTension == 1) MulW(w, 10);
  MulW(w, 0.6);
  if (season.SeasonYear[static_cast<std::size_t>(writer::ValidSide(s.DefenseSide))] > 2016) MulW(w, 0.8);
  MulW(w, h);
  const bool projection =
      season.SeasonYear[static_cast<std::size_t>(writer::ValidSide(s.OffenseSide))] == 2013 && ProjectionLeague(game);
  if (projection) MulW(w, 0.5);
  // The league's fight factor, or 1 where it is 0, taken as the goal
  // factor's divisor is, with no jump (the jump on it was mispredicted at
  // nearly every play).
  MulW(w, 1 / GoalDivisor(s.FightFactor));
  // A setting of 3 is neutral, 1 gives a third and 0 takes the weight to 0. The divisor is written
  // 3.0 so that the division is not done in whole numbers.
  MulW(w, rules.FightFrequency / 3.0);
  // The clock tests add up, as a clock under 180 is also under 360 and 720. With 170 seconds left
  // in the last period the factors come to 0.3 * 0.7 * 0.7 * 0.7, about 0.10 before rounding.
  if (Is(s.PlayoffGame, "Y")) {
    MulW(w, 0.3);
    if (s.Period >= rules.Periods) {
      if (s.ClockSeconds < 720) MulW(w, 0.7);
      if (s.ClockSeconds < 360) MulW(w, 0.7);
      if (s.ClockSeconds < 180) MulW(w, 0.7);
    }
  }
  if (Manpower(s, 1) != Manpower(s, 2)) MulW(w, 0.5);
  if (projection) MulW(w, 0.5);
  // Early in the first period (the clock above 14..17 minutes).
  if (s.Period == 1 && IntDrawTest(random, 4, [&](int k) { return s.ClockSeconds > (k + 13) * 60; })) MulW(w, 0.7);
  // Touches the weight for coincidental penalties and not the fight weight: it is dropped as soon
  // as either side has fewer than five.
  if (Manpower(s, 1) < 5 || Manpower(s, 2) < 5) s.CoincidentalWeight = 0;
  if (s.Period > rules.Periods) {
    MulW(w, 0.1);
  } else if (s.Period == rules.Periods) {
    // A close game late in the last period (the clock under 181..480).
    const bool late = diff < 2 ? IntDrawTest(random, 300, [&](int k) { return s.ClockSeconds < k + 180; })
                               : SkipDraw(random);
    if (late) MulW(w, 0.1);
  }
  {
    // games <= RandomInt(7) + 2; the minutes' threshold is read only when that holds.
    const bool early = IntDrawAtLeast(random, 7, season.Games[1] - 2L);
    const double minutes = MinutesPerPeriod(s, 2);
    const bool angry = early ? IntDrawTest(random, 7, [minutes](int k) { return minutes >= k + 7; }) : SkipDraw(random);
    if (early && angry) MulW(w, 0.3);
  }
  // An opening fight late in the first period between two teams that fight
  // often: its six draws are passed over when the clock, a team's games or
  // its fights a game rule it out whatever they draw.
  const auto openingPossible = [&] {
    // Tests the easiest value each draw could ask for: 10 + 1 games, more than 0.5 fights a game,
    // and a clock above 1000 + 1. If these fail, no draw can succeed. The six draws are one for
    // the clock, two for each side and one for the 1-in-30 chance.
    for (int side = 1; side <= 2; ++side) {
      const auto at = static_cast<std::size_t>(side);
      if (season.Games[at] < 11 || season.FightsPerGame[at] <= 0.5) return false;
    }
    return s.ClockSeconds > 1001;
  };
  if (s.EarlyFightNoted == 0 && s.Period == 1 && !openingPossible()) {
    random.Skip(6);
  } else if (s.EarlyFightNoted == 0 && s.Period == 1) {
    const bool late = s.ClockSeconds > RandomInt(random, 200) + 1000;
    bool teams = true;
    for (int side = 1; side <= 2; ++side) {
      const int games = season.Games[static_cast<std::size_t>(side)];
      const bool played = games >= RandomInt(random, 10) + 10;
      const double u = random.Rnd();
      const double perGame = season.FightsPerGame[static_cast<std::size_t>(side)];
      // Both draws of the side are taken above, before this line. Moving them into the condition
      // would skip draws once one test had failed, and the count would no longer match the six
      // that are passed over otherwise.
      teams = teams && played && perGame > 0.5 + 0.8 * u;
    }
    const bool opening = RandomIntIsOne(random, 30);
    // Sets the weight outright, whatever the factors made of it, even 0.
    if (late && teams && opening) w = 750;
  }
  w = std::clamp(w, 0L, 750L);
}

}  // namespace

// Leaves the result in FightWeight, from 0 to 750. The weight is cleared first, so a league
// without fighting gets 0 and uses up no draws.
void RateFightChance(Game& game) {
  long& w = game.State.FightWeight;
  w = 0;
  if (game.League.Rules.NoFighting == 1) return;
  // The draws run on a register copy of the generator.
  WithLocalRandom(game.Random, [&](auto& random) { RateFightChanceWith(game, random); });
}

// ----------------------------------------------------------------------------
// Fighters
// ----------------------------------------------------------------------------

void PickFighters(Game& game) {
  // Fills names, slots and places for each fight, one fighter a side. DescribeFight and the
  // penalty routines read them, so this must run before those. With a manual result the fighters
  // are left as they were entered.
  GameState& s = game.State;
  if (s.ManualResult == 1) return;
  s.DoubleFightMajor.Fill(0);
  const double top[3] = {0, TopRate(s, 1), TopRate(s, 2)};
  const int fights = std::clamp(s.FightCount, 0, 5);
  for (int k = 1; k <= fights; ++k) {
    for (int side = 1; side <= 2; ++side) {
      // Cleared before the side's count is tested, so that a side with fewer fighters than fights
      // keeps slot 0 there. DescribeFight takes a 0 as a sign not to tell that fight.
      s.FightNames(k, side).clear();
      s.FightSlots(k, side) = 0;
      s.FighterPositions(k, side) = 0;
      if (s.PenaltyCalled(side) < k) continue;
      const int o = GameState::OtherSide(side);
      // Place 6 joins the search only if the goalie is pulled and an extra attacker is on: 5 + 1 *
      // 1 = 6. Otherwise the product is 0 and the goalie is not considered.
      const int last = std::clamp(5 + s.GoaliePulled(side) * s.ExtraAttacker(side), 5, 6);
      double best = -1;
      for (int p = 1; p <= last; ++p) {
        const int slot = s.OnIce(side, p);
        // The mark set at the end of an earlier fight rules the player out here, so nobody is
        // picked for two fights.
        if (!s.IsGamePlayer(side, slot) || s.PenalisedPosition(side, p) == 1) continue;
        // Read, not written: the watched tables note only their writes.
        const GameState& r = s;
        if (r.Unavailable(side, slot) != 0 || r.PenaltySeconds(side, slot) > 0 || r.MisconductSeconds(side, slot) > 0)
          continue;
        const PlayerRecord& pl = s.SidePlayers(side, slot);
        const double rate = s.FightRates(1, side, slot);
        double v = rate + 1;
        // The three draws are taken for every eligible player before his rate is looked at, so the
        // rates do not change how many are used.
        const double u1 = game.Rnd();
        const int early = game.RandomInt(2);
        const double u2 = game.Rnd();
        // Holds back a strong fighter when the other side has nobody to match him. It can happen
        // in fight 1, in fight 2 for half the draws, and never from fight 3 on, as the draw of
        // RandomInt(2) is at most 2.
        if (rate > 10 + 30 * u1 && k <= early && top[o] < 1 + 2 * u2) v = 0;
        if (game.League.Rules.AlternateReality == 1) v *= 1 + pl.FormModifier * 0.05;
        // Added after the zero above, so in a line brawl a player held back there still scores 1.
        // The toughness test that follows can set him to 0 again.
        if (s.LineBrawl == 1) v += 1;
        if (game.League.ToughnessTotal == 1 && pl.Fights(1) == 0) v = 0;
        // The last draw, below 1, only separates near equals: scores of 4 and 5 become 40 to 41
        // and 50 to 51 and cannot change places, while two equal scores are settled by it. A score
        // of 0 still beats the starting -1, so somebody is picked whenever anyone is eligible.
        v = v * 10 + game.Rnd();
        if (v > best) {
          best = v;
          s.FightSlots(k, side) = slot;
          s.FighterPositions(k, side) = p;
        }
      }
      if (s.FightSlots(k, side) > 0) {
        s.PenalisedPosition(side, s.FighterPositions(k, side)) = 1;
        s.FightNames(k, side) = s.PlayerNames(side, s.FightSlots(k, side));
      }
    }
  }
}

// ----------------------------------------------------------------------------
// Narration
// ----------------------------------------------------------------------------

namespace {

// Decides fight i: 0 a draw, else the winning side.
int FightWinner(Game& game, int i) {
  // Values 1 to 69 go on to a winner, so a fight is won 69 times in 100 and drawn 31 times. The
  // tests then run in order, and each may overturn the one before.
  GameState& s = game.State;
  if (!(game.RandomInt(100) < 70)) return 0;
  const int slot1 = s.FightSlots(i, 1), slot2 = s.FightSlots(i, 2);
  const int sports[3] = {0, PlayerOf(s, 1, slot1).Sports, PlayerOf(s, 2, slot2).Sports};
  const int slots[3] = {0, slot1, slot2};
  int w = game.RandomInt(2);
  // Half the time the coin flip above stands. Otherwise side 1 wins unless side 2 comes out lower
  // on Sports plus a draw of 1 to 5. With equal Sports that happens in 10 of 25 cases, because a
  // tie stays with side 1.
  if (game.RandomInt(2) == 1) {
    w = 1;
    const int a = game.RandomInt(5);
    const int b = game.RandomInt(5);
    if (sports[2] + a < sports[1] + b) w = 2;
    if (game.RandomInt(10) <= 9) {
      const int o = GameState::OtherSide(w);
      // Looks only at the man about to lose: if his fight rate beats a line from 16 to 35 he wins
      // after all, however high the other's rate is.
      if (s.FightRates(1, o, slots[o]) > game.RandomInt(20) + 15) w = o;
    }
  }
  // Comes last and is not repeated. A winner with Sports of 8 or more gives the win away, one with
  // 7 does so half the time, and the other man is not tested in turn.
  if (sports[w] >= game.RandomInt(2) + 6) w = GameState::OtherSide(w);
  return w;
}

// Lets a fighter of this play go after an opponent who has no penalty yet. It reads and adds to
// the marks made by PickFighters, and AssessFighter turns the result into a doubled major, so it
// has to run between the two.
void SecondFight(Game& game, LineWriter& out) {
  GameState& s = game.State;
  int side = 0, pos = 0, slot = 0;
  bool stop = false;
  // Draws until a ready fighter turns up or the 1-in-20 draw ends the search;
  // after 200 draws the search ends with nobody.
  for (int tries = 0; tries < 200 && !stop; ++tries) {
    side = game.RandomInt(2);
    pos = game.RandomInt(5);
    slot = s.OnIce(side, pos);
    const bool exists = s.IsGamePlayer(side, slot);
    const double u = game.Rnd();
    // The 1-in-20 draw is taken only if the fighter was not ready. It can also end the search on
    // an empty place, which is why the player is tested again after the loop.
    stop = (exists && s.FightRates(1, side, slot) > 7 + 20 * u) || game.RandomInt(20) == 1;
  }
  if (!stop || !s.IsGamePlayer(side, slot) || s.ManualEntry == 1 || s.PenalisedPosition(side, pos) != 1) return;
  if (!(s.FightRates(1, side, slot) > 7 + 30 * game.Rnd())) return;
  const int o = GameState::OtherSide(side);
  // Places 1 to 5 only, so the opposing goalie is never chosen.
  const int vp = game.RandomInt(5);
  const int victim = s.OnIce(o, vp);
  if (!s.IsGamePlayer(o, victim) || s.PenalisedPosition(o, vp) == 1) return;
  if (!(s.FightRates(1, o, victim) > 1 + 10 * game.Rnd())) return;
  out.Add("and now " + LastName(s, side, slot) + " is going after " + LastName(s, o, victim) + "!", side);
  s.PenalisedPosition(o, vp) = 1;
  // This table is indexed by place first and side second, the other way round from
  // PenalisedPosition on the line above.
  s.DoubleFightMajor(pos, side) = 1;
}

}  // namespace

// Tells the fights picked by PickFighters and settles what follows from them: winner, momentum,
// injury and summary. Many draws are taken only if an earlier test passed, so their number varies
// with the course of the play. The count is at least 1 here, and a fight short of a fighter is
// skipped inside the loop.
void DescribeFight(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  LineWriter out{game};
  const int O = s.OffenseSide == 2 ? 2 : 1;
  const int D = GameState::OtherSide(O);
  const int fights = std::clamp(s.FightCount, 1, 5);

  s.FightThisPlay = 1;
  ++s.TotalFights;
  if (s.PostPlayFight == 1) ++s.PostPlayFights;
  s.FightOnPlay = 1;

  {
    const bool a = game.RandomInt(5) == 1;
    const bool old = a && TeamOf(game, O).SeasonYear <= game.RandomInt(30) + 1970;
    const bool b = old || game.RandomInt(10) == 1;
    if (b && !Is(s.InjuryThisPlay, "Y")) {
      const int r = game.RandomInt(10);
      out.Add(r <= 3 ? "the puck is jammed along the boards"
                     : r <= 5 ? "tied up along the boards" : r <= 7 ? "tied up in the corner" : "the puck is frozen along the boards",
              O);
      // Set after the line was added, so the mark goes to the next line and not to the one about
      // the puck.
      out.pendingKind = 31;
    }
  }

  bool melee = s.LineBrawl == 1 || fights > 2;
  if (!melee) {
    const bool a = game.RandomInt(2) == 1;
    // Reached with at most two fights. Two need the draw to be 1, which together with the first
    // draw makes one chance in four; a single fight never becomes a melee, as the line is at least
    // 2.
    melee = a && fights >= game.RandomInt(2) + 1;
  }
  if (melee) {
    out.Add(game.RandomInt(10) <= 2 ? "we have fights breaking out!" : "we have multiple fights!", O);
    if (fights > 3 && game.RandomInt(2) == 1) out.Add("we've got a line brawl!", O);
    if (fights > 2 && game.RandomInt(2) == 1) out.Add("at least 3 fights going on!", O);
    if (fights > 2 && s.GoalieFight == 1) out.Add("even the goalies are getting involved!", O);
    if (fights > 1 && game.RandomInt(3) == 1) out.Add("free sticks and gloves for everyone!", O);
  }

  // AssessFighter compares each fighter with these slots to tell the first fight from the later
  // ones.
  for (int side = 1; side <= 2; ++side) s.FirstFighterSlot(side) = s.FightSlots(1, side);

  bool bedlamDone = false;
  bool cheapShot = false;
  for (int i = 1; i <= fights; ++i) {
    const int slot1 = s.FightSlots(i, 1), slot2 = s.FightSlots(i, 2);
    // A fight needs a fighter on each side; a side that had nobody eligible
    // leaves that fight untold.
    if (slot1 == 0 || slot2 == 0) continue;
    const std::string n1 = s.FightNames(i, 1) + Tag(game, 1, slot1);
    const std::string n2 = s.FightNames(i, 2) + Tag(game, 2, slot2);

    if (i == 1 && !melee && s.PostPlayFight != 1 && game.RandomInt(20) == 1)
      out.Add(game.RandomInt(10) <= 2 ? "lots of contact" : "nasty collision out there!", O);
    // Drawn anew for each fight until it fits. The draw is 1 to 3, so a fourth or fifth fight
    // cannot start it, and it is told at most once.
    if (!bedlamDone && fights > 2 && i == game.RandomInt(3)) {
      bedlamDone = true;
      static constexpr const char* kBedlam[] = {"",
                                                "bedlam on the ice!",
                                                "we have a melee!",
                                                "punches are being thrown everwhere!",
                                                "it's a free-for-all out there!",
                                                "we have a donnybrook on the ice!",
                                                "skirmishes everywhere!",
                                                "we have a major brouhaha on the ice!",
                                                "we have a knock-down-drag-out brawl!",
                                                "we have a full scale brawl on the ice!",
                                                "we have a full scale brawl on the ice!"};
      out.pendingVolume = kBrawlRoar;
      out.Add(kBedlam[std::clamp(game.RandomInt(10), 1, 10)], O);
      if (game.RandomInt(2) == 1) {
        const int r = game.RandomInt(10);
        out.Add(r <= 3 ? "this will be tough to sort out!"
                       : r <= 5 ? "this will fill the penalty box!"
                                : r == 6 ? "this will fill the sin bin!" : r == 7 ? "this will fill the bin!" : "lots of penalties coming up!",
                O);
      }
    }
    // Marks the line that is about to be added, so that the places go with the first line of this
    // fight; at the end of the table it falls back to the last line.
    SetVideoFlags(s, std::min(s.PbpLineCount + 1, kPbpLineCapacity), i);

    const int r = game.RandomInt(10);
    if (r == 1) {
      out.Add("we have a fight!", O);
      const int v = game.RandomInt(10);
      const std::string verb = v == 1 ? "drilled" : v == 2 ? "nailed" : v == 3 ? "landed a haymaker on" : "punched";
      std::string line = n1 + " " + verb + " " + n2;
      if (game.RandomInt(2) == 1) line = n2 + " " + verb + " " + n1;
      out.Add(line + "!", O);
    } else if (i == 1) {
      if (fights == 1) {
        out.Add(game.RandomInt(10) == 1 ? "fight time!" : "we have a fight!", O);
        s.PbpLineKind(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = 31;
        if (s.Period == 1 && s.ClockSeconds > 1020 && s.EarlyFightNoted == 0) {
          // Also ends the opening-fight chance in RateFightChanceWith, which asks for this to be
          // 0.
          s.EarlyFightNoted = 1;
          out.Add(game.RandomInt(10) <= 2 ? "the boys are starting early today!" : "they're starting early today!", O);
        }
        // The instigator is the first fighter of the defending side. One who is no enforcer is
        // told as taking a cheap shot; an enforcer is only if his Sports is no higher than a draw
        // of 1 to 5, so with Sports 5 one time in five and above that never.
        if (s.InstigatorPenalty == 1) {
          const int dSlot = s.FightSlots(1, D), oSlot = s.FightSlots(1, O);
          const PlayerRecord& dp = PlayerOf(s, D, dSlot);
          const std::string nd = s.FightNames(1, D) + Tag(game, D, dSlot);
          const std::string no = s.FightNames(1, O) + Tag(game, O, oSlot);
          const bool notEnforcer = dp.Enforcer == 0;
          if (notEnforcer || dp.Sports <= game.RandomInt(5)) {
            const int t = game.RandomInt(10);
            out.Replace(nd + (t <= 3 ? " took a cheap shot at " : t <= 5 ? " took a shot at " : " took a poke at ") + no + "!");
            cheapShot = true;
          } else if (game.RandomInt(3) == 1) {
            out.Replace(nd + (game.RandomInt(10) <= 3 ? " is looking for action!" : " wants to fight!"));
            const int t = game.RandomInt(10);
            out.Add(std::string(t <= 3 ? "and he took a shot at " : t <= 5 ? "and he threw a punch at " : "and he took a poke at ") + no + "!",
                    D);
          }
        }
      }
      out.Add(n1 + " and " + n2, O);
      // Both names were already given in the line about the shot, so the line that has just named
      // them again is written over.
      if (cheapShot) out.Replace(game.RandomInt(10) <= 3 ? "they'll fight!" : "and now they're going at each other!");
      if (fights > 1) {
        const int a = game.RandomInt(10);
        out.Append(a <= 2 ? " going after each other" : a <= 4 ? " duking it out" : a == 5 ? " in a wrestling match" : " going at it");
      }
    } else {
      const int a = game.RandomInt(10);
      // Later fights write over the latest line instead of adding one, which saves room in the
      // narration.
      out.Replace(n1 + " and " + n2 + (a <= 2 ? " also after each other" : a <= 4 ? " also going at it" : " also fighting"));
    }

    if (game.RandomInt(2) == 1) {
      const int a = game.RandomInt(10);
      if (a <= 2) out.Add("the gloves are off!", O);
      else if (a <= 4) out.Add("gloves are off!", O);
      else if (a <= 6) out.Add("they're really going at it!", O);
      else {
        const int variant = game.RandomInt(20);
        std::string phrase(game.Services.Phrase(game, variant, 211));
        // The phrase comes from outside and may be empty; the fallback keeps the sentence whole.
        if (phrase.empty()) phrase = "will drop the gloves!";
        out.Add("they " + phrase, O);
      }
    }

    const int f1 = s.FightSlots(1, 1), f2 = s.FightSlots(1, 2);
    if (PlayerOf(s, 1, f1).Enforcer == 1 && PlayerOf(s, 2, f2).Enforcer == 1 && f1 > 0 && f2 > 0 && game.RandomInt(2) == 1) {
      out.pendingVolume = kBrawlRoar;
      out.Add("lots of punches landed!", O);
      if (game.RandomInt(2) == 1) out.Replace("punches fast and furious!");
      if (game.RandomInt(2) == 1) out.Add("..", O);
      if (game.RandomInt(2) == 1) out.Add(LastName(s, 2, f2) + " and " + LastName(s, 1, f1) + "!", O);
      if (game.RandomInt(2) == 1) out.Add("still going at it!", O);
      SetVideoFlags(s, s.PbpLineCount, i);
    }

    const int w = FightWinner(game, i);
    // A draw has 0 for both sides, and the names below stay empty. Code that uses the loser must
    // therefore test the winner first.
    const int l = w == 0 ? 0 : GameState::OtherSide(w);
    const std::string winner = w == 0 ? std::string() : s.FightNames(i, w);
    const std::string loser = w == 0 ? std::string() : s.FightNames(i, l);
    if (w != 0) {
      if (game.RandomInt(50) == 1) {
        const int a = game.RandomInt(10);
        out.Add(a <= 2 ? winner + " with a great left cross!"
                       : a <= 4 ? winner + " with a great uppercut!"
                                : a <= 6 ? winner + " with a flury of punches!"
                                         : a == 7 ? winner + " snapped " + loser + "'s head back!" : winner + " with a great right cross!",
                w);
        const int b = game.RandomInt(10);
        out.Add(loser + (b <= 2 ? " is wobbly" : b <= 4 ? " is getting dominated" : " is struggling"), l);
      }
      const int a = game.RandomInt(10);
      static constexpr const char* kWin[] = {"", " knocks him down!", " takes him to the ice!", " is dominating this fight!"};
      if (a <= 3) out.Add(winner + kWin[std::max(a, 1)], w);
      else if (a == 4) out.Add(loser + " is in trouble!", l);
      else if (a == 5) out.Add(loser + " goes down!", l);
      else if (a == 6) out.Add("down goes " + loser + "!", l);
      else if (a == 7) out.Add(loser + " can't get a punch through", l);
      else if (a == 8) out.Add(winner + " is winning this fight!", w);
      else out.Add(winner + " took him down!", w);
    }
    {
      const int a = game.RandomInt(10);
      std::string line = a == 1 ? "they're separated"
                         : a == 2 ? "the ref intervenes"
                         : a == 3 ? "the ref separates them"
                         : a == 4 ? "they're separated after some good punches"
                                  : ((s.PenaltyCalled(1) > 1 || i > 1) ? "the ref separates them" : "they're separated");
      out.Add(line, 0);
    }
    bool bleeding = false;
    if (w == 0) {
      out.Add(game.RandomInt(10) == 1 ? "no clear winner in that fight" : "call that one a draw", 0);
    } else {
      s.MomentumCounter = 0;
      const double step = w == 1 ? 0.1 : -0.1;
      // Momentum above 0 is in favour of side 1, below 0 of side 2. A win is worth 0.1 or, half
      // the time, 0.2, and the bounds hold it: 0.45 plus 0.2 stays at 0.5.
      s.Momentum += step;
      if (game.RandomInt(2) == 1) s.Momentum += step;
      s.Momentum = std::clamp(s.Momentum, -0.5, 0.5);
      if (game.RandomInt(10) == 1 && !Is(s.InjuryThisPlay, "Y") && !Is(s.NextZone, play::kIcing)) {
        static constexpr const char* kBlood[] = {"",
                                                 " will need a quick doctor visit",
                                                 " has his bell rung",
                                                 " got it handed to him",
                                                 " left some blood on the ice",
                                                 " needs a few stitches",
                                                 " will require some stitches",
                                                 " lost a little blood",
                                                 " will require some stitches",
                                                 " will require some stitches",
                                                 " will require some stitches"};
        out.Add(loser + kBlood[std::clamp(game.RandomInt(10), 1, 10)], l);
        bleeding = true;
      }
      // A loser told as bleeding counts as hurt even if the injury rule is off; otherwise it takes
      // the rule, no delayed penalty and a 10-in-100 draw. Both ways ask that nobody is injured
      // yet on this play, so several fights give at most one injury.
      const bool hurt = bleeding || (rules.Injury == 1 && !Is(s.InjuryThisPlay, "Y") && !Is(s.NextZone, play::kIcing) &&
                                     s.DelayedPenaltyState == 0 && game.RandomInt(100) <= 10);
      if (hurt) {
        s.HitSlot = s.FightSlots(i, l);
        s.HitSide = l;
        s.InjuryThisPlay = "Y";
      }
    }
    s.AddSummaryLine(w != 0 ? winner + " wins a fight with " + loser : s.FightNames(i, 1) + " and " + s.FightNames(i, 2) + " fight to a draw");
  }

  if (s.GoalieFight == 1) {
    const std::string g1 = LastName(s, 1, s.OnIce(1, 6)), g2 = LastName(s, 2, s.OnIce(2, 6));
    const int a = game.RandomInt(10);
    out.Add(a <= 3 ? "and now the goalies are fighting!" : a <= 5 ? g1 + " and " + g2 + " are fighting!" : "now " + g1 + " and " + g2 + " are fighting!",
            O);
    out.Add("they are finally separated", O);
  }
  SecondFight(game, out);
}

// ----------------------------------------------------------------------------
// Penalties
// ----------------------------------------------------------------------------

namespace {

// Codes 1, 2 and 3 stand for 5, 10 and 20 minutes. Code 0 is a game misconduct: it still returns
// 600 seconds, so 10 minutes are charged, while the shown minutes are 0 and the time reads GAME.
int MisconductLengthSeconds(int length) { return length == 1 ? 300 : length == 3 ? 1200 : 600; }
int MisconductMinutesShown(int length) { return length == 1 ? 5 : length == 2 ? 10 : length == 3 ? 20 : 0; }
std::string MisconductTime(int length, int flag) {
  if (flag == 1 || length == 0) return "GAME";
  return length == 1 ? "5:00" : length == 2 ? "10:00" : "20:00";
}

template <class T>
void AddTo(T& field, int n) {
  writer::Bump(field, n);
}

// Scope 3 lowering of a fighter's rate by his fights in this game.
// The fight his caller has just counted marks the roster: the fight chance
// keeps what it reads of these.
void LowerFightRate(GameState& s, int side, int slot) {
  // Expects the fight to be counted already. A rate of 40 falls to 12 when the count is 1, stays
  // there at exactly 2 and becomes 0 from 3 on. The roster is marked even if the rate stays the
  // same, because the count itself has changed.
  const int f = s.SidePlayers(side, slot).Fights(3);
  if (f == 1) s.FightRates(1, side, slot) *= 0.3;
  if (f > 2) s.FightRates(1, side, slot) = 0;
  s.WatchRoster(side);
}

std::string SummaryHead(Game& game, int side, int slot) {
  GameState& s = game.State;
  std::string e = TeamOf(game, side).Abbrev.Text() + " " + s.PlayerNames(side, slot);
  // Shows the penalty minutes as they stand at the call, so the new minutes must be added to the
  // player before the head is built.
  if (!Is(s.CurrentGameKind, "E")) e += " (" + Str(PlayerOf(s, side, slot).Stats(2).PIM) + "),";
  return e;
}

// The narrator's name of a player: the number part, then first and last name.
std::string SpokenName(const PlayerRecord& p) {
  std::string part;
  const std::string number = Trim(p.UniformNumber.Text());
  // Val gives 0 for both "0" and "00", the same as for no number at all, so these two are named to
  // be spoken as real numbers.
  if (number == "0" || number == "00" || Val(number) > 0) part = "  number " + number + " , ";
  return part + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text());
}

}  // namespace

// Charges one fighter: first a possible misconduct, then the time, marks and counts of the fight.
// The order matters, because the third-fight test needs the count from before this fight and the
// lowered rate the count after it. A place without a player of the game is left alone.
void AssessFighter(Game& game, int side, int position) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  side = writer::ValidSide(side);
  position = std::clamp(position, 1, 6);
  const int slot = s.OnIce(side, position);
  if (!s.IsGamePlayer(side, slot)) return;
  PlayerRecord& p = s.SidePlayers(side, slot);
  const int major = rules.MajorLength + 2;
  const bool instigator = side == s.DefenseSide && s.InstigatorPenalty == 1;

  // The major, its time and the box are the assessment's own; here the third
  // fight and the instigator's minor in front of the major.
  s.ThirdFightMajor = rules.ThreeFightMajors == 1 && p.Fights(3) == 2 ? 1 : 0;
  if (instigator) {
    s.InstigatorMinor(side, slot) = 1;
    s.SubstituteServes(side, slot) = 0;
    s.PenaltyMinutesCalled += 2;
    ++s.BoxCountsA(side, slot);
  }

  // Misconduct. The marks belong to the fighter's place on the ice: the
  // writer sets them for the play's penalised players and a fighter adds to
  // his own.
  if (rules.Misc == 1 || s.ThirdFightMajor == 1) {
    int& extraMark = s.ExtraPenaltyMark(side, position);
    int& gameMark = s.MisconductMark(side, position);
    if (game.RandomInt(50) == 1) extraMark = 1;
    // Half the fighters who were not in the side's first fight get the extra mark and, if the rule
    // is on, the game mark as well.
    if (game.RandomInt(2) == 1 && s.FirstFighterSlot(side) != 0 && s.FirstFighterSlot(side) != slot) {
      extraMark = 1;
      if (rules.GameMisconduct == 1) gameMark = 1;
    }
    bool misconduct = s.InstigatorMinor(side, slot) == 1 || s.ThirdFightMajor == 1;
    // The extra mark alone is not enough early on. In the first 5 minutes of a 20-minute first
    // period it takes a 1-in-3 draw; later, or with less than 900 seconds left, it counts at once.
    if (!misconduct && extraMark == 1) {
      const bool a = game.RandomInt(3) == 1;
      misconduct = a || s.Period > 1 || s.ClockSeconds < 900;
    }
    if (misconduct) {
      s.BoxCountsB(side, slot) = 1;
      s.PenaltyFlag2(side, slot) = 99;
      s.MisconductSeconds(side, slot) = MisconductLengthSeconds(rules.MiscConductLength);
      if (rules.MiscConductLength == 0) {
        s.Unavailable(side, slot) = 1;
        s.WatchRoster(side);
        s.MisconductFlag(side, slot) = 1;
      }
      if (rules.GameMisconduct == 1 && (gameMark == 1 || s.ThirdFightMajor == 1)) {
        s.MisconductFlag(side, slot) = 1;
        s.MisconductCalled = 1;
        // Replaces the length set above, so a game misconduct is charged as 10 minutes under any
        // length setting.
        s.MisconductSeconds(side, slot) = 600;
        s.Unavailable(side, slot) = 1;
        s.WatchRoster(side);
        // Three hurdles in a row: Sports within 1 to 3 of the limit, then a 1-in-50 draw or fewer
        // earlier suspensions than 4 to 13, then 60 chances in 100. The draws stop at the first
        // one failed.
        if (rules.Susp == 1 && p.Sports <= game.RandomInt(3) + rules.MaxSports) {
          const bool a = game.RandomInt(50) == 1 || p.GamesSuspended < game.RandomInt(10) + 3;
          if (a && game.RandomInt(100) <= 60) {
            s.PlayerBoxStatus(side, slot) = 1;
            SuspendPlayer(game, side, slot);
          }
        }
      }
      // Taken from the seconds after both branches have set them. The same minutes go to the team
      // and to the player, which keeps the team's total equal to the sum of its players'.
      const int minutes = s.MisconductSeconds(side, slot) / 60;
      s.PenaltyMinutes(side) += minutes;
      for (int sc = 2; sc <= 3; ++sc) AddTo(p.Stats(sc).PIM, minutes);
      s.PenaltyName = "misconduct";
      s.PenaltyKind(side, slot) = 3;
    }
  }

  // The fight's own statistics; the common ones (penalty minutes, the major
  // or the instigator's minor by kind, the misconduct, the game count), the
  // summary and the log follow in the assessment.
  s.SubstituteServes(side, slot) = rules.MajorSub == 1 ? 1 : 0;
  // An instigator serves his own time even where the rule lets a substitute serve majors.
  if (instigator) s.SubstituteServes(side, slot) = 0;
  s.PenaltyName = "fighting";
  s.VideoFlags(side, GameState::ClampIndex(s.PenaltyCalledLine, kPbpLineCapacity)) = position;
  const bool twice = s.DoubleFightMajor(position, side) == 1;
  // With a major of 5 minutes, a second fight and the instigator's minor make 5 * 2 + 2 = 12
  // minutes, thus 720 seconds in the box.
  s.PenaltyMinutesCalled = (twice ? major * 2 : major) + (instigator ? 2 : 0);
  // The instigator's two minutes run in front of his major, so his time in
  // the box includes them.
  s.PenaltySeconds(side, slot) = s.PenaltyMinutesCalled * 60;
  s.CoincidentalPenalty(side, slot) = 1;
  s.MajorMark(side, slot) = 1;
  for (int sc = 2; sc <= 3; ++sc) {
    AddTo(p.Fights(sc), twice ? 2 : 1);
    if (twice) AddTo(p.MajorPenalties(sc), 2);
  }
  if (twice) ++s.GameCounterD(side, slot);
  LowerFightRate(s, side, slot);
}

namespace {

// Bench-clearing brawl (after every fighter is assessed). Marks the joiners.
void BenchClearingBrawl(Game& game, PerPlayer<int>& joined) {
  // Lets players from the bench join, side 1 leading and side 2 catching up, and returns them in
  // `joined` for FinishFightPenalties to charge. The chance is 33 in 100 for home seasons 1968 to
  // 1973, 28 for 1974 to 1986 and 5 otherwise.
  GameState& s = game.State;
  const int y = TeamOf(game, 2).SeasonYear;
  const int t = (y >= 1968 && y <= 1973) ? 33 : (y >= 1974 && y <= 1986) ? 28 : 5;
  const bool possible = game.RandomInt(100) <= t;
  const bool a = s.PenaltyCalled(1) >= game.RandomInt(3);
  const bool b = s.PenaltyCalled(2) >= game.RandomInt(3);
  if (!(possible && a && b && s.PbpLineCount < 21)) return;
  // The most joiners a side may have: usually 2 to 4, now and then up to 6, rarely up to 10.
  int n = game.RandomInt(3) + 1;
  if (game.RandomInt(10) == 1) n = game.RandomInt(5) + 1;
  if (game.RandomInt(100) == 1) n = game.RandomInt(9) + 1;
  s.BrawlJoined = 0;
  s.BrawlJoiners.Fill(0);
  // The passes end once the sides are level or one has nobody; a side with no
  // willing player left would keep them going, so at most 20 passes are run.
  for (int pass = 0; pass < 20; ++pass) {
    for (int side = 1; side <= 2; ++side) {
      for (int draw = 0; draw < 50; ++draw) {
        const int slot = game.RandomInt(50);
        if (s.BrawlJoiners(side) >= n || !s.IsGamePlayer(side, slot)) continue;
        // Read, not written: the watched tables note only their writes.
        const GameState& r = s;
        if (r.Unavailable(side, slot) != 0 || r.TimeOnIce(side, slot) <= 20 || r.PenaltySeconds(side, slot) != 0 ||
            r.MisconductFlag(side, slot) != 0 || r.InBox(side, slot) != 0 || r.MisconductSeconds(side, slot) != 0 ||
            joined(side, slot) == 1 || r.InjuryState(side, slot) != 0)
          continue;
        bool onIce = false;
        for (int k = 1; k <= 6; ++k) onIce = onIce || s.OnIce(side, k) == slot;
        // Side 2 may not get ahead of side 1, so equal numbers end the passes below.
        if (onIce || (side == 2 && s.BrawlJoiners(2) >= s.BrawlJoiners(1))) continue;
        const int sports = s.SidePlayers(side, slot).Sports;
        // A player with Sports 3 joins on draws of 3 to 9, seven in nine. Once both sides have a
        // joiner he gets a second draw, and only then can one with Sports above 9 come in, by the
        // 1-in-1000 chance.
        bool willing = sports <= game.RandomInt(9);
        if (!willing && s.BrawlJoiners(1) > 0 && s.BrawlJoiners(2) > 0)
          willing = sports <= game.RandomInt(9) || game.RandomInt(1000) == 1;
        if (!willing) continue;
        ++s.BrawlJoiners(side);
        joined(side, slot) = 1;
        if (s.BrawlJoined == 0) {
          s.BenchesCleared = 1;
          s.AddPbpLine("and the benches are clearing!", 0);
          s.AddPbpLine("..", 0);
        }
        s.BrawlJoined = 1;
        const int v = game.RandomInt(10);
        const int pl = game.RandomInt(10);
        s.AddPbpLine(s.PlayerNames(side, slot) + " " + (v == 1 ? "dives into" : v == 2 ? "flies into" : v == 3 ? "enters" : "joins") +
                         " " + (pl == 1 ? "the fracas" : pl == 2 ? "the melee" : pl <= 4 ? "the fight" : "the brawl"),
                     side);
      }
    }
    // At one against one the brawl may still grow: half the time another pass is run, as long as
    // the narration has room.
    if (s.BrawlJoiners(1) == 1 && s.BrawlJoiners(2) == 1 && s.PbpLineCount < 20 && game.RandomInt(2) == 1) continue;
    if (s.BrawlJoiners(1) == 0 || s.BrawlJoiners(2) == 0 || s.BrawlJoiners(2) >= s.BrawlJoiners(1)) break;
  }
  // A brawl needs two sides. If only one came, its marks are wiped here, and no joiner is
  // penalised later.
  if (s.BrawlJoiners(1) == 0 || s.BrawlJoiners(2) == 0) {
    s.BrawlJoiners.Fill(0);
    joined.Fill(0);
  }
}

void MisconductLines(Game& game, int side, int slot) {
  GameState& s = game.State;
  const int len = game.League.Rules.MiscConductLength;
  if (s.MisconductSeconds(side, slot) <= 0 && s.MisconductFlag(side, slot) == 0) return;
  if (len >= 1 && len <= 3) {
    const std::string d = Str(MisconductMinutesShown(len));
    s.AddPbpLine("plus " + d + " minutes misconduct", side);
    s.PenaltyText += " , plus " + d + " minutes misconduct , ";
    // With a length set and a game misconduct, the line just added is written over. The seconds
    // can go to 0 because AssessFighter has already charged the minutes, so this must not run
    // before it.
    if (s.MisconductFlag(side, slot) == 1) {
      s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = "plus game misconduct!";
      s.MisconductSeconds(side, slot) = 0;
      s.PenaltyText += " , plus game misconduct , ";
    }
  } else {
    s.AddPbpLine("plus game misconduct!", side);
    s.PenaltyText += " , plus game misconduct , ";
  }
}

}  // namespace

// Runs after every fighter has been assessed, since the lines read the misconducts set there. It
// then goes through the fighters, the skaters who stayed out, the joiners and the goalies; each
// part marks places or players that the later ones read.
void FinishFightPenalties(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int major = rules.MajorLength + 2;
  PerPlayer<int> joined;
  joined.Fill(0);
  BenchClearingBrawl(game, joined);

  {
    int marked[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) marked[side] += s.PenalisedPosition(side, p);
    s.AddPbpLine(marked[1] > 1 || marked[2] > 1 ? "the long list of penalties.." : "the penalties..", 0);
  }

  // Fighting lines.
  for (int side = 1; side <= 2; ++side) {
    bool first = true;
    for (int p = 1; p <= 6; ++p) {
      const int slot = s.OnIce(side, p);
      if (s.PenalisedPosition(side, p) != 1 || !s.IsGamePlayer(side, slot)) continue;
      const PlayerRecord& pl = s.SidePlayers(side, slot);
      s.PenaltyName = "fighting";
      // Has to agree with the doubling in AssessFighter, which charged these minutes. Here they
      // are only told.
      const int m = s.DoubleFightMajor(p, side) == 1 ? major * 2 : major;
      s.NewPenaltyThisPlay(side, slot) = 1;
      const std::string line = s.PlayerNames(side, slot) + " " + Str(m) + " minutes, " + "fighting";
      s.AddPbpLine(line, side);
      s.AddSummaryLine(line);
      s.PenaltyText += first ? " " + writer::City(game, side) + " penalty to " : " , and ";
      first = false;
      s.PenaltyText += SpokenName(pl) + " , " + " , " + " " + Trim(Str(m)) + " minutes for fighting " + " ,  ";
      if (side == s.DefenseSide && s.InstigatorPenalty == 1) {
        s.AddPbpLine("plus 2 minutes instigating", side);
        s.SubstituteServes(side, slot) = 0;
        s.PenaltyText += " , plus two minutes instigating , ";
      }
      MisconductLines(game, side, slot);
    }
  }

  // Misconducts for skaters who stayed out of the fight.
  for (int side = 1; side <= 2; ++side) {
    if (!(s.PenaltyCalled(side) < s.Skaters(side))) continue;
    for (int p = 1; p <= 5; ++p) {
      const int slot = s.OnIce(side, p);
      if (!s.IsGamePlayer(side, slot) || s.PenalisedPosition(side, p) == 1) continue;
      const double rate = s.FightRates(1, side, slot);
      // All six draws are taken before the rate is tested, so each skater uses the same number.
      // The lines run from 5 to 25, from 1 to 6 and, after the whistle, from 10 to 40.
      const bool a = game.RandomInt(50) == 1;
      const double u1 = game.Rnd();
      const bool b = game.RandomInt(1000) == 1;
      const double u2 = game.Rnd();
      const bool c = game.RandomInt(20) == 1;
      const double u3 = game.Rnd();
      if (!((a && rate > 5 + 20 * u1) || (b && rate > 1 + 5 * u2) || (c && s.PostPlayFight == 1 && rate >= 10 + 30 * u3))) continue;
      PlayerRecord& pl = s.SidePlayers(side, slot);
      s.InBox(side, slot) = 1;
      // Besides the penalty itself, this keeps him from being chosen to serve the goalie's penalty
      // further down.
      s.PenalisedPosition(side, p) = 1;
      s.SubstituteServes(side, slot) = 1;
      s.MajorMark(side, slot) = 1;
      s.PenaltyKind(side, slot) = 3;
      s.PenaltyFlag2(side, slot) = 99;
      s.PenaltyState(side, slot) = 1;
      s.WatchFatigue(side, slot);
      s.BoxCountsB(side, slot) = 1;
      ++s.GameCounterD(side, slot);
      s.MisconductCalled = 1;
      for (int sc = 2; sc <= 3; ++sc) AddTo(pl.Misconducts(sc), 1);
      const int len = rules.MiscConductLength;
      s.MisconductSeconds(side, slot) = MisconductLengthSeconds(len);
      if (len == 0) s.MisconductFlag(side, slot) = 1;
      if (len >= 1 && len <= 3) {
        const std::string d = Str(MisconductMinutesShown(len));
        s.AddPbpLine("and " + Trim(pl.LastName.Text()) + " gets a " + d + " minute misconduct!", side);
        s.PenaltyText += " , " + d + " minutes misconduct , ";
      } else {
        s.AddPbpLine("and " + Trim(pl.FirstName.Text()) + " " + Trim(pl.LastName.Text()) + " gets a game misconduct!", side);
        s.PenaltyText += " with a game misconduct , ";
      }
      const int minutes = s.MisconductSeconds(side, slot) / 60;
      for (int sc = 2; sc <= 3; ++sc) AddTo(pl.Stats(sc).PIM, minutes);
      s.PenaltyMinutes(side) += minutes;
      // Named as the misconduct it is (not as the last fighting major).
      s.AddPenaltySummary(SummaryHead(game, side, slot) + " 0:00/" + MisconductTime(len, s.MisconductFlag(side, slot)) + " - misconduct");
    }
  }

  // Penalties of the brawl's joiners.
  if (s.BrawlJoiners(1) > 0 && s.BrawlJoiners(2) > 0) {
    s.AddPbpLine("and..", 0);
    for (int side = 1; side <= 2; ++side) {
      PerPlayer<int> done;
      done.Fill(0);
      bool firstJoiner = true;
      // Picks the joiners in random order. All 1000 draws are made even after the last one is
      // found, so the count does not depend on the brawl. With 50 slots the chance of missing a
      // given joiner is 0.98 to the power 1000, about 2 in a thousand million.
      for (int draw = 0; draw < 1000; ++draw) {
        const int slot = game.RandomInt(50);
        if (joined(side, slot) != 1 || done(side, slot) == 1 || !s.IsGamePlayer(side, slot)) continue;
        done(side, slot) = 1;
        PlayerRecord& pl = s.SidePlayers(side, slot);
        const int m = major;
        s.NewPenaltyThisPlay(side, slot) = 1;
        s.PenaltyMinutes(side) += m;
        for (int sc = 2; sc <= 3; ++sc) {
          AddTo(pl.MajorPenalties(sc), 1);
          AddTo(pl.Fights(sc), 1);
          AddTo(pl.Stats(sc).PIM, m);
        }
        s.PenaltyKind(side, slot) = 2;
        s.SubstituteServes(side, slot) = 1;
        ++s.GameCounterD(side, slot);
        // Adds to his time instead of setting it, unlike the major of a fighter on the ice.
        s.PenaltySeconds(side, slot) += m * 60;
        LowerFightRate(s, side, slot);
        s.CoincidentalPenalty(side, slot) = 1;
        s.MajorMark(side, slot) = 1;
        s.InBox(side, slot) = 1;
        s.PenaltyState(side, slot) = 1;
        s.WatchFatigue(side, slot);
        s.AddPbpLine(s.PlayerNames(side, slot) + " " + Str(m) + " minutes, " + "fighting", side);
        s.PenaltyText += SpokenName(pl) + " , " + " , " + " " + Trim(Str(m)) + " minutes for fighting " + " ,  ";
        s.AddPenaltySummary(SummaryHead(game, side, slot) + " " + Str(m) + ":00 - " + "fighting");
        // The first joiner drawn on each side also gets a game misconduct, on top of the major
        // already charged above.
        if (firstJoiner) {
          firstJoiner = false;
          const int len = rules.MiscConductLength;
          s.PenaltyFlag2(side, slot) = 99;
          s.MisconductCalled = 1;
          s.MisconductSeconds(side, slot) = MisconductLengthSeconds(len);
          if (len == 0) {
            s.Unavailable(side, slot) = 1;
            s.WatchRoster(side);
            s.MisconductFlag(side, slot) = 1;
          }
          const int minutes = s.MisconductSeconds(side, slot) / 60;
          s.PenaltyMinutes(side) += minutes;
          for (int sc = 2; sc <= 3; ++sc) {
            AddTo(pl.Stats(sc).PIM, minutes);
            AddTo(pl.Misconducts(sc), 1);
          }
          s.BoxCountsB(side, slot) = 1;
          s.PenaltyKind(side, slot) = 3;
          if (len >= 1 && len <= 3) {
            const std::string d = Str(MisconductMinutesShown(len));
            s.AddPbpLine("plus " + d + " minutes misconduct", side);
            s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = "plus game misconduct!";
            s.PenaltyText += " , plus " + d + " minutes misconduct , ";
            s.PenaltyText += " , plus game misconduct , ";
          } else {
            s.AddPbpLine("plus game misconduct!", side);
            s.PenaltyText += " , plus game misconduct , ";
          }
          s.MisconductFlag(side, slot) = 1;
          s.Unavailable(side, slot) = 1;
          s.WatchRoster(side);
          s.AddPenaltySummary(SummaryHead(game, side, slot) + " " + Str(m) + ":00/" + MisconductTime(len, 1) + " - " + "fighting");
          // Must stay last: the minutes were worked out from these seconds, and he has left the
          // game, so no time is left to run.
          if (len >= 1 && len <= 3) s.MisconductSeconds(side, slot) = 0;
        }
      }
    }
  }

  // The goalies' fight.
  if (s.GoalieFight == 1) {
    for (int side = 1; side <= 2; ++side) {
      const int goalie = s.OnIce(side, 6);
      if (!s.IsGamePlayer(side, goalie)) continue;
      // Searches the three forwards for the lowest Defense among those without a penalty. On a tie
      // the later place wins because of the <=, so values of 5, 3 and 3 choose place 3. A 0 after
      // the loop means nobody was free.
      int server = 0;
      int lowest = 1000;
      for (int p = 1; p <= 3; ++p) {
        const int slot = s.OnIce(side, p);
        if (!s.IsGamePlayer(side, slot) || s.PenalisedPosition(side, p) == 1) continue;
        if (s.SidePlayers(side, slot).Defense <= lowest) {
          lowest = s.SidePlayers(side, slot).Defense;
          server = slot;
        }
      }
      PlayerRecord& g = s.SidePlayers(side, goalie);
      s.PenaltyName = "fighting";
      s.PenaltyMinutesCalled = 5;
      s.AddPbpLine(Trim(g.LastName.Text()) + " " + Str(5) + ":00, " + "fighting", side);
      // Team minutes as the goalie's own, so that the team's total stays the
      // sum of its players' (the line shows the 5:00 of the fight).
      s.PenaltyMinutes(side) += major;
      for (int sc = 2; sc <= 3; ++sc) {
        AddTo(g.MajorPenalties(sc), 1);
        AddTo(g.Fights(sc), 1);
        AddTo(g.Stats(sc).PIM, major);
      }
      ++s.GameCounterD(side, goalie);
      LowerFightRate(s, side, goalie);
      s.MajorMark(side, goalie) = 1;
      // The goalie stays in net: the box marks go to whoever serves. Without
      // an unmarked forward nobody serves and the goalie's penalty is only
      // counted.
      if (server > 0) {
        s.AddPbpLine(s.PlayerNames(side, server) + " will serve the" + " " + Str(5) + " minutes", side);
        s.ServedBy(side, server) = 1;
        s.InBox(side, server) = 1;
        s.NewPenaltyThisPlay(side, server) = 1;
        s.PenaltyKind(side, server) = 2;
        s.SubstituteServes(side, server) = 1;
        // The server sits out the time, while the minutes, the major and the fight stay on the
        // goalie's record.
        s.PenaltySeconds(side, server) = major * 60;
        s.MajorMark(side, server) = 1;
        s.CoincidentalPenalty(side, server) = 1;
      }
      s.AddPenaltySummary(SummaryHead(game, side, goalie) + " " + Str(major) + ":00" + " - fighting");
    }
  }
}

}  // namespace kvx
