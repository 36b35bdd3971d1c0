#include "engine/Grudges.h"

#include <string>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"

namespace kvx {

using writer::City;
using writer::PlayerOf;

namespace {

template <class Gen>
void MarkGrudgesWith(Game& game, Gen& random) {
  GameState& s = game.State;
  // Draws whose values cannot change the outcome are passed over (the
  // generator still moves past them, in the same order): for a player who
  // cannot qualify, for one whose fight rate is below the lowest bar, and for
  // each draw whose test the figures it is compared with already settle, or
  // whose test is no longer read.
  for (int side = 1; side <= 2; ++side) {
    for (int pos = 5; pos >= 1; --pos) {
      const int p = s.OnIce(side, pos);
      if (p <= 0 || p > kRosterSlots || s.Energy(side, p) <= 94) {
        random.Skip(2);  // r and the coin
        continue;
      }
      const double rate = s.FightRates(1, side, p);
      if (rate < 5) {
        // Neither bar (5 + 10 r, 5 + 20 r3) can be reached: only the coin
        // says whether the five draws of the grudge test follow.
        random.Skip(1);
        if (RandomInt(random, 2) == 1) random.Skip(5);
        continue;
      }
      // The rate against 5 + 10 r, or else the coin.
      if (AboveDraw(random, rate, [](double r) { return 5 + 10 * r; })) {
        random.Skip(1);
      } else if (RandomInt(random, 2) != 1) {
        continue;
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
    }
  }
}

}  // namespace

void MarkGrudges(Game& game) {
  game.State.GrudgeSlot.Fill(0);
  // The draws run on a register copy of the generator.
  WithLocalRandom(game.Random, [&](auto& random) { MarkGrudgesWith(game, random); });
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
