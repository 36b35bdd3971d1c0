// Saves by their kind, held pucks, great saves, a goalie without a stick, the
// save count; misses and blocks; the goal call with the score; video review and
// a disallowed goal.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Goals.h"
#include "descriptions/ShotOutcomes.h"
#include "engine/AfterPlay.h"

namespace kvx::test {
namespace {

struct OutcomeTest : DescriptionFixture {
  OutcomeTest() {
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.ShotWord = "slap shot";
    s.CurrentShotKind = "SLAP";
  }
  void Run(void (*routine)(Teller&), std::vector<double> draws) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    for (int i = 0; i < 10; ++i) draws.push_back(kHigh);
    Draws(draws);
    routine(teller);
  }
};

TEST_F(OutcomeTest, SaveLinesByReboundAndDraw) {
  s.CurrentPlayResult = "SAVE";
  struct Case {
    const char* name;
    std::string rebound;
    bool noStick;
    std::vector<double> draws;  // after the full-name draw of a home goalie
    std::vector<std::string> lines;
    std::string summary;
    int held;
  };
  const std::vector<Case> cases = {
      {"denied", "REBOUND-OFFENSE-ZONE", false, {Uniform(20, 110)}, {"denied by Player26"}, "Player11 slap shot saved by Player26", 0},
      {"saves it", "REBOUND-OFFENSE-ZONE", false, {Uniform(60, 110)}, {"Player26 saves it"}, "Player11 slap shot saved by Player26", 0},
      {"kick save", "REBOUND-OFFENSE-ZONE", false, {Uniform(84, 110)}, {"kick save by Player26"}, "Player11 slap shot saved by Player26", 0},
      {"no stick save without a stick", "REBOUND-OFFENSE-ZONE", true, {Uniform(35, 110), Uniform(60, 110)},
       {"Player26 saves it"}, "Player11 slap shot saved by Player26", 0},
      {"held", "FREEZE", false, {Uniform(1, 3), Uniform(1, 6)}, {"gloved and held by Player26"},
       "Player11 slap shot saved and held by Player26", 1},
      {"frozen glove save", "FREEZE", false, {Uniform(2, 3), Uniform(15, 100)}, {"glove save"},
       "Player11 slap shot saved and held by Player26", 0},
      {"shootout covers up", "SHOOTOUT-SAVE", false, {Uniform(38, 100)}, {"Player26 covers up the five hole"},
       "Player11 slap shot saved by Player26", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.CurrentRebound = c.rebound;
    s.NoStick(2, 6) = c.noStick ? 1 : 0;
    std::vector<double> draws = {Uniform(2, 7)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Run(DescribeSave, draws);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.SummaryLines(1), c.summary);
    EXPECT_EQ(s.SaveHeldDescribed, c.held);
    EXPECT_EQ(s.PbpLineSide(1), 2);
    if (c.held == 0) {
      EXPECT_EQ(s.PbpLineKind(1), 8);
    }
  }
}

TEST_F(OutcomeTest, SaveCountOfAShutoutGoalie) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentRebound = "REBOUND-OFFENSE-ZONE";
  struct Case {
    int savesBefore, goalsAgainst, period;
    bool told;
  };
  for (const Case c : {Case{29, 0, 1, true}, Case{19, 0, 1, true}, Case{19, 0, 2, false}, Case{9, 0, 1, false},
                       Case{39, 1, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.savesBefore + 1) + " in period " + std::to_string(c.period));
    s.SidePlayers(2, 6).Stats(3).Saves = static_cast<std::int16_t>(c.savesBefore);
    s.SidePlayers(2, 6).Stats(3).GA = static_cast<std::int16_t>(c.goalsAgainst);
    s.Period = c.period;
    Run(DescribeSave, {Uniform(2, 7), Uniform(60, 110), kHigh, kHigh, kHigh, Uniform(5, 10)});
    ASSERT_GE(s.PbpLineCount, 1);
    if (c.told) EXPECT_EQ(s.LastPbpLine(), "save number " + std::to_string(c.savesBefore + 1) + " for Player26");
    else EXPECT_EQ(s.PbpLineCount, 1);
  }
}

TEST_F(OutcomeTest, SaveAgainstAnEmptyNetWritesOnlyTheSummary) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentRebound = "REBOUND-OFFENSE-ZONE";
  s.GoaliePulled(2) = 1;
  Run(DescribeSave, {});
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(s.SummaryLineCount, 1);
}

