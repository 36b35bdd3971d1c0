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

}  // namespace
}  // namespace kvx::test
