// Whole computer-versus-computer games between two fixture teams, without
// windows: they run to their end on a flat stack, repeat exactly from a seed and
// keep their books straight.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CoachGame.h"
#include "coaching/PlayBox.h"

namespace kvx::test {
namespace {

// Coaching services that watch the game: the depth of the play-box loop, the
// clock at each period end and the players on the ice whenever a call is made.
class WatchingServices : public CoachingServices {
 public:
  int Depth = 0;
  int MaxDepth = 0;
  std::vector<std::pair<int, long>> PeriodEnds;  // (period, clock seconds)
  std::vector<std::string> Faults;

  void SetPlayBox(Game& game) override {
    ++Depth;
    MaxDepth = std::max(MaxDepth, Depth);
    CoachingServices::SetPlayBox(game);
    --Depth;
  }
  void DescribeEndOfPeriod(Game& game) override { PeriodEnds.emplace_back(game.State.Period, game.State.ClockSeconds); }
  void ChooseComputerStrategy(Game& game) override {
    CheckOnIce(game);
    CoachingServices::ChooseComputerStrategy(game);
  }

 private:
  void CheckOnIce(Game& game) {
    const GameState& s = game.State;
    test::CheckOnIce(s, Faults, [&s](int side, int k, int slot) {
      std::vector<std::string> more;
      if (s.InjuryState(side, slot) == 99 || s.PlayerStatus(side, slot) > 0) more.push_back("out of the game");
      const bool goalie = s.SidePlayers(side, slot).Position(5) == 1;
      if (k == 6 && !goalie && s.GoaliePulled(side) != 1) more.push_back("skater in net");
      if (k < 6 && goalie) more.push_back("goalie skating");
      return more;
    });
  }
};

// A display without windows that notes the lowest clock each period reaches.
// The clock asks whether the game screen is visible right after it has run
// down by the play's time, so the last look of a period sees where it ended.
class ClockWatchingDisplay : public HeadlessDisplay {
 public:
  explicit ClockWatchingDisplay(const GameState& state) : state_(state) {}
  mutable std::map<int, long> LowestClock;  // period -> lowest clock seen

  bool GameScreenVisible() const override {
    auto [it, added] = LowestClock.emplace(state_.Period, state_.ClockSeconds);
    if (!added) it->second = std::min(it->second, state_.ClockSeconds);
    return HeadlessDisplay::GameScreenVisible();
  }

 private:
  const GameState& state_;
};

struct PlayedGame {
  CoachGame g;
  WatchingServices watch;
  ClockWatchingDisplay display{*g.state};
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, display, watch};

  PlayedGame(const std::string& name, std::uint64_t seed) : g(name, seed) {
    PrepareGame(game);
    StartGameFromCenterIce(game);
  }
  std::vector<std::string> PlayLog() const {
    std::vector<std::string> lines;
    for (int i = 1; i <= g.state->PlayLogCount; ++i)
      lines.push_back(std::to_string(g.state->PlayLog(i).Period) + " " + g.state->PlayLog(i).Text.Text());
    lines.push_back("score " + std::to_string(g.state->Score(1)) + "-" + std::to_string(g.state->Score(2)));
    return lines;
  }
};

TEST(WholeGame, RunsToItsEndOnAFlatStackWithEligiblePlayers) {
  for (std::uint64_t seed : {3u, 17u, 2024u}) {
    PlayedGame pg("whole_game_" + std::to_string(seed), seed);
    const GameState& s = *pg.g.state;
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(s.GameDone, "Y");
    // A shootout attempt or a penalty shot asks for the next pass from inside the
    // loop; that request returns at once, so the depth never exceeds two.
    EXPECT_LE(pg.watch.MaxDepth, 2) << "the loop must not recurse into itself";
    EXPECT_GT(s.PlaysStarted, 100);
    EXPECT_EQ(s.GameError, "");
    for (const std::string& fault : pg.watch.Faults) ADD_FAILURE() << fault;
  }
}

TEST(WholeGame, KeepsItsBooks) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    PlayedGame pg("whole_game_books_" + std::to_string(seed), seed);
    const GameState& s = *pg.g.state;
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int side = 1; side <= 2; ++side) {
      const int other = 3 - side;
      int goals = 0, shots = 0, won = 0, lostByOther = 0, blocks = 0;
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (s.IsGamePlayer(side, slot)) {
          goals += s.SidePlayers(side, slot).Stats(3).Goals;
          shots += s.SidePlayers(side, slot).Stats(3).SOG;
          won += s.SidePlayers(side, slot).Stats(3).FOW;
          blocks += s.SidePlayers(side, slot).Stats(3).Blocks;
        }
        if (s.IsGamePlayer(other, slot)) lostByOther += s.SidePlayers(other, slot).Stats(3).FOL;
      }
      EXPECT_EQ(s.Score(side), goals) << "side " << side;
      EXPECT_EQ(s.Shots(side), shots) << "side " << side;
      EXPECT_EQ(won, lostByOther) << "side " << side;
      // Every blocked shot is credited to a blocker of the side on the ice.
      EXPECT_EQ(s.TeamBlocks(side), blocks) << "side " << side;
    }
    for (const std::string& fault : pg.watch.Faults) ADD_FAILURE() << fault;

    // Each regulation period ends once and runs its clock down to exactly 0:00.
    // The end of a period is told while its last play is written, before that
    // play's time is known, so the clock is read where it runs down.
    const int periods = pg.g.fixture.League().Rules.Periods;
    std::vector<int> regulationEnds;
    for (const auto& end : pg.watch.PeriodEnds)
      if (end.first <= periods) regulationEnds.push_back(end.first);
    std::vector<int> expected;
    for (int p = 1; p <= periods; ++p) expected.push_back(p);
    EXPECT_EQ(regulationEnds, expected);
    for (int p = 1; p <= periods; ++p) {
      ASSERT_TRUE(pg.display.LowestClock.count(p)) << "period " << p;
      EXPECT_EQ(pg.display.LowestClock.at(p), 0) << "period " << p;
    }
  }
}

