// A seeded whole game told with the real play descriptions: every kind of play
// the writer hands to a description routine gets its lines, and no play writes
// past its line buffer.

#include <gtest/gtest.h>

#include <map>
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

TEST(DescribedGame, EveryShotOutcomeAndStoppageIsToldInVariedLines) {
  std::map<Description, int> told;
  std::vector<std::string> lines;
  for (std::uint64_t seed : {5u, 11u}) {
    CoachGame g("described_game_" + std::to_string(seed), seed);
    // The fixture loads its teams before a game is in progress, which leaves
    // the players' display names unbuilt; a game on the game screen has them.
    for (int side = 1; side <= 2; ++side) {
      g.state->Side = side;
      BuildShortPlayerNames(*g.state);
    }
    TellingServices telling;
    Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, telling};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    EXPECT_EQ(g.state->GameDone, "Y");
    for (const auto& [routine, n] : telling.Told) told[routine] += n;
    lines.insert(lines.end(), telling.Lines.begin(), telling.Lines.end());
  }
  for (const Description routine : {Description::DescribeShotAttempt, Description::DescribeSave,
                                    Description::DescribeMissedShot, Description::DescribeBlockedShot,
                                    Description::DescribeGoalScored, Description::DescribeIcing,
                                    Description::DescribeWhistle, Description::DescribeTurnover,
                                    Description::DescribeHit,
                                    Description::DescribeRushStart})
    EXPECT_GT(told[routine], 0) << "routine " << static_cast<int>(routine) << " never told a play";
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
