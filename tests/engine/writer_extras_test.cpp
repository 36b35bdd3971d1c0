#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "engine/AfterPlay.h"
#include "engine/PlayByPlay.h"
#include "engine/VideoList.h"
#include "engine/WriterHelpers.h"

namespace kvx {
namespace {

using test::EngineFixture;

double U(int k, int n) { return RandomState::UniformFor(k, n); }

void Strict(RandomState& random, const std::vector<double>& draws) {
  random.ClearScript();
  random.Script({}, true);
  for (double d : draws) random.ScriptMore(d);
}

// ---------------------------------------------------------------- video list

struct VideoCase {
  const char* name;
  const char* shotKind;
  int descState;
  int setPlay;
  int emptyNet;
  int decoyDraw;  // RandomInt(3) of the decoy blocker
  int manualChoice;
  int state, value, mark;
  const char* call;
};

TEST(VideoList, EntryForTheShotLine) {
  const VideoCase cases[] = {
      {"an ordinary shot", "", 3, 4, 0, 2, 0, 3, 2, 0, "BALANCED"},
      {"the chosen blocker is marked", "", 3, 4, 0, 2, 5, 3, 2, 5, "BALANCED"},
      {"a close shot from behind the net is a wraparound", "", 1, 1, 0, 2, 0, 1, 2, 0, "PENETRATE"},
      {"a rebound has no screen man and no blocker", "REBOUND-SHOT", 1, 4, 0, 2, 5, 1, 0, 0, "BALANCED"},
      {"a deflection likewise", "DEFLECTION", 5, 4, 0, 2, 4, 5, 0, 0, "BALANCED"},
      {"an empty net", "", 2, 4, 1, 2, 0, 99, 0, 0, "BALANCED"},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentPlayResult = "SAVE";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 3;
    s.CallEntry = 3;
    s.SetPlayPosition(3) = c.setPlay;
    s.DescState = c.descState;
    s.CurrentShotKind = c.shotKind;
    s.ShotOnEmptyNet = c.emptyNet;
    s.VideoValueSrc = 2;
    s.ManualChoice = c.manualChoice;
    s.AddPbpLine("Player13 has the puck", 1);
    Strict(f.random, {U(c.decoyDraw, 3)});
    AppendPlayToVideoList(f.game);
    EXPECT_EQ(s.VideoLine, 2);
    EXPECT_EQ(s.VideoUsed(2), 1);
    EXPECT_EQ(s.VideoUsed(1), 0);
    EXPECT_EQ(s.VideoCarrier(2), 3);
    EXPECT_EQ(s.VideoSide(2), 1);
    EXPECT_EQ(s.VideoResult(2), "SAVE");
    EXPECT_EQ(s.VideoPlayState(2), "OFFENSE-ZONE");
    EXPECT_EQ(s.VideoSetPlay(2), c.setPlay);
    EXPECT_EQ(s.VideoCall(2), c.call);
    EXPECT_EQ(s.VideoState(2), c.state);
    EXPECT_EQ(s.VideoValue(2), c.value);
    EXPECT_EQ(s.VideoMark(2), c.mark);
  }
}

TEST(VideoList, DecoyBlockerStepsIntoTheLaneOfAShotThatGetsThrough) {
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.CurrentPlayCall = "BALANCED";
  s.CurrentPlayResult = "MISS";
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.CallEntry = 3;
  s.SetPlayPosition(3) = 4;
  f.random.Script({U(1, 3)});
  AppendPlayToVideoList(f.game);
  EXPECT_GE(s.VideoMark(1), 1);
  EXPECT_LE(s.VideoMark(1), 5);

  // Nobody steps in with a short-handed defence.
  EngineFixture g;
  GameState& t = *g.state;
  t.CurrentPlayState = "OFFENSE-ZONE";
  t.CurrentPlayResult = "MISS";
  t.DefenseSide = 2;
  t.Skaters(2) = 4;
  Strict(g.random, {U(1, 3)});
  AppendPlayToVideoList(g.game);
  EXPECT_EQ(t.VideoMark(1), 0);
}

TEST(VideoList, ClockShownWithTheShot) {
  struct Case {
    const char* name;
    const char* result;
    const char* rebound;
    double playTime;
    std::vector<double> draws;
    int shown;
  };
  const Case cases[] = {
      {"a goal shows the clock at the goal", "GOAL", "", 6, {}, 594},
      {"a frozen save likewise", "SAVE", "FREEZE", 6, {}, 594},
      {"a long play adds one to three seconds", "MISS", "", 6, {U(3, 3)}, 597},
      {"three seconds add one or two", "SAVE", "CLEAR", 3, {U(2, 2)}, 599},
      {"two seconds add one", "MISS", "", 2, {}, 599},
      {"one second adds nothing", "MISS", "", 1, {}, 599},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    s.ClockSeconds = 600;
    s.PlayTime = c.playTime;
    s.CurrentPlayResult = c.result;
    s.CurrentRebound = c.rebound;
    s.VideoLine = 2;
    Strict(f.random, c.draws);
    StampVideoClock(f.game);
    EXPECT_EQ(s.VideoExtra3(2), c.shown);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }

  EngineFixture none;
  none.state->PlayTime = 6;
  Strict(none.random, {});
  StampVideoClock(none.game);  // no entry, no draw
  EXPECT_EQ(none.state->VideoExtra3(0), 0);
}

TEST(VideoList, ClearedForEveryPlay) {
  EngineFixture f;
  GameState& s = *f.state;
  s.VideoLine = 3;
  s.VideoUsed(3) = 1;
  s.VideoCall(3) = "SHOOT";
  s.ShotPath(3) = "HIGH";
  s.VideoFlags(1, 2) = 4;
  s.ClearVideoList();
  EXPECT_EQ(s.VideoLine, 0);
  EXPECT_EQ(s.VideoUsed(3), 0);
  EXPECT_EQ(s.VideoCall(3), "");
  EXPECT_EQ(s.ShotPath(3), "");
  EXPECT_EQ(s.VideoFlags(1, 2), 0);
}

// ---------------------------------------------------------------- goalie assist chance

// Side 1 attacks; its goalie (slot 6) passed out to the skater in slot 3.
struct AssistFixture : EngineFixture {
  AssistFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayResult = "SAVE";
    s.PrevResult = "SAVE";
    s.SaveFollowUp = "GOALIE-PASS";
    s.AssistCandidate = 3;
    s.FaceoffLabel = "DEFENSE-ZONE";
    s.SidePlayers(1, 6).Stats(1).Assists = 2;
    s.SidePlayers(1, 6).Passing = 6;
  }
};

TEST(GoalieAssist, OutletPassCreditsTheGoalie) {
  struct Case {
    const char* name;
    void (*arrange)(AssistFixture&);
    std::vector<double> draws;  // after RandomInt(100), RandomInt(3), RandomInt(15)
    bool credited;
    const char* result;
  };
  const std::vector<double> noGoal = {U(9, 10), U(1, 3), U(2, 30)};
  const Case cases[] = {
      {"a good passer's outlet goes in", [](AssistFixture&) {}, {U(6, 10), U(1, 3), U(2, 30)}, true, "GOAL"},
      {"the outlet only earns the assists", [](AssistFixture&) {}, noGoal, true, "SAVE"},
      {"one in thirty goes in anyway", [](AssistFixture&) {}, {U(9, 10), U(1, 3), U(1, 30)}, true, "GOAL"},
      {"a dump-in played out by the goalie",
       [](AssistFixture& f) {
         f.state->PrevResult = "TO";
         f.state->DumpChaseFlag = 1;
         f.state->SaveFollowUp.clear();
       },
       noGoal, true, "SAVE"},
      {"the skater he found has left the ice", [](AssistFixture& f) { f.state->AssistCandidate = 9; }, {}, false,
       "SAVE"},
      {"nobody named, while a place stands empty",
       [](AssistFixture& f) {
         f.state->AssistCandidate = 0;
         f.state->OnIce(1, 2) = 0;
       },
       {}, false, "SAVE"},
      {"the goalie has left his net", [](AssistFixture& f) { f.state->OnIce(1, 6) = 0; }, {}, false, "SAVE"},
      {"a faceoff started the play", [](AssistFixture& f) { f.state->FaceoffLabel = "FACEOFF"; }, {}, false, "SAVE"},
      {"a turnover is no shot", [](AssistFixture& f) { f.state->CurrentPlayResult = "TO"; }, {}, false, "TO"},
      {"the previous play was no outlet", [](AssistFixture& f) { f.state->SaveFollowUp = "FREEZE"; }, {}, false,
       "SAVE"},
      {"manual entry", [](AssistFixture& f) { f.state->ManualEntry = 1; }, {}, false, "SAVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssistFixture f;
    GameState& s = *f.state;
    c.arrange(f);
    std::vector<double> draws = {U(30, 100), U(2, 3), U(5, 15)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Strict(f.random, draws);
    GoalieAssistChance(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    EXPECT_EQ(s.CurrentPlayResult, c.result);
    EXPECT_EQ(s.SkipPassLine, c.credited ? 1 : 0);
    if (c.credited) {
      EXPECT_EQ(s.AssistSlot1, 3);
      EXPECT_EQ(s.AssistSlot2, 6);
      EXPECT_EQ(s.DescName, "Player13");
    } else {
      EXPECT_EQ(s.AssistSlot2, 0);
    }
  }
}

TEST(GoalieAssist, HalfTheOutletsAndOnlyGoaliesWhoPass) {
  for (auto [half, realAssists, anyway] : {std::tuple{51, 5, 1}, std::tuple{50, 0, 2}}) {
    AssistFixture f;
    GameState& s = *f.state;
    s.SidePlayers(1, 6).Stats(1).Assists = static_cast<std::int16_t>(realAssists);
    Strict(f.random, {U(half, 100), U(1, 3), U(anyway, 15)});
    GoalieAssistChance(f.game);
    EXPECT_EQ(s.SkipPassLine, 0);
    EXPECT_EQ(s.AssistSlot2, 0);
  }
}

// ---------------------------------------------------------------- shutout remark

// The save and loose-puck follow-ups as the test sets them (no draws): every
// save is frozen.
struct FrozenSaves : PlaceholderServices {
  void ResolveSave(Game& game) override { game.State.CurrentRebound = "FREEZE"; }
  void ResolveRebound(Game& game) override { game.State.ReboundZone = "DEFENSE-ZONE"; }
};

int ShutoutRemarks(bool lastGameShutout, const char* gameKind) {
  EngineFixture f;
  FrozenSaves services;
  Game game{*f.state, *f.league, f.random, f.files, *f.setup, f.display, services};
  f.league->EraTable(2010).AstperGoal = 1.7;
  GameState& s = *f.state;
  PlayerRecord& goalie = s.SidePlayers(2, 6);
  goalie.LastGameShutout = lastGameShutout ? 1 : 0;
  goalie.LastGameOpponent = "Carlow";
  goalie.LastGameSaves = 31;
  s.CurrentGameKind = gameKind;
  s.PlayUntil = "NONE";
  int remarks = 0;
  for (int play = 0; play < 40; ++play) {
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CallEntry = 2;
    s.CarrierSlot = 2;
    s.ClockSeconds = 1000;
    s.CurrentPlayResult = "SAVE";
    WritePlayByPlay(game);
    for (int i = 1; i <= s.PbpLineCount; ++i)
      if (s.PbpLines(i) == "Player26 shutout Carlow last game on 31 shots") {
        ++remarks;
        EXPECT_EQ(s.PbpLineSide(i), 2);
      }
    s.ClearPbpLines();
  }
  return remarks;
}

TEST(ShutoutRemark, OncePerGameForALastGameShutout) {
  EXPECT_EQ(ShutoutRemarks(true, "R"), 1);
  EXPECT_EQ(ShutoutRemarks(false, "R"), 0);
  EXPECT_EQ(ShutoutRemarks(true, "E"), 0);  // an exhibition has no last game to speak of
}

// Setting a state text from another string or a view gives exactly that text
// whether it is shorter, as long, longer within the buffer's room, longer than
// the room, empty or the string itself.
TEST(WriterText, SetFromAStringGivesExactlyItsText) {
  const struct {
    const char* before;
    const char* text;
  } cases[] = {{"OFFENSE-ZONE", "RUSH"},
               {"RUSH", "OFFENSE-ZONE"},
               {"DEFENSE-ZONE", "NEUTRAL-ZONE"},
               {"FACEOFF-DEFENSE-1-1", "FACEOFF-CENTER-1"},
               {"A long player name, far past any small buffer", "Player12"},
               {"Player12", "A long player name, far past any small buffer"},
               {"Player12", ""},
               {"", ""},
               {"", "Player12"}};
  for (const auto& c : cases) {
    for (const std::size_t room : {std::size_t{0}, std::size_t{80}}) {
      for (const bool view : {false, true}) {
        std::string to;
        to.reserve(room);
        to = c.before;
        const std::string text = c.text;
        if (view) writer::SetText(to, std::string_view(text));
        else writer::SetText(to, text);
        EXPECT_EQ(to, c.text) << c.before << " room " << room << (view ? " view" : "");
        EXPECT_EQ(to.c_str()[to.size()], '\0') << c.before << " room " << room << (view ? " view" : "");
      }
    }
  }
  std::string same = "NEUTRAL-ZONE";
  writer::SetText(same, same);
  EXPECT_EQ(same, "NEUTRAL-ZONE");
}

// Joining parts into a text gives exactly the parts one after another, whether
// the text held more or less before, the parts fit its room or outgrow it, and
// some parts are empty.
TEST(WriterText, JoinIntoGivesThePartsJoined) {
  const std::string name = "A long player name, far past any small buffer";
  const struct {
    const char* before;
    std::size_t room;
  } targets[] = {{"", 0}, {"an older and longer line of text", 0}, {"", 80}, {"short", 80}};
  for (const auto& t : targets) {
    const struct {
      std::initializer_list<std::string_view> parts;
      const char* joined;
    } cases[] = {{{"Boston", " ", "wins"}, "Boston wins"},
                 {{"", "x", ""}, "x"},
                 {{}, ""},
                 {{name, " to ", name}, "A long player name, far past any small buffer to A long player name, far past any small buffer"}};
    for (const auto& c : cases) {
      std::string text;
      text.reserve(t.room);
      text = t.before;
      writer::JoinInto(text, c.parts);
      EXPECT_EQ(text, c.joined) << t.before << " room " << t.room;
      EXPECT_EQ(text.c_str()[text.size()], '\0') << t.before << " room " << t.room;
    }
  }
}

// Putting a text into a string gives exactly that text for every length the
// word moves split on, whether the string's buffer must shrink, grow within its
// capacity or be replaced, and when the text is a part of the string itself.
TEST(WriterText, PutGivesExactlyTheTextAtEveryLength) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 60};
  for (const std::size_t before : lengths) {
    for (const std::size_t n : lengths) {
      const std::string text = source.substr(10, n);
      std::string to(before, '#');
      writer::Put(to, text);
      EXPECT_EQ(to, text) << before << " -> " << n;
      EXPECT_EQ(to.c_str()[to.size()], '\0') << before << " -> " << n;

      std::string roomy(before, '#');
      roomy.reserve(80);
      writer::Put(roomy, text);
      EXPECT_EQ(roomy, text) << before << " -> " << n << " within the capacity";
      EXPECT_EQ(roomy.c_str()[roomy.size()], '\0') << before << " -> " << n << " within the capacity";

      // A part of the string itself, from its start or from further in.
      if (n <= before) {
        std::string own = source.substr(0, before);
        writer::Put(own, std::string_view(own).substr(before - n));
        EXPECT_EQ(own, source.substr(before - n, n)) << before << " own tail " << n;
        own = source.substr(0, before);
        writer::Put(own, std::string_view(own).substr(0, n));
        EXPECT_EQ(own, source.substr(0, n)) << before << " own head " << n;
      }
    }
  }
}

// A play-log column set from pieces holds them joined, cut at the column's end
// and blank after them, every other column untouched, at the lengths the word
// moves and blank stores split on and over a column that held other text.
TEST(WriterText, LogColumnHoldsTheJoinedPiecesCutAndBlanked) {
  using Setter = void (PlayLogEntry::*)(std::initializer_list<std::string_view>);
  const struct {
    std::size_t from, width;
    Setter set;
  } columns[] = {{0, 5, &PlayLogEntry::SetTime},
                 {5, 3, &PlayLogEntry::SetTeam},
                 {8, 2, &PlayLogEntry::SetStrengthTag},
                 {10, 10, &PlayLogEntry::SetEvent},
                 {20, 60, &PlayLogEntry::SetDetail}};
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?*";
  const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 16, 17, 33, 59, 60, 61};
  for (const auto& c : columns) {
    for (const std::size_t a : lengths) {
      for (const std::size_t b : {std::size_t{0}, std::size_t{3}, std::size_t{40}}) {
        const std::string first = source.substr(0, a), second = source.substr(20, b);
        std::string expected(80, '#');
        const std::string joined = (first + second).substr(0, c.width);
        expected.replace(c.from, c.width, joined + std::string(c.width - joined.size(), ' '));
        PlayLogEntry got;
        got.Text = std::string(80, '#');
        (got.*c.set)({first, second});
        EXPECT_EQ(std::string_view(got.Text.bytes.data(), 80), expected)
            << "column at " << c.from << ", pieces of " << a << " and " << b;
      }
    }
  }
}

// Trailing spaces go eight at a time and then one by one; a zero byte or any
// other character stops the cut as it stops RTrimView.
TEST(WriterText, RTrimBlanksCutsWhatRTrimViewCuts) {
  const std::string_view heads[] = {"", "x", " lead", "Player12(save-", std::string_view("ab\0", 3), "tab\t"};
  for (const std::string_view head : heads) {
    for (const std::size_t blanks : {0, 1, 7, 8, 9, 16, 17, 45, 60}) {
      const std::string text = std::string(head) + std::string(blanks, ' ');
      EXPECT_EQ(writer::RTrimBlanks(text), RTrimView(text)) << "'" << head << "' + " << blanks;
    }
  }
}

TEST(WriterText, FieldTextDropsTrailingPaddingOnly) {
  const struct {
    std::string_view bytes;  // the start of a 20-byte field; the rest is `pad`
    char pad;
    std::string_view text;
  } cases[] = {
      {"Avalon", ' ', "Avalon"},
      {"Avalon", '\0', "Avalon"},
      {"AB \0 \0", '\0', "AB"},
      {"  New York", ' ', "  New York"},  // leading blanks are the caller's to trim
      {"12345678", ' ', "12345678"},      // text ends on an eight-byte step
      {"123456789012", '\0', "123456789012"},
      {"12345678901234567890", ' ', "12345678901234567890"},
      {"Caf\xE9", ' ', "Caf\xE9"},
      {"A\xA0", ' ', "A\xA0"},
      {"", ' ', ""},
      {"", '\0', ""},
  };
  for (const auto& c : cases) {
    FixedString<20> field;
    field.bytes.fill(c.pad);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) field.bytes[i] = c.bytes[i];
    EXPECT_EQ(writer::FieldText(field), c.text) << c.bytes;
  }
}

