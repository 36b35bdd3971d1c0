// A seeded whole game told with the real play descriptions: every kind of play
// the writer hands to a description routine gets its lines, and no play writes
// past its line buffer.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CoachGame.h"
#include "league/PlayerRepairs.h"

namespace kvx::test {
namespace {

// Coaching services that note, for each description routine, how many calls
// added or rewrote a line of the play.
class TellingServices : public CoachingServices {
 public:
  std::map<Description, int> Told;
  std::vector<std::string> Lines;

  bool Describe(Game& game, Description routine) override {
    const GameState& s = game.State;
    const int before = s.PbpLineCount;
    const std::string last = before >= 1 ? s.PbpLines(std::min(before, kPbpLineCapacity)) : std::string();
    const bool done = CoachingServices::Describe(game, routine);
    const int after = s.PbpLineCount;
    EXPECT_LE(after, kPbpLineCapacity);
    if (done && (after != before || (after >= 1 && s.PbpLines(after) != last))) {
      ++Told[routine];
      for (int i = std::max(before, 1); i <= after; ++i) Lines.push_back(s.PbpLines(i));
    }
    return done;
  }
};

TEST(DescribedGame, EveryRoutineTellsSomePlayInVariedLines) {
  std::map<Description, int> told;
  std::vector<std::string> lines;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
    CoachGame g("described_game_" + std::to_string(seed), seed);
    // The fixture loads its teams before a game is in progress, which leaves
    // the players' display names unbuilt; a game on the game screen has them.
    for (int side = 1; side <= 2; ++side) {
      g.state->Side = side;
      BuildShortPlayerNames(*g.state);
    }
    TellingServices telling;
    Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, telling};
    g.fixture.League().Rules.VideoReview = 1;  // so that a goal may be reviewed
    PrepareGame(game);
    StartGameFromCenterIce(game);
    EXPECT_EQ(g.state->GameDone, "Y");
    for (const auto& [routine, n] : telling.Told) told[routine] += n;
    lines.insert(lines.end(), telling.Lines.begin(), telling.Lines.end());
  }
  // Every routine the writer hands a play to tells some play of these games,
  // except the ones listed: those are told from inside other routines (the
  // board battle of a dump-in, the goalie playing a dumped puck, a save that
  // looked like a goal) or need a play no computer coach calls here.
  const std::set<Description> notHere = {
      Description::DescribeLooseBoardBattle, Description::DescribeGoaliePlaysPuck,
      Description::DescribeDisallowedGoal,   Description::PickBrokenStickSkater,
      Description::DescribeAfterWhistle,     Description::DescribeLineChange,
      Description::DescribePenetration,      Description::DescribeCenteringPass,
      Description::DescribeRetreat,          Description::DescribeForecheckRecovery};
  for (int k = 0; k <= static_cast<int>(Description::DescribePuckBattle); ++k) {
    const auto routine = static_cast<Description>(k);
    if (notHere.count(routine) == 0) EXPECT_GT(told[routine], 0) << "routine " << k << " never told a play";
  }
  // Saves are told in more than one way.
  std::map<std::string, int> distinct;
  for (const std::string& line : lines) ++distinct[line];
  EXPECT_GT(distinct.size(), 60u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string context;
    for (std::size_t j = i >= 6 ? i - 6 : 0; j <= i; ++j) context += "\n  " + lines[j];
    EXPECT_EQ(lines[i].find("  "), std::string::npos) << context;
  }
}

}  // namespace
}  // namespace kvx::test
