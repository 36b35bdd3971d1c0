#include "engine/Grudges.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"

namespace kvx {

using writer::City;
using writer::PlayerOf;

namespace {

// The draws of a fresh skater whose fight rate may reach the bar 5 + 10 r:
// the rate against that bar or else the coin, then the grudge test. Whether
// the grudge test was made (its five draws follow the first two).
template <class Gen>
bool MarkFighterGrudge(Game& game, Gen& random, int side, int p, double rate) {
  GameState& s = game.State;
  // The rate against 5 + 10 r, or else the coin.
  if (AboveDraw(random, rate, [](double r) { return 5 + 10 * r; })) {
    random.Skip(1);
  } else if (RandomInt(random, 2) != 1) {
    return false;
  }
  const PlayerRecord& pl = PlayerOf(s, side, p);
  // A replay season that runs cooler than his real one (fewer fights per
  // minute) makes him more likely to carry a grudge.
  double q = 1.0;
  const int games = pl.Stats(2).GP;
  const double replayRate = s.FightRates(2, side, p);
  // The games against a draw of 4..6.
  if (game.League.Rules.FightFrequency == 3 && rate > 0 && replayRate > 0) {
    if (IntDrawAtMost(random, 3, games - 3L)) q = replayRate / rate;
  } else {
    random.Skip(1);
  }
  // The games against 10 + 30 r1 and q against 0.9 + 0.4 r2, or else the
  // coin; the bar 5 + 20 r3 is read only for a grudge.
  bool grudge = AboveDraw(random, games, [](double r) { return 10 + 30 * r; });
  grudge = grudge ? BelowDraw(random, q, [](double r) { return 0.9 + 0.4 * r; }) : SkipDraw(random);
  if (grudge) random.Skip(1);
  else grudge = RandomInt(random, 2) == 1;
  if (grudge ? AtLeastDraw(random, rate, [](double r) { return 5 + 20 * r; }) : SkipDraw(random))
    s.GrudgeSlot(side) = p;
  return true;
}

// The same on the generator itself, for scripted draws.
[[gnu::noinline]] void MarkFighterGrudgeOn(Game& game, RandomState& random, int side, int p, double rate) {
  MarkFighterGrudge(game, random, side, p, rate);
}
// A fighter's draws on a run from `position`, which a run passed.
[[gnu::noinline]] bool MarkFighterGrudgeFrom(Game& game, std::uint64_t position, int side, int p, double rate) {
  LocalRandom run(position);
  return MarkFighterGrudge(game, run, side, p, rate);
}

// On a run, the skater's draws are made on a run of their own from the same
// place, and the run moves past them after: the run's state stays in its
// register for the skaters who never come here.
template <HeldConstants kHeld>
[[gnu::always_inline]] inline void MarkFighterGrudgeOn(Game& game, BasicLocalRandom<kHeld>& random, int side, int p,
                                                       double rate) {
  const bool tested = MarkFighterGrudgeFrom(game, random.Position(), side, p, rate);
  random.Skip(2);
  if (tested) random.Skip(5);
}

// Passes over n draws when `pass`: a run moves by a mask of the outcome, with
// no jump on a coin; the generator itself takes the plain test.
template <class Gen>
[[gnu::always_inline]] inline void SkipWhen(Gen& random, bool pass, std::uint64_t n) {
  if constexpr (requires { random.SkipIf(pass, n); }) random.SkipIf(pass, n);
  else if (pass) random.Skip(n);
}

// Each skater in turn, with the grudge test of a fresh one whose rate may
// reach the bar.
template <class Gen>
[[gnu::noinline]] void MarkGrudgesOneByOne(Game& game, Gen& random) {
  GameState& s = game.State;
  for (int side = 1; side <= 2; ++side) {
    const auto energy = ColumnOf(std::as_const(s.Energy), side);
    const auto rates = ColumnOf(std::as_const(s.FightRates.kinds(1)), side);
    for (int pos = 5; pos >= 1; --pos) {
      const int p = s.OnIce(side, pos);
      const bool onRoster = static_cast<unsigned>(p) - 1u < static_cast<unsigned>(kRosterSlots);
      const int k = onRoster ? p : 0;
      const bool fresh = onRoster & (energy[k] > 94);
      const double rate = rates[k];
      if (fresh & (rate >= 5)) {
        MarkFighterGrudgeOn(game, random, side, p, rate);
        continue;
      }
      random.Skip(1);  // r
      const bool coin = RandomInt(random, 2) == 1;
      SkipWhen(random, fresh & coin, 5);
    }
  }
}

template <class Gen>
void MarkGrudgesWith(Game& game, Gen& random) {
  GameState& s = game.State;
  // Draws whose values cannot change the outcome are passed over (the
  // generator still moves past them, in the same order): for a player who
  // cannot qualify, for one whose fight rate is below the lowest bar, and for
  // each draw whose test the figures it is compared with already settle, or
  // whose test is no longer read.
  //
  // Nearly every skater's rate is below the bar 5 + 10 r at every r, and about
  // a third of them are tired or away from the ice: for those the only value
  // read is the coin (the second of their two draws), which lets a fresh one
  // on to the five draws of the grudge test. Whether he is fresh goes either
  // way from skater to skater, so it only masks the coin, with no jump; the
  // coin of a tired one is drawn and not read (a draw passed over moves the
  // generator alike).
  //
  // Who is fresh, and whether a fresh one's rate reaches the lowest bar, is
  // read for all ten skaters first, before any draw: then a play where none
  // does (nearly every play) makes its draws in one run with no test between
  // them, and the rare other play goes through the skaters one by one.
  std::uint32_t fresh = 0;  // bit i: the i-th skater in the order of the draws
  int hot = 0;
  int i = 0;
  for (int side = 1; side <= 2; ++side) {
    const auto energy = ColumnOf(std::as_const(s.Energy), side);
    const auto rates = ColumnOf(std::as_const(s.FightRates.kinds(1)), side);
#pragma GCC unroll 5
    for (int pos = 5; pos >= 1; --pos, ++i) {
      const int p = s.OnIce(side, pos);
      const bool onRoster = static_cast<unsigned>(p) - 1u < static_cast<unsigned>(kRosterSlots);
      const int k = onRoster ? p : 0;
      const int f = int{onRoster} & int{energy[k] > 94};
      hot |= f & int{rates[k] >= 5};
      fresh |= static_cast<std::uint32_t>(f) << i;
    }
  }
  if (hot != 0) [[unlikely]] {
    MarkGrudgesOneByOne(game, random);
    return;
  }
#pragma GCC unroll 10
  for (int k = 0; k < 10; ++k) {
    random.Skip(1);  // r
    const bool coin = RandomInt(random, 2) == 1;
    const bool isFresh = ((fresh >> k) & 1u) != 0;
    SkipWhen(random, isFresh & coin, 5);
  }
}

}  // namespace

void MarkGrudges(Game& game) {
  game.State.GrudgeSlot.Fill(0);
  // The draws run on a register copy of the generator.
  WithHeldLocalRandom(game.Random, [&](auto& random) { MarkGrudgesWith(game, random); });
}

void CheckCheapShot(Game& game) {
  GameState& s = game.State;
  s.CheapShotVictim = 0;
  // The one in 150 and the one in ten are both drawn; a play where no cheap
  // shot can come reads neither, and the one in ten is read only with a
  // grudge on each side and no one in 150.
  const PlayResultText& r = s.CurrentPlayResult;
  if (s.ClockSeconds <= 30 || s.CurrentPlayState == play::kRush || s.DelayedPenaltyState != 0 ||
      r == play::kPenalty || r == play::kGoal) {
    game.Random.Skip(2);
    return;
  }
  const bool rare = game.RandomInt(150) == 1;
  const bool grudges = s.GrudgeSlot(1) > 0 && s.GrudgeSlot(2) > 0;
  const bool tempers = !rare && grudges ? game.RandomInt(10) == 1 : SkipDraw(game.Random);
  if (!(rare || tempers)) return;
  const int o = writer::ValidSide(s.OffenseSide);
  const int p = s.OnIce(o, game.RandomInt(5));
  if (p <= 0 || p > kRosterSlots) return;
  s.CheapShotVictim = p;
  s.Grudge = 1;
  const std::string_view n = TrimView(PlayerOf(s, o, p).ShortName.View());
  const int how = game.RandomInt(10);
  writer::AddJoinedLine(s, o, {n, how <= 3 ? " just got run over!" : how <= 5 ? " just got tripped!" : " just got leveled!"});
  const std::string_view noCall = TrimView(game.Services.Phrase(game, game.RandomInt(20), 209));
  if (r == play::kSave || play::IsFaceoffState(s.CurrentPlayState)) s.AddPbpLine("no call!", o);
  else writer::AddJoinedLine(s, o, {noCall, "!"});
  if (game.RandomInt(40) != 1) return;
  const std::string c = City(game, o);
  const int x = game.RandomInt(10);
  std::string line;
  if (x == 1) line = "that hit upset " + c + "!";
  else if (x == 2) line = c + " is upset with the hit!";
  else if (x <= 4) line = c + " is furious with the hit!";
  else if (x <= 6) line = c + " is irate with the hit!";
  else if (x <= 8) line.assign(c).append(" ").append(game.Services.Phrase(game, PickPhraseVariant(game.Random), 202));
  else line = c + " didn't like that hit!";
  s.AddPbpLine(line, o);
}

}  // namespace kvx
