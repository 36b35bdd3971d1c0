// A seeded whole game told with the real play descriptions: every kind of play
// the writer hands to a description routine gets its lines, and no play writes
// past its line buffer.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CoachGame.h"
#include "engine/PlayByPlay.h"
#include "league/PlayerRepairs.h"

namespace kvx::test {
namespace {

// Coaching services that note, for each description routine, how many calls
// added or rewrote a line of the play.
class TellingServices : public CoachingServices {
 public:
  std::map<Description, int> Told;
  std::map<Description, int> Called;
  std::vector<std::string> Lines;

  bool Describe(Game& game, Description routine) override {
    const GameState& s = game.State;
    const int before = s.PbpLineCount;
    const std::string last = before >= 1 ? s.PbpLines(std::min(before, kPbpLineCapacity)) : std::string();
    const bool done = CoachingServices::Describe(game, routine);
    if (done) ++Called[routine];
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
  std::map<Description, int> told, called;
  std::vector<std::string> lines;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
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
    for (const auto& [routine, n] : telling.Called) called[routine] += n;
    lines.insert(lines.end(), telling.Lines.begin(), telling.Lines.end());
  }
  // Every routine the writer hands a play to tells some play of these games,
  // except the ones listed: the broken stick only marks the skater (the line
  // comes later); the board battle of a dump-in, the goalie playing a dumped
  // puck and the save that looked like a goal are told from inside other
  // routines; a centering pass keeps quiet on a rush and is told inside the
  // zone pass play otherwise; the rest need a play these computer coaches
  // never make (a shooter's call, a retreat, a line change on the fly, a
  // dump-in won back) or a step told elsewhere (after the whistle).
  EXPECT_GT(called[Description::PickBrokenStickSkater], 0);
  const std::set<Description> notHere = {
      Description::PickBrokenStickSkater,  Description::DescribeLooseBoardBattle,
      Description::DescribeGoaliePlaysPuck, Description::DescribeDisallowedGoal,
      Description::DescribeCenteringPass,  Description::DescribePenetration,
      Description::DescribeRetreat,        Description::DescribeLineChange,
      Description::DescribeAfterWhistle,   Description::DescribeForecheckRecovery};
  for (int k = 0; k <= static_cast<int>(Description::DescribePuckBattle); ++k) {
    const auto routine = static_cast<Description>(k);
    if (notHere.count(routine) == 0) {
      EXPECT_GT(told[routine], 0) << "routine " << k << " never told a play";
    }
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


// Single plays through the writer for the lead-in routines that the whole
// games above never reach: a shooter's penetration and a retreat (calls a
// human makes), the move up ice from the own end, and the pass into the slot.
TEST(DescribedGame, LeadInOfSinglePlays) {
  struct Case {
    const char* name;
    const char* state;
    const char* call;
    const char* result;
    int spot;  // the carrier's spot in the attacking zone
    std::vector<Description> routines;  // one of them tells the play
  };
  const std::vector<Case> cases = {
      {"penetration", "OFFENSE-ZONE", "PENETRATE", "SAVE", 1, {Description::DescribePenetration}},
      {"retreat", "NEUTRAL-ZONE", "RETREAT", "RETREAT", 1, {Description::DescribeRetreat}},
      {"move up", "DEFENSE-ZONE", "BALANCED", "MOVE-UP", 1,
       {Description::DescribeCarryUpIce, Description::DescribeBreakoutPass}},
      {"pass into the slot", "OFFENSE-ZONE", "BALANCED", "SAVE", 3, {Description::DescribeCenteringPass}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoachGame g(std::string("lead_in_") + c.name, 7);
    for (int side = 1; side <= 2; ++side) {
      g.state->Side = side;
      BuildShortPlayerNames(*g.state);
    }
    g.PutLinesOnIce();
    TellingServices telling;
    Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, telling};
    GameState& s = *g.state;
    s.CurrentPlayState = c.state;
    s.CurrentPlayCall = c.call;
    s.CurrentPlayResult = c.result;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CallEntry = 2;
    s.CarrierSlot = s.OnIce(1, 2);
    s.SetPlayPosition(2) = c.spot;
    s.ClearPbpLines();
    WritePlayByPlay(game);
    int told = 0;
    for (const Description routine : c.routines) told += telling.Told[routine];
    EXPECT_GT(told, 0);
    if (std::string(c.result) == "MOVE-UP") {
      // Two computer coaches whose games are not shown: the advance's summary
      // line is counted, its text (which nothing reads) left unwritten; as
      // soon as computer games are shown, it is written.
      EXPECT_GE(s.SummaryLineCount, 1);
      EXPECT_EQ(s.SummaryLines(1), "");
      g.setup->Computer = 1;
      s.CurrentPlayState = c.state;
      s.CurrentPlayCall = c.call;
      s.CurrentPlayResult = c.result;
      s.ClearPbpLines();
      s.SummaryLineCount = 0;
      WritePlayByPlay(game);
      const std::string city = Trim(g.fixture.League().Teams(s.SideTeam(1)).City.Text());
      EXPECT_EQ(s.SummaryLines(1), city + " advances to the neutral zone");
    }
  }
}

}  // namespace
}  // namespace kvx::test