// Every width the masks cover (one load, two overlapping loads of eight or of
// sixteen): each place of the text's ends, with blanks or zero bytes around it
// and a blank inside, against the ends found byte by byte.
template <std::size_t N>
void ExpectFieldEndsFoundByteByByte() {
  const auto pad = [](char c) { return c == ' ' || c == '\0'; };
  for (const char before : {' ', '\0'}) {
    for (const char after : {' ', '\0'}) {
      for (std::size_t first = 0; first <= N; ++first) {
        for (std::size_t end = first; end <= N; ++end) {
          FixedString<N> field;
          for (std::size_t i = 0; i < N; ++i)
            field.bytes[i] = i < first ? before : i >= end ? after : (i - first) % 5 == 3 ? ' ' : static_cast<char>('a' + i);
          std::size_t n = N;
          while (n > 0 && pad(field.bytes[n - 1])) --n;
          std::size_t lead = 0;
          while (lead < n && field.bytes[lead] == ' ') ++lead;
          const std::string_view bytes(field.bytes.data(), N);
          EXPECT_EQ(writer::FieldText(field), bytes.substr(0, n)) << N << ": " << first << ".." << end;
          EXPECT_EQ(writer::TrimmedField(field), bytes.substr(lead, n - lead)) << N << ": " << first << ".." << end;
        }
      }
    }
  }
}