TEST_F(OutcomeTest, MissesAndBlocks) {
  s.CurrentPlayResult = "MISS";
  Run(DescribeMissedShot, {Uniform(62, 300), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"off the post!"});
  EXPECT_EQ(s.PbpLineKind(1), 21);
  EXPECT_EQ(s.SummaryLines(1), "Player11 slap shot hit the post");
  EXPECT_EQ(s.MissedShotDescribed, 1);
  // No window shows the game: the narrator's sentence is not written.
  EXPECT_EQ(s.PbpExtraText(1), "");
  display.ScreenVisible = true;
  s.MissedShotDescribed = 0;
  Run(DescribeMissedShot, {Uniform(62, 300), kHigh});
  EXPECT_EQ(s.PbpExtraText(1), "Player11 hit the post on the slap shot");
  display.ScreenVisible = false;

  // At an empty net the crossbar is drawn again.
  s.ShotOnEmptyNet = 1;
  s.MissedShotDescribed = 0;
  Run(DescribeMissedShot, {Uniform(66, 300), Uniform(10, 300), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"missed the net"});

  s.CurrentPlayResult = "BLOCK";
  s.BlockerName = "Player24";
  Run(DescribeBlockedShot, {Uniform(8, 12), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"Player24 blocks the shot"});
  EXPECT_EQ(s.SummaryLines(1), "Player11 shot blocked by Player24");
  EXPECT_EQ(s.PbpLineSide(1), 2);
}

