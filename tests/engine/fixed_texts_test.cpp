#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/FixedTexts.h"
#include "engine/PlayStates.h"

namespace kvx {
namespace {

using test::EngineFixture;

// Assists as the case sets them, and phrases that show which phrase and
// variant were drawn ("p101.v5"); the "passes to" phrase carries blanks, which
// the pass line must trim.
struct TextServices : PlaceholderServices {
  // Slot numbers on the side with the puck. 0 means no assist and leaves the matching name empty.
  int assist1 = 0;
  int assist2 = 0;
  int assistCalls = 0;
  void FindAssists(Game& game) override {
    ++assistCalls;
    GameState& s = game.State;
    s.AssistSlot1 = assist1;
    s.AssistSlot2 = assist2;
    // The name is looked up for the side in possession at the time of the call, so OffenseSide
    // must be set before the routine runs.
    s.AssistName1 = assist1 > 0 ? s.PlayerNames(s.OffenseSide, assist1) : std::string();
    s.AssistName2 = assist2 > 0 ? s.PlayerNames(s.OffenseSide, assist2) : std::string();
  }
  std::string_view Phrase(Game&, int variant, int number) override {
    const std::string text = "p" + std::to_string(number) + ".v" + std::to_string(variant);
    // The text is kept in the member because the caller gets only a view; a view of the local
    // string would dangle on return.
    phrase = number == 64 ? "  " + text + " " : text;
    return phrase;
  }
  std::string phrase;  // the last phrase given, viewed by the caller until the next
};

struct PanelDisplay : HeadlessDisplay {
  int hidden = 0;
  void HidePlayCallPanels() override { ++hidden; }
};

struct TextFixture : EngineFixture {
  TextServices text;
  PanelDisplay panels;
  // Declared after the services and the display, since members are built in declaration order and
  // the game is handed both. Tests change text's assists after this point and read panels' counter
  // through the same objects.
  Game g{*state, *league, random, files, *setup, panels, text};

  TextFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 2;
    // This state and call let a board battle happen; a faceoff state or a shooting call ends that
    // routine before its first draw.
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
  }
  void SetLines(const std::vector<std::string>& lines) {
    state->ClearPbpLines();
    // Lines start with side 0, so a line a routine writes for side 1 can be told from one it left
    // alone.
    for (const std::string& line : lines) state->AddPbpLine(line, 0);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    // Lines are numbered from 1 up to and including PbpLineCount; entry 0 is not part of the play.
    for (int i = 1; i <= state->PbpLineCount; ++i) out.push_back(state->PbpLines(i));
    return out;
  }
  // Scripts RandomInt draws given as {k, n} pairs, strictly: a missing or an
  // extra draw fails the test.
  void Draws(const std::vector<std::pair<int, int>>& draws) {
    // Starts from an empty strict script, so Draws({}) states that the routine must not draw at
    // all.
    random.Script({}, true);
    for (const auto& [k, n] : draws) random.ScriptMore(RandomState::UniformFor(k, n));
  }
};

TEST(FixedTexts, PassReceiverLines) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int assist1, assist2;
    std::vector<std::pair<int, int>> draws;
    std::vector<std::string> after;
  };
  // Carrier slot 2; names "Player1k" by slot k.
  const Case cases[] = {
      {"secondary in possession on the current line, pass on the next, current text kept after",
       {"Smith skates in"}, 3, 4,
       {{2, 3}, {5, 20}, {3, 10}, {7, 20}},
       {"Player14 p101.v5", "p64.v7 Player13", "Smith skates in"}},
      {"\"to\" on 1 or 2 of 10", {"Smith skates in"}, 3, 4,
       {{3, 3}, {1, 20}, {2, 10}},
       {"Player14 p102.v1", "to Player13", "Smith skates in"}},
      {"no secondary: the receiver is told in possession, the current line stays",
       {"Smith skates in"}, 3, 0,
       {{5, 10}, {7, 20}, {1, 3}, {9, 20}},
       {"Smith skates in", "Player13 p100.v9"}},
      {"after a pause line, without secondary: told in possession twice over, the second stands",
       {"Smith skates in", ".."}, 5, 0,
       {{1, 10}, {2, 3}, {4, 20}, {3, 3}, {6, 20}},
       {"Smith skates in", "..", "Player15 p102.v6"}},
      {"first line of the play: the receiver in possession replaces the pass", {}, 3, 4,
       {{1, 3}, {2, 20}, {8, 10}, {3, 20}, {3, 3}, {4, 20}},
       {"Player13 p102.v4"}},
      {"a carrier drawn as primary assist is dropped", {"Smith skates in"}, 2, 4,
       {{1, 3}, {2, 20}},
       {"Player14 p100.v2", "Smith skates in"}},
      {"a carrier drawn as secondary assist is dropped", {"Smith skates in"}, 3, 2,
       {{4, 10}, {1, 20}, {1, 3}, {1, 20}},
       {"Smith skates in", "Player13 p100.v1"}},
      {"no assists: nothing changes", {"Smith skates in"}, 0, 0, {}, {"Smith skates in"}},
      {"the current text found elsewhere (trimmed) is not repeated", {"Smith skates in", " Smith skates in "}, 3, 4,
       {{1, 3}, {1, 20}, {1, 10}},
       {"Smith skates in", "Player14 p100.v1", "to Player13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFixture f;
    f.SetLines(c.before);
    f.text.assist1 = c.assist1;
    f.text.assist2 = c.assist2;
    f.state->AssistPick = 7;
    f.Draws(c.draws);
    DescribePassReceiver(f.g);
    // The assists are looked up exactly once, also when there turn out to be none.
    EXPECT_EQ(f.text.assistCalls, 1);
    EXPECT_EQ(f.Lines(), c.after);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    // Every line the pass wrote or kept belongs to the side with the puck.
    for (int i = 1; i <= f.state->PbpLineCount; ++i) {
      // The count is tested first so that before is not indexed past its end. A line with its old
      // text in its old place is passed over, as it may still carry side 0 from SetLines.
      if (i > static_cast<int>(c.before.size()) || f.state->PbpLines(i) != c.before[i - 1]) {
        EXPECT_EQ(f.state->PbpLineSide(i), 1) << "line " << i;
      }
    }
  }
}

TEST(FixedTexts, PassReceiverClearsTheCarrierAsAssist) {
  TextFixture f;
  f.SetLines({"Smith skates in"});
  f.text.assist1 = 2;  // the carrier
  f.text.assist2 = 2;
  // Any non-zero value will do: it shows that the pick is reset along with the slots and names.
  f.state->AssistPick = 7;
  f.Draws({});
  DescribePassReceiver(f.g);
  EXPECT_EQ(f.state->AssistSlot1, 0);
  EXPECT_EQ(f.state->AssistSlot2, 0);
  EXPECT_EQ(f.state->AssistName1, "");
  EXPECT_EQ(f.state->AssistName2, "");
  EXPECT_EQ(f.state->AssistPick, 0);
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Smith skates in"}));
}

TEST(FixedTexts, PassReceiverOnAFullLineBufferStaysInBounds) {
  TextFixture f;
  std::vector<std::string> full;
  for (int i = 1; i <= kPbpLineCapacity; ++i) full.push_back("line " + std::to_string(i));
  f.SetLines(full);
  f.text.assist1 = 3;
  f.text.assist2 = 4;
  f.Draws({{1, 3}, {1, 20}, {1, 10}});
  DescribePassReceiver(f.g);
  EXPECT_EQ(f.state->PbpLineCount, kPbpLineCapacity);
  // The last line was written over twice; its old text comes back on the last line.
  EXPECT_EQ(f.state->PbpLines(kPbpLineCapacity), "line 50");
}

TEST(FixedTexts, BoardBattle) {
  struct Case {
    const char* name;
    const char* state;
    const char* call;
    int offense;
    std::vector<std::pair<int, int>> draws;
    std::vector<std::string> added;
  };
  // The first draw lets a battle happen only on 1 in 50; the second, in 10, picks the wording by
  // bands 1..3, 4..5, 6..7 and 8..10, tested at their edges. The closing "controls" line names the
  // city of the side with the puck, hence Brixton where offense is 2.
  const Case cases[] = {
      {"faceoff state: no draw", "FACEOFF-DEFENSE-1-1", "BALANCED", 1, {}, {}},
      {"shot call", "OFFENSE-ZONE", "SHOOT", 1, {}, {}},
      {"play-and-shoot call", "OFFENSE-ZONE", "PLAY-SHOOT", 1, {}, {}},
      {"49 times in 50 nothing", "OFFENSE-ZONE", "BALANCED", 1, {{2, 50}}, {}},
      {"1..3 jammed", "OFFENSE-ZONE", "BALANCED", 1, {{1, 50}, {3, 10}},
       {"the puck is jammed along the boards", "Avalon controls"}},
      {"4..5 tied up along the boards", "OFFENSE-ZONE", "BALANCED", 1, {{1, 50}, {4, 10}},
       {"tied up along the boards", "Avalon controls"}},
      {"5", "OFFENSE-ZONE", "BALANCED", 1, {{1, 50}, {5, 10}}, {"tied up along the boards", "Avalon controls"}},
      {"6..7 corner", "OFFENSE-ZONE", "PASS", 2, {{1, 50}, {6, 10}}, {"tied up in the corner", "Brixton controls"}},
      {"7", "OFFENSE-ZONE", "BALANCED", 1, {{1, 50}, {7, 10}}, {"tied up in the corner", "Avalon controls"}},
      {"8..10 frozen", "OFFENSE-ZONE", "BALANCED", 2, {{1, 50}, {8, 10}},
       {"the puck is frozen along the boards", "Brixton controls"}},
      {"10", "OFFENSE-ZONE", "BALANCED", 1, {{1, 50}, {10, 10}},
       {"the puck is frozen along the boards", "Avalon controls"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFixture f;
    f.league->Teams(10).City = " Avalon";  // blanks around the city are trimmed
    f.SetLines({"Smith skates in"});
    f.state->CurrentPlayState = c.state;
    f.state->CurrentPlayCall = c.call;
    f.state->OffenseSide = c.offense;
    f.state->DefenseSide = GameState::OtherSide(c.offense);
    f.Draws(c.draws);
    DescribeBoardBattle(f.g);
    // The battle adds its lines after the current one, which must stay as it was.
    std::vector<std::string> expected{"Smith skates in"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(f.Lines(), expected);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(FixedTexts, PuckFrozenLeadsToAFaceoffInTheDefendingZone) {
  struct Case {
    int offense;
    int band;
    const char* line;
    const char* state;
  };
  // Only the draw in 10 is made here, without the 1 in 50 before it. The first number in the state
  // is the defending side: offense 1 gives "FACEOFF-DEFENSE-2-1".
  const Case cases[] = {
      {1, 2, "the puck is jammed along the boards", "FACEOFF-DEFENSE-2-1"},
      {2, 9, "the puck is frozen along the boards", "FACEOFF-DEFENSE-1-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TextFixture f;
    GameState& s = *f.state;
    s.OffenseSide = c.offense;
    s.DefenseSide = GameState::OtherSide(c.offense);
    PlayLogEntry& e = s.NextPlayLogEntry();
    e.SetTime("12:01");
    e.SetTeam("AVA");
    e.SetEvent("Shot");
    e.SetDetail("Player12");
    f.SetLines({"Smith skates in"});
    f.Draws({{c.band, 10}});
    DescribePuckFrozen(f.g);
    // The event of the latest log entry is overwritten in place and padded to its ten-character
    // column, while time and team stay.
    EXPECT_EQ(e.Event(), "Frozen    ");
    EXPECT_EQ(e.Time(), "12:01");
    EXPECT_EQ(e.Team(), "AVA");
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Smith skates in", c.line, "we'll have a faceoff"}));
    // The line telling of the frozen puck is marked as kind 2; the faceoff line after it keeps
    // kind 0.
    EXPECT_EQ(s.PbpLineKind(2), 2);
    EXPECT_EQ(s.PbpLineKind(3), 0);
    EXPECT_EQ(s.CurrentPlayState, c.state);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(FixedTexts, PuckFrozenWithoutPlayLogOrDefendingSide) {
  TextFixture f;
  GameState& s = *f.state;
  // With no entry logged there is none to rename, and entry 0 must stay blank, which the check for
  // ten spaces confirms.
  s.PlayLogCount = 0;
  s.OffenseSide = 2;
  s.DefenseSide = 0;  // not yet set: the side without the puck defends
  f.SetLines({});
  f.Draws({{1, 10}});
  DescribePuckFrozen(f.g);
  EXPECT_EQ(s.PlayLogCount, 0);
  EXPECT_EQ(s.PlayLog(0).Event(), std::string(10, ' '));
  // Offense 2 with no defending side set makes side 1 the defender.
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-DEFENSE-1-1");
  EXPECT_EQ(s.PbpLineKind(1), 2);
}

TEST(FixedTexts, HidePlayCallPanelsAsksTheGameScreen) {
  TextFixture f;
  HidePlayCallPanels(f.g);
  EXPECT_EQ(f.panels.hidden, 1);
}

}  // namespace
}  // namespace kvx