TEST(WriterText, FieldEndsMatchAByteByByteSearchAtEveryWidth) {
  ExpectFieldEndsFoundByteByByte<8>();
  ExpectFieldEndsFoundByteByByte<15>();
  ExpectFieldEndsFoundByteByByte<16>();
  ExpectFieldEndsFoundByteByByte<20>();
  ExpectFieldEndsFoundByteByByte<25>();
  ExpectFieldEndsFoundByteByByte<32>();
  ExpectFieldEndsFoundByteByByte<40>();  // past the masks: the word loop
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

TEST(PlayFrame, ResetSnapshotsTheIceForWatchedGamesOnly) {
  for (int allComputer : {0, 1}) {
    EngineFixture f;
    GameState& s = *f.state;
    s.AllComputer = allComputer;
    s.OnIce(2, 3) = 7;
    s.PbpLineSaved = 4;
    s.PbpWords(2) = "stolen";
    ResetPlayState(f.game);
    EXPECT_EQ(s.PlayerCounterC(2, 3), allComputer == 0 ? 7 : 0);
    EXPECT_EQ(s.PlayerCounterC(1, 6), allComputer == 0 ? 6 : 0);
    EXPECT_EQ(s.PbpLineSaved, 0);
    EXPECT_EQ(s.PbpWords(2), "");
  }
}

// Each play starts from its own snapshot of lost sticks and empty penalty
// marks: what an earlier play set is gone, whoever set it.
TEST(PlayFrame, ResetStartsEachPlayFromItsOwnStickSnapshotAndMarks) {
  EngineFixture f;
  GameState& s = *f.state;
  s.NoStick(1, 2) = 1;
  s.NoStick(2, 9) = 1;  // on the bench: not in the snapshot
  s.NoteStickEvent(2, 4);
  ResetPlayState(f.game);
  EXPECT_EQ(s.InvolvedSnapshot(1, 2), 1);
  EXPECT_EQ(s.InvolvedSnapshot(2, 9), 0);
  EXPECT_EQ(s.StickEventThisPlay(2, 4), 0);

  // The next play: the stick is back, he is off the ice, a penalty was marked.
  s.NoStick(1, 2) = 0;
  s.NoStick(2, 3) = 2;
  s.OnIce(1, 1) = 0;
  s.ExtraPenaltyMark(1, 4) = 1;
  s.MisconductMark(2, 5) = 1;
  ResetPlayState(f.game);
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      EXPECT_EQ(s.InvolvedSnapshot(side, slot), side == 2 && slot == 3 ? 2 : 0) << side << " " << slot;
  EXPECT_EQ(s.ExtraPenaltyMark(1, 4), 0);
  EXPECT_EQ(s.MisconductMark(2, 5), 0);
}

// Once the faceoff or a line change empties the lost sticks, the reset passes
// over the search until a stick is lost again: a stick lost after the emptying
// must still reach the snapshot, on the ice or not.
TEST(PlayFrame, StickLostAfterTheTableWasEmptiedReachesTheSnapshot) {
  EngineFixture f;
  GameState& s = *f.state;
  s.NoStick(1, 2) = 1;
  s.ClearLostSticks();
  EXPECT_EQ(s.NoStick(1, 2), 0);
  ResetPlayState(f.game);
  EXPECT_EQ(s.InvolvedSnapshot(1, 2), 0);

  const int onIce = s.OnIce(2, 4);
  ASSERT_GT(onIce, 0);
  s.LoseStick(2, onIce);
  s.LoseStick(1, 30);  // on the bench: not in the snapshot
  ResetPlayState(f.game);
  EXPECT_EQ(s.InvolvedSnapshot(2, onIce), 1);
  EXPECT_EQ(s.InvolvedSnapshot(1, 30), 0);
  EXPECT_EQ(s.NoStick(1, 30), 1);
  EXPECT_NE(s.FatigueWatch[1] & (std::uint64_t{1} << 30), 0u) << "a lost stick takes him out of the rest";
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a stick lost past LoseStick after the emptying stops
// the program instead of leaving the snapshot without it.
TEST(PlayFrameDeathTest, StickLostWithoutItsNoteIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  s.ClearLostSticks();
  s.NoStick(1, s.OnIce(1, 1)) = 1;
  EXPECT_DEATH(ResetPlayState(f.game), "a stick lost without LoseStick");
}
#endif

TEST(PlayFrame, BlockEnteredByHandGivesThePuckToTheChosenSide) {
  struct Case {
    int manual, possession;
    const char* result;
    int offense;
  };
  for (const Case& c : {Case{1, 2, "BLOCK", 2}, Case{1, 0, "BLOCK", 1}, Case{0, 2, "BLOCK", 1}, Case{1, 2, "MISS", 1}}) {
    EngineFixture f;
    GameState& s = *f.state;
    s.ManualEntry = c.manual;
    s.BlockPossession = c.possession;
    s.CurrentPlayResult = c.result;
    s.CurrentPlayState = "DEFENSE-ZONE";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.PlayUntil = "NONE";
    FinishPlayNarration(f.game);
    EXPECT_EQ(s.OffenseSide, c.offense);
    EXPECT_EQ(s.DefenseSide, 3 - c.offense);
  }
}

// A text set from a view is compared in word loads before it is copied: a
// difference at its first, middle or last byte must still replace it, at every
// length the loads split on.
TEST(WriterText, SetFromAViewReplacesEveryDifferentText) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (const std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 30}) {
    const std::string text = source.substr(0, n);
    for (const std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
      std::string to = text;
      to[at] = '#';
      writer::SetText(to, std::string_view(text));
      EXPECT_EQ(to, text) << n << " differing at " << at;
    }
    std::string same = text;
    writer::SetText(same, std::string_view(text));
    EXPECT_EQ(same, text) << n;
  }
  std::string empty = "abc";
  writer::SetText(empty, std::string_view());
  EXPECT_EQ(empty, "");
}

