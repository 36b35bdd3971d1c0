// Whole computer-versus-computer games with real penalties: penalties are
// called, power plays are counted, nobody plays while he sits in the box, and
// the penalty minutes of the teams match those of their players.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CoachGame.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

// Coaching services that look at the ice whenever a call is made.
class BoxWatchingServices : public CoachingServices {
 public:
  std::vector<std::string> Faults;
  int ShortHandedCalls = 0;

  void ChooseComputerStrategy(Game& game) override {
    const GameState& s = game.State;
    if (s.Skaters(1) != s.Skaters(2)) ++ShortHandedCalls;
    CheckOnIce(s, Faults, [&s](int side, int, int slot) {
      std::vector<std::string> more;
      if (s.Unavailable(side, slot) != 0 || s.MisconductFlag(side, slot) != 0) more.push_back("out of the game");
      return more;
    });
    CoachingServices::ChooseComputerStrategy(game);
  }
};

struct PenaltyGame {
  CoachGame g;
  BoxWatchingServices watch;
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, watch};

  PenaltyGame(const std::string& name, std::uint64_t seed) : g(name, seed) {
    // The fixture's rules call no penalties; these are the usual ones.
    LeagueRules& rules = g.fixture.League().Rules;
    rules.Minor = 1;
    rules.MinorLength = 1;  // 2:00
    rules.MinorGoal = 1;
    rules.DoubleMinor = 1;
    rules.Major = 1;
    rules.MajorLength = 3;  // 5:00
    rules.Misc = 1;
    rules.MiscConductLength = 2;  // 10:00
    PrepareGame(game);
    StartGameFromCenterIce(game);
  }
};

TEST(PenaltyGame, PenaltiesAreCalledServedAndBookedInWholeGames) {
  int penalties = 0, powerPlays = 0, shortHandedCalls = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    PenaltyGame pg("penalty_game_" + std::to_string(seed), seed);
    const GameState& s = *pg.g.state;
    const LeagueRules& rules = pg.g.fixture.League().Rules;
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(s.GameDone, "Y");
    for (const std::string& fault : pg.watch.Faults) ADD_FAILURE() << fault;

    for (int side = 1; side <= 2; ++side) {
      int pim = 0, goals = 0, shots = 0, matches = 0;
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!s.IsGamePlayer(side, slot)) continue;
        const PlayerRecord& p = s.SidePlayers(side, slot);
        pim += p.Stats(3).PIM;
        goals += p.Stats(3).Goals;
        shots += p.Stats(3).SOG;
        matches += p.MatchPenalties(3);
      }
      EXPECT_EQ(s.Score(side), goals) << "side " << side;
      EXPECT_EQ(s.Shots(side), shots) << "side " << side;
      // A match penalty puts five more minutes on the team than on the player
      // (the teammate's five served for him); no bench minor is called yet.
      EXPECT_EQ(s.PenaltyMinutes(side), pim + 5 * matches) << "side " << side;
      EXPECT_GE(pim, 0);
      powerPlays += s.PowerPlays(side);
    }
    // Every penalty of the summary was also written to the play log, except
    // roughing minors called after the whistle, which have no play of their own.
    int logged = 0;
    for (int i = 1; i <= s.PlayLogCount; ++i) logged += Trim(s.PlayLog(i).Event()) == "Penalty" ? 1 : 0;
    if (s.PenaltySummaryCount < 50 && s.PlayLogCount < 350) {
      int summaryPenalties = 0, roughing = 0;
      for (int i = 1; i <= s.PenaltySummaryCount; ++i) {
        const std::string& e = s.PenaltySummary(i);
        summaryPenalties += e.find("(penalty shot)") == std::string::npos ? 1 : 0;
        roughing += e.size() >= 9 && e.compare(e.size() - 9, 9, " roughing") == 0 ? 1 : 0;
      }
      EXPECT_LE(logged, summaryPenalties);
      EXPECT_GE(logged, summaryPenalties - roughing);
    }
    penalties += logged;
    shortHandedCalls += pg.watch.ShortHandedCalls;
    // Nobody is left in the box with a penalty that can no longer end.
    for (int side = 1; side <= 2; ++side) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (s.IsGamePlayer(side, slot) && s.InBox(side, slot) == 1 && s.MisconductFlag(side, slot) == 0) {
          EXPECT_LE(s.PenaltySeconds(side, slot), (rules.MajorLength + 2) * 60 * 2) << "slot " << slot;
        }
      }
    }
  }
  EXPECT_GT(penalties, 12) << "penalties are called in whole games";
  EXPECT_GT(powerPlays, 6) << "power plays are counted";
  EXPECT_GT(shortHandedCalls, 0) << "sides play short-handed";
}

}  // namespace
}  // namespace kvx::test