// A play no window shows, of two computer coaches (every instant game), writes
// neither the narrator's sentences of its saves, misses and blocks, nor the
// words and faceoff words of its turnover and hit lines, nor the texts of its
// shots', turnovers', dumps', icings', offsides' and goals' summary lines,
// which nothing then reads. Whether the summaries are read is asked of the
// coaches and the setup: AllComputer is still clear where the icing, the
// offside and the goal are told, and a play of two computer coaches whose
// games are shown is read. Told
// from the same generator as a play a human coach watches, every line, its
// numbers, the number of summary lines, the shot's path and the generator's
// place are the same; only the watched telling has the texts.
TEST_F(OutcomeTest, AnInstantPlayTellsTheSameLinesAndDraws) {
  struct Told {
    std::vector<std::string> lines, extra, words, zone, summary;
    std::vector<int> numbers;
    std::string path;
    int summaries = 0, held = 0, great = 0, stick = 0, described = 0;
    std::uint64_t draws = 0;
  };
  const auto tell = [&](Description routine, const char* result, int situation, std::uint64_t seed, bool watched,
                        bool human = false) {
    static const char* const kRebounds[] = {"REBOUND-OFFENSE-ZONE", "FREEZE", "GOALIE-PASS", "SHOOTOUT-SAVE"};
    static const char* const kKinds[] = {"SLAP", "WEAK", "REBOUND", "DEFLECTION", "ONETIMER"};
    static const char* const kTurnovers[] = {"LOST", "TAKEAWAY", "GIVEAWAY", "HIT/TAKEAWAY"};
    static const char* const kCalls[] = {"BALANCED", "PLAY-TO", "PENETRATE", "PASS", "BALANCED", "AGGRESSIVE"};
    // Every telling starts from the same play: what a telling leaves for the
    // rest of its play is set afresh, as a new play sets it.
    ResetPlayState(game);
    s.SkipCarryUpIce = s.SkipCarrierContinues = s.PassFailed = s.NeutralAdvanceFlag = s.AdvanceDescribed = 0;
    s.DumpDescribed = s.MissedShotOutOfPlay = s.ShotLineWritten = s.TurnoverDescribed = s.DeflectionDescribed = 0;
    s.DescIndex = s.ReviewPending = s.PuckBattleDescribed = s.TurnoverSide = s.TurnoverTeamSide = s.TakeawaySide = 0;
    s.MissedShotDescribed = s.GreatSaveMade = s.SaveHeldDescribed = s.HitDescribed = s.TakeawaySlot = 0;
    for (std::string* text : {&s.ShotLineName, &s.ReceiverName, &s.LastNamed, &s.LastAssistName, &s.DescName,
                              &s.PressureDefenderName, &s.PreviousCarrierName, &s.ChaserName})
      text->clear();
    s.CurrentPlayResult = result;
    s.ClearPbpLines();
    s.SummaryLineCount = situation % 13 == 0 ? kSummaryLineCapacity : situation % 3;  // a full list keeps its last
    s.SummaryLines.Fill({});
    s.ShotPath.Fill({});
    s.VideoLine = 1;
    s.CurrentRebound = kRebounds[situation % 4];
    s.CurrentShotKind = kKinds[situation / 4 % 5];
    s.CurrentTurnover = kTurnovers[situation % 4];
    s.CurrentPlayCall = kCalls[situation / 3 % 6];
    s.PendingDelayedPenalty = situation % 17 == 0 ? 1 : 0;
    // The short play-by-play shows the summaries: a summary's place then marks a line's side.
    setup->PBPOption = situation % 4 == 1 ? 1 : 0;
    s.ReboundZone = situation % 7 == 0 ? "REBOUND-OUT-OF-PLAY" : "";
    s.NoBrokenStick = situation % 11 == 0 ? 1 : 0;
    s.ShotOnEmptyNet = situation % 3 == 0 ? 1 : 0;
    s.RandomEventFlag = situation % 9 == 0 ? 1 : 0;
    s.PrevPlayState = situation % 2 == 0 ? "DEFENSE-ZONE" : "NEUTRAL-ZONE";
    s.NextZone = situation % 5 < 2 ? "NEUTRAL-ZONE" : "OFFENSE-ZONE";
    s.HitOnPlay = situation % 6 == 0 ? 1 : 0;
    // Both sides have the puck, against goalies with and without a stick and of every skill.
    s.OffenseSide = s.PlaySide = 1 + situation / 20 % 2;
    s.DefenseSide = 3 - s.OffenseSide;
    const int o = s.OffenseSide, d = s.DefenseSide;
    s.CarrierSlot = 1 + situation % 5;
    s.CarrierName = s.PlayerNames(o, s.CarrierSlot);
    s.DefenderName = s.PlayerNames(d, 6);
    s.ManualSlot = s.PenalizedSlot = 1 + situation / 5 % 5;
    s.ManualName = s.PenalizedName = s.PlayerNames(d, s.ManualSlot);
    s.NoStick(d, 6) = situation % 5 == 0 ? 1 : 0;
    s.SidePlayers(d, 6).Goalie = static_cast<std::int16_t>(situation * 7 % 100);
    s.SidePlayers(d, 6).Stats(3).Saves = static_cast<std::int16_t>(situation % 40);
    s.SidePlayers(d, 6).Stats(3).GA = 0;
    s.BlockerName = s.PlayerNames(d, 4);
    // A watched play is one a human coach follows, or one of two computer
    // coaches where computer games are shown; AllComputer as it stands when
    // the routine runs, cleared at every result (icing, offside, goal).
    const bool stopped = routine == Description::DescribeIcing || routine == Description::DescribeOffside ||
                         routine == Description::DescribeGoalScored || routine == Description::DescribeDisallowedGoal;
    const bool shown = watched && !human && situation % 2 == 1;
    s.SideCoach(1) = human || (watched && !shown && situation % 4 == 0) ? "H" : "C";
    s.SideCoach(2) = human || (watched && !shown && situation % 4 == 2) ? "H" : "C";
    setup->Computer = shown ? 1 : 0;
    display.ScreenVisible = watched;
    s.AllComputer = watched || stopped ? 0 : 1;
    random = RandomState(seed);
    services.Describe(game, routine);
    Told t;
    for (int i = 1; i <= s.PbpLineCount; ++i) {
      t.lines.push_back(s.PbpLines(i));
      t.extra.push_back(s.PbpExtraText(i));
      t.words.push_back(s.PbpWords(i) + "|" + s.FaceoffWords(i));
      t.zone.push_back(s.PbpZoneLetter(i));
      for (const int n : {s.PbpLineSide(i), s.PbpLineKind(i), s.PbpLineKind2(i)}) t.numbers.push_back(n);
    }
    for (int i = 1; i <= kSummaryLineCapacity; ++i) t.summary.push_back(s.SummaryLines(i));
    t.summaries = s.SummaryLineCount;
    t.path = s.ShotPath(1);
    t.held = s.SaveHeldDescribed;
    t.great = s.GreatSaveMade;
    t.stick = s.NoStick(d, 6);
    t.described = s.TurnoverDescribed;
    t.draws = random.Draws();
    return t;
  };
  static const char* const kTurnoverResults[] = {"TO", "TO-NEUTRAL", "TO-DEFENSE", "TO-RUSH", "TO-CLEAR"};
  static const char* const kGoalResults[] = {"GOAL", "CLEAR-GOAL", "GOAL", "GOAL"};
  int sentences = 0, summaries = 0, words = 0, stopSummaries = 0;
  for (const Description routine : {Description::DescribeSave, Description::DescribeMissedShot,
                                    Description::DescribeBlockedShot, Description::DescribeTurnover,
                                    Description::DescribeDumpOrClear, Description::DescribeDefensiveClear,
                                    Description::DescribeIcing, Description::DescribeOffside,
                                    Description::DescribeGoalScored, Description::DescribeDisallowedGoal}) {
    for (int situation = 0; situation < 40; ++situation) {
      const bool goal = routine == Description::DescribeGoalScored || routine == Description::DescribeDisallowedGoal;
      // Two-line passes are called in half the leagues, penalty-shot goals in some situations.
      league->Rules.TwoLinePass = situation % 2;
      s.CurrentPlayState = goal && situation % 8 == 3 ? "PENALTY-SHOT" : "OFFENSE-ZONE";
      const char* result = routine == Description::DescribeTurnover ? kTurnoverResults[situation % 5]
                           : goal                                   ? kGoalResults[situation % 4]
                           : routine == Description::DescribeIcing  ? "ICING"
                           : routine == Description::DescribeOffside ? "OFFSIDES"
                           : routine == Description::DescribeDumpOrClear || routine == Description::DescribeDefensiveClear
                               ? (situation % 2 == 0 ? "CLEAR" : "DUMP")
                           : routine == Description::DescribeSave       ? "SAVE"
                           : routine == Description::DescribeMissedShot ? "MISS"
                                                                        : "BLOCK";
      for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(std::to_string(static_cast<int>(routine)) + " situation " + std::to_string(situation) + " seed " +
                     std::to_string(seed));
        const Told whole = tell(routine, result, situation, seed, true);
        const Told instant = tell(routine, result, situation, seed, false);
        // Both human coaches: the watched telling's texts are every watcher's.
        const Told again = tell(routine, result, situation, seed, true, true);
        ASSERT_EQ(again.lines, whole.lines);
        ASSERT_EQ(again.summary, whole.summary);
        ASSERT_EQ(again.draws, whole.draws);
        ASSERT_EQ(instant.lines, whole.lines);
        ASSERT_EQ(instant.numbers, whole.numbers);
        ASSERT_EQ(instant.zone, whole.zone);
        ASSERT_EQ(instant.summaries, whole.summaries);
        ASSERT_EQ(instant.path, whole.path);
        ASSERT_EQ(instant.held, whole.held);
        ASSERT_EQ(instant.great, whole.great);
        ASSERT_EQ(instant.stick, whole.stick);
        ASSERT_EQ(instant.described, whole.described);
        ASSERT_EQ(instant.draws, whole.draws);
        for (const std::string& e : instant.extra) ASSERT_EQ(e, "");
        for (const std::string& e : instant.words) ASSERT_EQ(e, "|");
        for (const std::string& e : instant.summary) ASSERT_EQ(e, "");
        for (const std::string& e : whole.extra) sentences += e.empty() ? 0 : 1;
        for (const std::string& e : whole.words) words += e == "|" ? 0 : 1;
        for (const std::string& e : whole.summary) summaries += e.empty() ? 0 : 1;
        if (goal || routine == Description::DescribeIcing || routine == Description::DescribeOffside)
          for (const std::string& e : whole.summary) stopSummaries += e.empty() ? 0 : 1;
      }
    }
  }
  // The watched tellings wrote their texts (the comparisons above are not of empty texts).
  EXPECT_GT(sentences, 2000);
  EXPECT_GT(summaries, 4000);
  EXPECT_GT(words, 500);
  EXPECT_GT(stopSummaries, 2000);
}

