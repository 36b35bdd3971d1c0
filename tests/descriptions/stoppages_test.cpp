// Stoppage and between-play lines, passes and receivers: icing by the league's
// rule, offside, the end of a period and of the game, the game situation, a
// frozen puck; and receiver searches that end when nobody fits.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Carrier.h"
#include "descriptions/Stoppages.h"

namespace kvx::test {
namespace {

using StoppageTest = DescriptionFixture;

TEST_F(StoppageTest, IcingFollowsTheLeagueRule) {
  struct Case {
    int rule;
    std::vector<double> draws;
    std::string line;
  };
  for (const Case& c : {Case{0, {Uniform(1, 6), Uniform(3, 10)}, "icing called on the touch up"},
                        Case{3, {Uniform(1, 6), Uniform(1, 10)}, "and icing is called"},
                        Case{1, {Uniform(1, 6), Uniform(9, 10)}, "crosses the line for icing"},
                        Case{1, {Uniform(2, 6), kHigh}, "icing"}}) {
    league->Rules.Icing = static_cast<std::uint8_t>(c.rule);
    s.ClearPbpLines();
    s.SummaryLineCount = 1;
    s.SummaryLines(1) = "Player11 dumps it in";
    Draws(c.draws);
    DescribeIcing(teller);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.rule;
    EXPECT_EQ(s.PbpLineKind(1), 2);
    EXPECT_EQ(s.SummaryLineCount, 1);  // the icing takes the dump's summary line
    EXPECT_EQ(s.SummaryLines(1), "icing called against Avalon");
  }
}

TEST_F(StoppageTest, OffsideAndTheTwoLinePass) {
  s.CurrentPlayCall = "PASS";  // the entry itself writes nothing for a pass
  s.PairReceiverName = "Player12";
  Draws({Uniform(1, 10), Uniform(1, 10), kHigh});  // late-clock draw, "comes across offsides"
  DescribeOffside(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"offside is called"});
  EXPECT_EQ(s.SummaryLines(s.SummaryLineCount), "offside called against Avalon");

  s.ClearPbpLines();
  s.PairReceiverName = "Player14";  // the engine's receiver is passed over while another can take it
  league->Rules.TwoLinePass = 1;
  // Two-line pass, receiver position 2 (a forward), a headman pass.
  Draws({Uniform(1, 20), Uniform(2, 5), kHigh, Uniform(3, 10), kHigh, kHigh});
  DescribeOffside(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"headman pass to Player12", "that's a 2 line pass"}));
  EXPECT_EQ(s.OffsideCalled, 1);
  EXPECT_EQ(s.SummaryLines(s.SummaryLineCount), "Avalon called for a 2 line pass");
}

TEST_F(StoppageTest, EndOfPeriodAndOfTheGame) {
  s.Score(1) = 1;
  s.Score(2) = 2;
  s.PeriodShots(1, 1) = 9;
  s.PeriodShots(2, 1) = 12;
  Draws({Uniform(3, 15)});
  DescribeEndOfPeriod(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"period over"});
  EXPECT_EQ(s.PbpLineKind(1), 11);
  EXPECT_EQ(s.SummaryLines(1), "end of period 1");
  EXPECT_EQ(s.PeriodSummary,
            " Score after the  first  period ,  Brixton  2 ,  Avalon  1 ,  shots on goal in the  first  period ,  "
            "Brixton  12 ,  Avalon  9 , ");

  struct Case {
    int period, otLength, shootout1, shootout2;
    std::string playoff, opening, summary;
  };
  for (const Case& c : {Case{3, 0, 0, 0, "N", " the final score , ", "End Of Regulation"},
                        Case{3, 1, 0, 0, "Y", " at the end of regulation , the score , ", "End Of Regulation"},
                        Case{4, 1, 1, 2, "N", " at the end of overtime , the score , ", "End Of Overtime"}}) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    s.Score(1) = s.Score(2) = 2;
    s.Period = c.period;
    league->Rules.OTLength = static_cast<std::uint8_t>(c.otLength);
    s.PlayoffGame = c.playoff;
    s.ShootoutGoals(1) = c.shootout1;
    s.ShootoutGoals(2) = c.shootout2;
    DescribeEndOfPeriod(teller);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Game Over"});
    EXPECT_EQ(s.SummaryLines(1), c.summary);
    const int winner = c.shootout2 > c.shootout1 ? 2 : 1;
    const std::string first = winner == 2 ? " Brixton  3 ,  Avalon  2 , " : " Avalon  2 ,  Brixton  2 , ";
    EXPECT_EQ(s.PeriodSummary, c.opening + first);
  }
  // No second "Game Over".
  DescribeEndOfPeriod(teller);
  EXPECT_EQ(s.PbpLineCount, 1);
}

TEST_F(StoppageTest, GameSituationRemarks) {
  s.CurrentPlayState = "NEUTRAL-ZONE";
  // Too late in the period: nothing.
  s.ClockSeconds = 5;
  Draws({Uniform(3, 3)});
  DescribeGameSituation(teller);
  EXPECT_EQ(s.PbpLineCount, 0);

  // A scoreless game, then the power play remark with its pause.
  s.ClockSeconds = 200;
  s.Skaters(2) = 4;
  Draws({Uniform(1, 3), Uniform(1, 17), Uniform(10, 500), Uniform(5, 10), Uniform(1, 4), Uniform(8, 10),
         Uniform(2, 3)});
  DescribeGameSituation(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"still looking for the first goal", "Avalon is on the powerplay", ".."}));
}

