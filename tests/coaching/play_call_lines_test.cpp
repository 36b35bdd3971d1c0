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

}  // namespace
}  // namespace kvx::test