// Every play result code is told apart from every other and from texts that
// only look like one, so a test of the number means what the test of the text
// meant.
TEST(WriterText, ResultOfTellsEveryResultCodeApart) {
  using writer::Result;
  const struct {
    std::string_view code;
    Result result;
  } codes[] = {
      {play::kNone, Result::None},
      {play::kResultOffenseZone, Result::OffenseZone},
      {play::kResultOffenseShooter, Result::OffenseShooter},
      {play::kResultPass, Result::Pass},
      {play::kResultRetreat, Result::Retreat},
      {play::kMoveUp, Result::MoveUp},
      {play::kGoal, Result::Goal},
      {play::kSave, Result::Save},
      {play::kMiss, Result::Miss},
      {play::kBlock, Result::Block},
      {play::kResultClear, Result::Clear},
      {play::kOffsides, Result::Offsides},
      {play::kIcing, Result::Icing},
      {play::kTurnover, Result::Turnover},
      {play::kTurnoverDefense, Result::TurnoverDefense},
      {play::kTurnoverNeutral, Result::TurnoverNeutral},
      {play::kTurnoverRush, Result::TurnoverRush},
      {play::kTurnoverClear, Result::TurnoverClear},
      {play::kPenalty, Result::Penalty},
      {play::kResultPenaltyShot, Result::PenaltyShot},
      {play::kDelay, Result::Delay},
      {play::kPuckFrozen, Result::PuckFrozen},
      {play::kClearGoal, Result::ClearGoal},
      {play::kClearSave, Result::ClearSave},
      {play::kNoShot, Result::NoShot},
      {play::kNoPlay, Result::NoPlay},
      {play::kHold, Result::Hold},
      {play::kEnd, Result::End},
      {play::kShootoutGoal, Result::ShootoutGoal},
      {play::kShootoutMiss, Result::ShootoutMiss},
      {play::kInjury, Result::Injury},
  };
  for (const auto& c : codes) {
    EXPECT_EQ(writer::ResultOf(c.code), c.result) << c.code;
    for (const auto& other : codes)
      EXPECT_EQ(writer::IsOneOf(writer::ResultOf(c.code), other.result), c.code == other.code)
          << c.code << " against " << other.code;
  }
  for (const std::string_view text : {"", "T", "TO-", "HIT", "goal", "GOALS", "SAVE ", "TO-OTHER", "FREEZE",
                                      "REBOUND-SHOT", "OFFENSE-ZONE-1", "SHOOTOUT-SAVE", "CLEAR-SAVES"})
    EXPECT_EQ(writer::ResultOf(text), Result::Other) << text;
}