TEST_F(StoppageTest, FrozenPuckAfterAHeldSaveOrDuringReviewIsNotToldTwice) {
  s.SaveHeldDescribed = 1;
  DescribeWhistle(teller);
  s.SaveHeldDescribed = 0;
  s.ReviewPending = 1;
  DescribeWhistle(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
  s.ReviewPending = 0;
  Draws({kHigh});
  DescribeWhistle(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"and he'll freeze it"});
  EXPECT_EQ(s.PbpLineKind(1), 2);
}

TEST_F(StoppageTest, SimplePassAndPassPlay) {
  s.LastNamed = "Player12";
  s.DescName = "Player11";
  s.CurrentPlayCall = "BALANCED";
  Draws({kHigh, Uniform(2, 4)});
  DescribeSimplePass(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"passes to Player12"});
  EXPECT_EQ(s.PbpLineKind(1), 3);
  EXPECT_EQ(s.DescName, "Player12");

  // The previous play ended naming him: the pass is not told again.
  s.ClearPbpLines();
  s.DescName = "Player11";
  DescribeSimplePass(teller);
  EXPECT_EQ(s.PbpLineCount, 0);

  s.LastPbpLineText.clear();
  s.CurrentPlayCall = "PASS";
  Draws({kHigh, Uniform(1, 4), Uniform(1, 3), kHigh});
  DescribeSimplePass(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"..", "Player12 has control"}));
}

// The receiver search against the plain try loop it stands for: the same
// receiver, position and pair flag, and the generator left in the same place,
// whether positions are open from the start or every try fails.
TEST_F(StoppageTest, ReceiverSearchMatchesDrawingEveryTry) {
  struct Case {
    const char* name;
    std::vector<int> withoutStick;  // positions 1..5
    std::vector<int> namedAsPair;
    std::vector<int> empty;
    int usePair;
  };
  const std::vector<Case> cases = {
      {"anyone may receive", {}, {2}, {}, 0},
      {"only a defenceman has his stick", {1, 2, 3, 5}, {}, {}, 0},
      {"everybody is the pair receiver", {}, {1, 2, 3, 4, 5}, {}, 0},
      {"the pair receiver may be taken", {}, {1, 2, 3, 4, 5}, {}, 1},
      {"a short-handed side without sticks", {2, 3}, {}, {1, 4}, 0},
  };
  struct Outcome {
    int index = 0;
    std::string name;
    int usePair = 0;
  };
  const auto reference = [](const GameState& g, RandomState& r) {
    Outcome out{0, "", g.UsePairReceiver};
    for (int tries = 1;; ++tries) {
      if (tries > 200) {
        out.usePair = 1;
        out.name = g.PairReceiverName;
        for (int k = 1; k <= 6; ++k)
          if (g.OnIce(1, k) >= 1 && g.PlayerNames(1, g.OnIce(1, k)) == g.PairReceiverName) out.index = k;
        return out;
      }
      int p = RandomInt(r, 5);
      const int second = RandomInt(r, 100);
      if (p > 3 && second <= 30) p = RandomInt(r, 3);
      out.index = p;
      const int slot = g.OnIce(1, p);
      if (slot < 1) continue;
      out.name = g.PlayerNames(1, slot);
      if (out.name == g.PairReceiverName && out.usePair != 1) continue;
      if (g.NoStick(1, slot) == 1) continue;
      return out;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pair = "Paired";
    for (int p = 1; p <= 5; ++p) {
      s.OnIce(1, p) = p;
      s.NoStick(1, p) = 0;
      s.PlayerNames(1, p) = "Player1" + std::to_string(p);
    }
    for (int p : c.withoutStick) s.NoStick(1, p) = 1;
    for (int p : c.namedAsPair) s.PlayerNames(1, p) = pair;
    for (int p : c.empty) s.OnIce(1, p) = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      s.PairReceiverName = pair;
      s.UsePairReceiver = c.usePair;
      RandomState expected(seed);
      const Outcome want = reference(s, expected);
      random = RandomState(seed);
      PickPassReceiver(teller);
      ASSERT_EQ(s.DescIndex, want.index) << seed;
      ASSERT_EQ(s.ReceiverName, want.name) << seed;
      ASSERT_EQ(s.UsePairReceiver, want.usePair) << seed;
      ASSERT_EQ(random.Draws(), expected.Draws()) << seed;
      ASSERT_EQ(random.Rnd(), expected.Rnd()) << seed;
    }
  }
}

// Hardening: a side whose skaters have all lost their sticks (a penalty kill
// whose only centre broke his, say) still gets a receiver, and the search ends.
TEST_F(StoppageTest, ReceiverSearchesEndWhenNobodyHasAStick) {
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= 5; ++k) s.NoStick(side, k) = 1;
  s.PairReceiverName = "Player13";
  PickPassReceiver(teller);
  EXPECT_EQ(s.UsePairReceiver, 1);
  EXPECT_EQ(s.ReceiverName, "Player13");
  EXPECT_EQ(s.DescIndex, 3);

  PickOutletReceiver(teller);
  EXPECT_EQ(s.CarrierName, "Player21");
  EXPECT_EQ(s.CarrierSlot, 1);
  EXPECT_EQ(s.PbpLineSide(s.PbpLineCount), 2);

  // Three skaters on a penalty kill: only the centre and the defence are on.
  s.OnIce(2, 1) = s.OnIce(2, 3) = 0;
  s.NoStick(2, 2) = 1;
  PickOutletReceiver(teller);
  EXPECT_EQ(s.CarrierName, "Player22");
}

}  // namespace
}  // namespace kvx::test
