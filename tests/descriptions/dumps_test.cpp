// Dump-ins and clears: the summary sentence by where the puck came from and
// where it goes, the dump line, the clear lines at even strength, the puck
// over the glass, and the forecheck winning it back.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Dumps.h"

namespace kvx::test {
namespace {

struct DumpTest : DescriptionFixture {
  void Run(std::vector<double> draws) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    for (int i = 0; i < 10; ++i) draws.push_back(kHigh);
    Draws(draws);
    DescribeDumpOrClear(teller);
  }
};

TEST_F(DumpTest, DumpsAndClears) {
  s.CurrentPlayResult = "CLEAR";
  s.CurrentPlayCall = "DUMP/CHASE";
  struct Case {
    const char* name;
    std::string from, to;
    int randomEvent;
    std::vector<double> draws;
    std::vector<std::string> lines;
    std::string summary;
  };
  const std::vector<Case> cases = {
      {"dump-in", "NEUTRAL-ZONE", "DEFENSE-ZONE", 0, {Uniform(2, 13)},
       {"Player11 gets it deep", "and they give up possession"}, "Avalon dumps the puck in, recovered by Brixton"},
      {"clear to the neutral zone", "DEFENSE-ZONE", "NEUTRAL-ZONE", 0, {Uniform(8, 23), Uniform(3, 20)},
       {"Player11 clears the zone", "Brixton gets it near center"}, "Avalon clears the puck to the neutral zone"},
      {"clear told by its phrase", "DEFENSE-ZONE", "NEUTRAL-ZONE", 0, {Uniform(8, 23), Uniform(6, 20), kHigh},
       {"clears it to the neutral zone"}, "Avalon clears the puck to the neutral zone"},
      {"clear all the way", "DEFENSE-ZONE", "ICING", 0, {Uniform(15, 23), Uniform(2, 7), kHigh},
       {"sent clear of the Avalon zone", "and all the way down"}, "Avalon clears the puck all the way down"},
      {"over the glass", "DEFENSE-ZONE", "DEFENSE-ZONE", 1, {},
       {"Player11 clears it", "and it's over the glass", "the puck was deflected out of play", "no penalty"},
       "Avalon clears the puck over the glass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.PrevPlayState = s.CurrentPlayState = c.from;
    s.NextZone = c.to;
    s.RandomEventFlag = c.randomEvent;
    Run(c.draws);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.SummaryLines(1), c.summary);
    EXPECT_EQ(s.PbpLineSide(1), 1);
  }
}

TEST_F(DumpTest, ForecheckWinsItBack) {
  Draws({Uniform(4, 10)});
  DescribeForecheckRecovery(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"but Avalon wins it back"});
}

// The chaser's recovery line: a fixed ending, or " gets it " and a phrase
// joined whole however long the phrase is.
TEST_F(DumpTest, ChaserRecoversWithItsWholeEnding) {
  struct Case {
    const char* name;
    int recovery;        // the draw of 12
    std::string phrase;  // variant 1 of phrase 4 ("" keeps the built-in text)
    std::string line;
  };
  const std::string longPhrase = "  all the way along the end boards, past both of the defensemen  ";
  const std::vector<Case> cases = {
      {"a fixed ending", 1, "", "Player12 gets the puck"},
      {"a phrase", 9, "off the boards ", "Player12 gets it off the boards"},
      {"a phrase longer than any record", 9, longPhrase, "Player12 gets it " + Trim(longPhrase)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    phrases.Phrases(1, 4) = c.phrase.empty() ? std::string(BuiltinPhraseText(4)) : c.phrase;
    s.ClearPbpLines();
    s.CurrentPlayResult = "DUMP";
    s.PassReceiverSlot = 0;
    // The chaser at position 2, no pause, the dump line, no remark, no battle,
    // the recovery, and variant 1 of the phrase.
    Draws({Uniform(2, 3), kHigh, kHigh, Uniform(47, 85), kHigh, kHigh, Uniform(c.recovery, 12), Uniform(1, 20)});
    DescribeDumpAndChase(teller);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_EQ("Player12" + s.TempText, c.line);
  }
}

}  // namespace
}  // namespace kvx::test
