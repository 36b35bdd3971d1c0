// The play-call list lines a watching coach sees name where each attacker
// stands, whatever the position names held before the list was built.

#include <gtest/gtest.h>

#include <string>

#include "coaching/CoachGame.h"
#include "coaching/PlayCallList.h"
#include "engine/PlayStates.h"

namespace kvx::test {
namespace {

TEST(PlayCallLines, NameEachAttackersPosition) {
  struct Case {
    const char* what;
    const char* heldName;  // every position name before the first list
  };
  const Case cases[] = {
      {"names never written", ""},
      {"names written over", "Xyz"},
  };
  static const std::string kNames[6] = {"", "Behind", "Screen", "In", "Mid", "Out"};
  int n = 0;
  for (const Case& c : cases) {
    CoachGame g("play-call-lines-" + std::to_string(n++), 3);
    g.PutLinesOnIce();
    GameState& s = *g.state;
    g.display.ScreenVisible = true;
    s.AllComputer = 0;
    s.PlayUntil = std::string(play::kPlayUntilNone);
    for (int k = 1; k <= 5; ++k) s.SetPlayNames(k) = c.heldName;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = std::string(play::kOffenseZone);
    s.CurrentPlayCall = "SHOOT";
    s.AfterFaceoff = 0;
    for (int round = 0; round < 20; ++round) {
      s.CallEntry = 2;
      s.CarrierSlot = s.OnIce(1, 2);
      BuildPlayCallList(g.game);
      for (int entry = 1; entry <= 5; ++entry) {
        const std::string& line = s.PlayCallLines(entry);
        const int pos = s.SetPlayPosition(entry);
        ASSERT_GE(pos, 1) << c.what;
        ASSERT_LE(pos, 5) << c.what;
        // Two letters of the place, the name in ten, then the position in six.
        ASSERT_GE(line.size(), 20u) << c.what << ", entry " << entry;
        EXPECT_EQ(line.substr(14, 6), (kNames[pos] + "      ").substr(0, 6))
            << c.what << ", round " << round << ", entry " << entry << ": " << line;
      }
    }
  }
}

// The lines are written for the game screen and for an internet peer only; a
// list nobody watches writes none, and draws, places and tags exactly as a
// watched one.
TEST(PlayCallLines, AreWrittenOnlyForAWatcher) {
  struct Case {
    const char* what;
    bool screen;
    const char* internetHost;
    bool lines;
  };
  const Case cases[] = {
      {"the game screen", true, "N", true},
      {"an internet peer", false, "Y", true},
      {"nobody", false, "N", false},
  };
  for (const Case& c : cases) {
    CoachGame g("play-call-watcher", 9), watched("play-call-watched", 9);
    g.display.ScreenVisible = c.screen;
    watched.display.ScreenVisible = true;
    for (CoachGame* game : {&g, &watched}) {
      GameState& s = *game->state;
      game->PutLinesOnIce();
      s.AllComputer = 0;
      s.PlayUntil = std::string(play::kPlayUntilNone);
      s.OffenseSide = 1;
      s.DefenseSide = 2;
      s.CurrentPlayState = std::string(play::kOffenseZone);
      s.CurrentPlayCall = "SHOOT";
      s.AfterFaceoff = 0;
      for (int k = 1; k <= 6; ++k) s.PlayCallLines(k).clear();
    }
    g.state->InternetHost = c.internetHost;
    watched.random = g.random;
    for (int round = 0; round < 30; ++round) {
      for (CoachGame* game : {&g, &watched}) {
        GameState& s = *game->state;
        s.CallEntry = 1 + round % 5;
        s.CarrierSlot = s.OnIce(1, s.CallEntry);
        BuildPlayCallList(game->game);
      }
      const GameState& s = *g.state;
      const GameState& w = *watched.state;
      ASSERT_EQ(g.random.Draws(), watched.random.Draws()) << c.what << ", round " << round;
      ASSERT_EQ(s.CallEntry, w.CallEntry) << c.what;
      ASSERT_EQ(s.CoveringDefenderName, w.CoveringDefenderName) << c.what;
      for (int entry = 1; entry <= 6; ++entry) {
        ASSERT_EQ(s.SetPlayPosition(entry), w.SetPlayPosition(entry)) << c.what << ", entry " << entry;
        ASSERT_EQ(g.state->ShotTag(entry), watched.state->ShotTag(entry)) << c.what << ", entry " << entry;
      }
      for (int entry = 1; entry <= 5; ++entry)
        ASSERT_EQ(!s.PlayCallLines(entry).empty(), c.lines) << c.what << ", round " << round << ", entry " << entry;
    }
  }
}

}  // namespace
}  // namespace kvx::test