// ---------------------------------------------------------------- draws passed over

// The clock check and the assist pruning pass over draws whose values their
// tests cannot read. Written out here draw by draw, they must leave the same
// state and the generator at the same place for every case of the table.
void ClockCheckDrawByDraw(Game& game) {
  GameState& s = game.State;
  const PlayStateText& st = s.CurrentPlayState;
  PlayResultText& r = s.CurrentPlayResult;
  const long clock = s.ClockSeconds;
  const bool shooter = st == "OFFENSE-SHOOTER", rush = st == "RUSH", zone = st == "OFFENSE-ZONE";
  const bool neutral = st == "NEUTRAL-ZONE";
  if (r == "GOAL" || r == "SAVE" || r == "MISS" || r == "BLOCK") {
    int a = 6, b = 5;
    if (shooter) a = 2, b = 1;
    else if (rush) a = 3, b = 2;
    else if (zone) a = 4, b = 3;
    else if (neutral) a = 5, b = 4;
    if (clock <= game.RandomInt(a) + b) s.SkipCarrierLine = 1;
    if (!shooter && !rush && !zone) {
      const int limit = neutral ? game.RandomInt(2) : game.RandomInt(3) + 1;
      const int second = neutral ? game.RandomInt(3) : game.RandomInt(2);
      if (clock <= limit && s.Period < game.League.Rules.Periods && second == 1) {
        s.SkipCarrierLine = 0;
        r = "NO-PLAY";
      }
    }
  }
  const bool goalToSave = game.RandomInt(10) <= 4;
  const bool saveToMiss = game.RandomInt(10) <= 6;
  if (s.SkipCarrierLine == 1) {
    if (r == "GOAL" && goalToSave) r = "SAVE";
    if (r == "SAVE" && saveToMiss) r = "MISS";
  }
  const int sk = s.SkipCarrierLine;
  int e = 0;
  if (s.PrevPlayState == "DEFENSE-ZONE") e = game.RandomInt(2) + 3;
  else if (s.PrevPlayState == "NEUTRAL-ZONE") e = game.RandomInt(2);
  int base;
  if (rush) base = game.RandomInt(4) + 2 - sk;
  else if (shooter) base = game.RandomInt(3) + 1;
  else if (zone) base = game.RandomInt(4) + 2 - sk;
  else if (neutral) base = game.RandomInt(4) + 3 - 2 * sk;
  else base = game.RandomInt(6) + 5 - 3 * sk;
  if (clock < e + base) r = "NO-PLAY";
  int m = 3, k = 10;
  if (shooter) m = 2, k = 4;
  else if (rush) m = 2, k = 5;
  else if (zone) m = 3, k = 7;
  else if (neutral) m = 3, k = 9;
  if (clock < game.RandomInt(m) + k) s.ClockRunsOut = 1;
  if (sk == 1 && game.RandomInt(10) <= 9) s.ClockRunsOut = 1;
  if (r == "NO-PLAY") s.ClockRunsOut = 1;
  if (r == "GOAL") s.ClockRunsOut = 0;
}