TEST_F(OutcomeTest, GoalCallCarriesTheScore) {
  s.CurrentPlayResult = "GOAL";
  s.Score(1) = 1;
  s.Score(2) = 1;
  Run(DescribeGoalScored, {Uniform(100, 300), kHigh, Uniform(5, 2000)});
  EXPECT_EQ(Lines(), std::vector<std::string>{"GOAL!"});
  EXPECT_EQ(s.SummaryLines(1), "Player11 SCORES (AVA 2 BRX 1) " + std::string(99, '-'));
  EXPECT_EQ(s.PbpLineKind(1), 98);

  s.CurrentShotKind = "SLAP";
  Run(DescribeGoalScored, {Uniform(1, 300), kHigh, kHigh});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"off the crossbar!", "and in the net!"}));

  // A home goal that ties the game late in the last period.
  s.OffenseSide = 2;
  s.DefenseSide = 1;
  s.CarrierName = "Player21";
  s.Score(1) = 2;
  s.Period = 3;
  s.ClockSeconds = 100;
  Run(DescribeGoalScored, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(3, 10)});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"GOAL!", "Player21 ties it up!"}));
  EXPECT_EQ(s.PbpLineKind(1), 99);
}

TEST_F(OutcomeTest, DisallowedGoalLeavesNoGoalInTheSummary) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentShotKind = "SLAP";
  Run(DescribeDisallowedGoal, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(7, 10), Uniform(6, 10)});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"GOAL!", "this one is under review", "..", "..", "..", "no goal!",
                                               "it never crossed the line"}));
  EXPECT_EQ(s.SummaryLineCount, 1);
  EXPECT_EQ(s.SummaryLines(1), "the goal is overturned by video review");
  EXPECT_EQ(s.ReviewPending, 1);

  // A high stick on a deflection: no summary line at all, no review mark.
  s.ReviewPending = 0;
  s.CurrentShotKind = "DEFLECTION";
  Run(DescribeDisallowedGoal, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(7, 10), Uniform(1, 10)});
  EXPECT_EQ(s.LastPbpLine(), "Player11 played it with a high stick");
  EXPECT_EQ(s.SummaryLineCount, 0);
  EXPECT_EQ(s.ReviewPending, 0);
}

}  // namespace
}  // namespace kvx::test
