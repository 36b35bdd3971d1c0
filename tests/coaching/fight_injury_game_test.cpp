// Whole computer-versus-computer games with fights and injuries: over a number
// of seeded games fights are fought and players get hurt, while every on-ice
// position holds an eligible player and the books still balance.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CoachGame.h"

namespace kvx::test {
namespace {

// Coaching services that look at the ice whenever a call is made.
class IceWatchingServices : public CoachingServices {
 public:
  std::vector<std::string> Faults;
  int EmptyNets = 0;  // calls made with nobody in a side's net and the goalie not pulled

  void ChooseComputerStrategy(Game& game) override {
    const GameState& s = game.State;
    for (int side = 1; side <= 2; ++side) {
      if (s.OnIce(side, 6) == 0 && s.GoaliePulled(side) == 0) ++EmptyNets;
    }
    CheckOnIce(s, Faults, [&s](int side, int, int slot) {
      std::vector<std::string> more;
      if (s.InjuryState(side, slot) != 0) more.push_back("injured");
      if (s.Unavailable(side, slot) != 0 || s.PlayerStatus(side, slot) > 0) more.push_back("out of the game");
      return more;
    });
    CoachingServices::ChooseComputerStrategy(game);
  }
};

struct RoughGame {
  CoachGame g;
  IceWatchingServices watch;
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, watch};

  RoughGame(const std::string& name, std::uint64_t seed) : g(name, seed) {
    LeagueRules& rules = g.fixture.League().Rules;
    rules.FightFrequency = 10;  // brutal: enough fights to see them in a few games
    rules.Injury = 1;
    rules.MajorLength = 3;      // five-minute majors
    rules.Misc = 1;
    rules.MiscConductLength = 2;
    rules.GameMisconduct = 1;
    // An era of about one fight in two games and 82-game seasons.
    for (int y = 1900; y <= 2050; ++y) {
      g.fixture.League().EraTable(y).FightsPerGame = 0.6;
      g.fixture.League().EraTable(y).g = 82;
    }
    // Every player missed half of his real 82-game season, so each owes games
    // to the replay and injuries come at the pace of his real absences.
    for (int side = 1; side <= 2; ++side) {
      g.state->ScheduledGames(side) = 82;
      for (int slot = 1; slot <= kRosterSlots; ++slot)
        if (g.state->IsGamePlayer(side, slot)) g.state->SidePlayers(side, slot).Stats(1).GP = 41;
    }
    PrepareGame(game);
    StartGameFromCenterIce(game);
  }
};

TEST(RoughGame, FightsAndInjuriesHappenWhileTheIceStaysEligibleAndTheBooksBalance) {
  int fights = 0, injuries = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    RoughGame rg("rough_game_" + std::to_string(seed), seed);
    const GameState& s = *rg.g.state;
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(s.GameDone, "Y");
    for (const std::string& fault : rg.watch.Faults) ADD_FAILURE() << fault;
    fights += s.TotalFights;
    EXPECT_EQ(rg.watch.EmptyNets, 0) << "a side played on with nobody in its net";
    for (int side = 1; side <= 2; ++side) {
      int pim = 0, goals = 0, playerFights = 0;
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!s.IsGamePlayer(side, slot)) continue;
        const PlayerRecord& p = s.SidePlayers(side, slot);
        pim += p.Stats(3).PIM;
        goals += p.Stats(3).Goals;
        playerFights += p.Fights(3);
        if (s.InjuryState(side, slot) != 0) ++injuries;
        EXPECT_TRUE(s.InjuryState(side, slot) == 0 || s.InjuryState(side, slot) == 99 ||
                    (s.InjuryState(side, slot) >= 1 && s.InjuryState(side, slot) <= 3));
      }
      EXPECT_EQ(s.Score(side), goals) << "side " << side;
      EXPECT_GE(s.PenaltyMinutes(side), 0);
      EXPECT_LE(s.PenaltyMinutes(side) - pim, 5 * kRosterSlots) << "side " << side;
      // Every fight of the game is a fight of a player of each side (a brawl
      // adds joiners on both sides, a second fight one more on the victim's).
      if (s.TotalFights > 0) {
        EXPECT_GE(playerFights, 1) << "side " << side;
      }
    }
    EXPECT_GE(s.Momentum, -0.5);
    EXPECT_LE(s.Momentum, 0.5);
  }
  EXPECT_GT(fights, 0);
  EXPECT_GT(injuries, 0);
}

}  // namespace
}  // namespace kvx::test