struct DrawOutcome {
  std::string result;
  int skipCarrierLine, clockRunsOut;
  std::uint64_t draws;
  double next;  // the generator's next value: it stands where the draws left it
  bool operator==(const DrawOutcome&) const = default;
};
DrawOutcome OutcomeOf(EngineFixture& f) {
  const GameState& s = *f.state;
  return {s.CurrentPlayResult, s.SkipCarrierLine, s.ClockRunsOut, f.random.Draws(), f.random.Rnd()};
}

TEST(WriterDraws, ClockCheckEndsWhereEveryDrawWouldHave) {
  const char* states[] = {"OFFENSE-SHOOTER", "RUSH", "OFFENSE-ZONE", "NEUTRAL-ZONE", "DEFENSE-ZONE"};
  const char* results[] = {"GOAL", "SAVE", "MISS", "PASS"};
  const char* before[] = {"DEFENSE-ZONE", "NEUTRAL-ZONE", "OFFENSE-ZONE"};
  // Every second some range reaches, either side of it, and well away from the end.
  std::vector<long> clocks;
  for (long c = -1; c <= 16; ++c) clocks.push_back(c);
  clocks.push_back(1000);
  EngineFixture f;
  GameState& s = *f.state;
  int differing = 0;
  for (const char* st : states)
    for (const char* result : results)
      for (const char* prev : before)
        for (const long clock : clocks)
          for (int skipped = 0; skipped <= 1; ++skipped)
            for (int period = 2; period <= 3; ++period)
              for (std::uint64_t seed = 1; seed <= 6; ++seed) {
                DrawOutcome outcome[2];
                for (int way = 0; way < 2; ++way) {
                  s.CurrentPlayState = st;
                  s.CurrentPlayResult = result;
                  s.PrevPlayState = prev;
                  s.ClockSeconds = clock;
                  s.SkipCarrierLine = skipped;
                  s.ClockRunsOut = 0;
                  s.Period = period;
                  f.random.Seed(seed);
                  if (way == 0) ClockCheckDrawByDraw(f.game);
                  else CheckClockRunningOut(f.game);
                  outcome[way] = OutcomeOf(f);
                }
                if (outcome[0] == outcome[1]) continue;
                ADD_FAILURE() << st << " " << result << " after " << prev << " at " << clock << "s, skipped "
                              << skipped << ", period " << period << ", seed " << seed << ": result "
                              << outcome[1].result << " (drawn one by one " << outcome[0].result << "), draws "
                              << outcome[1].draws << " (" << outcome[0].draws << ")";
                if (++differing > 5) return;
              }
}

}  // namespace
}  // namespace kvx