TEST(WholeGame, RepeatsExactlyFromItsSeed) {
  PlayedGame first("repeat_a", 99);
  PlayedGame second("repeat_b", 99);
  ASSERT_EQ(first.g.state->GameDone, "Y");
  EXPECT_EQ(first.PlayLog(), second.PlayLog());
  PlayedGame other("repeat_c", 100);
  EXPECT_NE(first.PlayLog(), other.PlayLog());
}

// Nothing of a game lives outside its own state: two games played at the same
// time in one process give exactly the play log each gives alone.
TEST(WholeGame, TwoGamesSideBySideDoNotDisturbEachOther) {
  const auto alone = PlayedGame("alone", 41).PlayLog();
  std::vector<std::string> first, second;
  std::thread a([&] { first = PlayedGame("side_a", 41).PlayLog(); });
  std::thread b([&] { second = PlayedGame("side_b", 41).PlayLog(); });
  a.join();
  b.join();
  EXPECT_EQ(first, alone);
  EXPECT_EQ(second, alone);
}

// A side without the players a game needs used to make a game that never ended
// (overtime nobody could win) or ended unfinished (a shootout without shooters).
TEST(WholeGame, AGameThatCannotBePlayedIsRefusedBeforeItStarts) {
  struct Case {
    const char* what;
    int side;
    bool (*out)(const PlayerRecord&, int countSoFar);  // which players of the side leave
    const char* reason;
  };
  const Case cases[] = {
      {"no goalie", 2, [](const PlayerRecord& p, int) { return p.Position(5) == 1; }, "no goalie"},
      {"four skaters", 1, [](const PlayerRecord& p, int kept) { return p.Position(5) != 1 && kept >= 4; },
       "fewer than five skaters"},
      {"nobody", 2, [](const PlayerRecord&, int) { return true; }, "no goalie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoachGame g(std::string("Refused") + c.what, 5);
    int kept = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = g.state->SidePlayers(c.side, slot);
      if (!g.state->IsGamePlayer(c.side, slot) || g.state->Unavailable(c.side, slot) != 0) continue;
      if (c.out(p, kept)) g.state->Unavailable(c.side, slot) = 1;
      else if (p.Position(5) != 1) ++kept;
    }
    StartGameFromCenterIce(g.game);
    EXPECT_NE(g.state->GameError.find(c.reason), std::string::npos) << g.state->GameError;
    EXPECT_EQ(g.state->PlaysStarted, 0);
    EXPECT_EQ(g.state->GameOver, "N");
  }
  CoachGame fine("RefusedNone", 5);
  EXPECT_EQ(GameRefusal(fine.game), "");
}

#ifdef KVX_CHECK_WATCHES
// The play box clears the stick events only when one was noted since the last
// clearing; in the checking build a mark made without its note stops the game
// at the next pass instead of being left standing.
TEST(PlayBoxDeathTest, AStickEventMarkedWithoutANoteIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CoachGame g("play_box_stick_events", 5);
  g.PutLinesOnIce();
  g.state->StickEventThisPlay(1, 3) = 1;  // a writer that forgot NoteStickEvent
  EXPECT_DEATH(SetPlayBox(g.game), "marked without a note");
}
#endif

}  // namespace
}  // namespace kvx::test
