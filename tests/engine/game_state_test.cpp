#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GamePreparation.h"
#include "engine/GameState.h"
#include "engine/PlayStates.h"

namespace kvx {
namespace {

TEST(PlayStates, PrefixTests) {
  struct Case {
    const char* state;
    bool faceoff, offense, off, defenseFaceoff, neutralFaceoff;
  } cases[] = {
      {"FACEOFF-CENTER-1", true, false, false, false, false},
      {"FACEOFF-CENTER", true, false, false, false, false},
      {"FACEOFF-DEFENSE-2-1", true, false, false, true, false},
      {"FACEOFF-NEUTRAL-1-2", true, false, false, false, true},
      {"OFFENSE", false, true, true, false, false},
      {"OFFENSE-SHOOTER", false, true, true, false, false},
      {"DEFENSE-ZONE", false, false, false, false, false},
      {"", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(play::IsFaceoffState(c.state), c.faceoff);
    EXPECT_EQ(play::IsOffenseState(c.state), c.offense);
    EXPECT_EQ(play::IsOffState(c.state), c.off);
    EXPECT_EQ(play::IsDefenseZoneFaceoff(c.state), c.defenseFaceoff);
    EXPECT_EQ(play::IsNeutralZoneFaceoff(c.state), c.neutralFaceoff);
  }
  // "OFFENSE" is no offensive-zone state.
  EXPECT_NE(std::string("OFFENSE"), play::kOffenseZone);
  EXPECT_EQ(play::FaceoffStateSide("FACEOFF-DEFENSE-2-1"), 2);
  EXPECT_EQ(play::FaceoffStateSide("FACEOFF-CENTER-1"), 0);
  EXPECT_EQ(play::FaceoffState(play::kFaceoffDefensePrefix, 1, 2), "FACEOFF-DEFENSE-1-2");
}

TEST(GameStateBuffers, FullBuffersKeepTheirCountAndReplaceTheLastEntry) {
  auto s = NewGameState();
  for (int i = 1; i <= kPbpLineCapacity + 5; ++i) s->AddPbpLine("line " + std::to_string(i), 1);
  EXPECT_EQ(s->PbpLineCount, kPbpLineCapacity);
  EXPECT_EQ(s->LastPbpLine(), "line 55");
  EXPECT_EQ(s->PbpLines(kPbpLineCapacity - 1), "line 49");

  for (int i = 1; i <= kPlayLogCapacity + 1; ++i) s->NextPlayLogEntry().SetEvent(i > kPlayLogCapacity ? "GOAL" : "Shot");
  EXPECT_EQ(s->PlayLogCount, kPlayLogCapacity);
  EXPECT_EQ(s->PlayLog(kPlayLogCapacity).Event(), "GOAL      ");

  for (int i = 1; i <= kPenaltySummaryCapacity + 3; ++i) s->AddPenaltySummary("p" + std::to_string(i));
  EXPECT_EQ(s->PenaltySummaryCount, kPenaltySummaryCapacity);
  EXPECT_EQ(s->PenaltySummary(kPenaltySummaryCapacity), "p53");

  s->ClearPbpLines();
  EXPECT_EQ(s->PbpLineCount, 0);
  EXPECT_EQ(s->LastPbpLine(), "");
}

// A full buffer writes its last line again, so the new text may be a view of
// the very line it replaces, or of another line, shorter or longer.
TEST(GameStateBuffers, TheLastLineOfAFullBufferTakesAnyTextEvenAViewOfItself) {
  auto s = NewGameState();
  for (int i = 1; i <= kPbpLineCapacity; ++i) s->AddPbpLine("line number " + std::to_string(i), 1);
  const std::string longer(100, 'x');
  struct Case {
    const char* what;
    std::function<std::string_view()> text;
    std::string expected;
  } cases[] = {
      {"itself", [&] { return std::string_view(s->LastPbpLine()); }, "line number 50"},
      {"its own tail", [&] { return std::string_view(s->LastPbpLine()).substr(5); }, "number 50"},
      {"its own head", [&] { return std::string_view(s->LastPbpLine()).substr(0, 6); }, "number"},
      {"a longer line", [&] { return std::string_view(s->PbpLines(3)); }, "line number 3"},
      {"a text past its room", [&] { return std::string_view(longer); }, longer},
      {"a short one again", [&] { return std::string_view("ok"); }, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s->AddPbpLine(c.text(), 2), kPbpLineCapacity);
    EXPECT_EQ(s->LastPbpLine(), c.expected);
    EXPECT_EQ(s->LastPbpLine().c_str()[c.expected.size()], '\0');
    EXPECT_EQ(s->PbpLineSide(kPbpLineCapacity), 2);
  }
}

TEST(GameStateBuffers, PlayLogColumns) {
  PlayLogEntry e;
  e.SetTime("19:45");
  e.SetTeam("ABC");
  e.SetStrengthTag("PP");
  e.SetEvent("Faceoff");
  e.SetDetail("Win(Smith)");
  EXPECT_EQ(e.Text.Raw().substr(0, 30), "19:45ABCPPFaceoff   Win(Smith)");
  EXPECT_EQ(e.Text.Raw().size(), 80u);
}

TEST(GameStateBuffers, EmptySlotAndSideZeroStayInsideTheArrays) {
  auto s = NewGameState();
  s->TimeOnIce(0, 0) += 5;  // a routine meeting an empty slot of no side
  s->Energy(2, 0) = 1;
  EXPECT_FALSE(s->IsGamePlayer(0, 0));
  EXPECT_EQ(GameState::PeriodSlot(12), kPeriodCapacity);
  EXPECT_EQ(GameState::PeriodSlot(3), 3);
}

TEST(VideoList, ClearingEmptiesEveryEntryWrittenWhereverItIs) {
  auto s = NewGameState();
  const GameState& read = *s;  // reads that hand out no entry for writing
  // Plays that write the first, a middle and the last entries, emptied between.
  for (int middle : {7, 30, 3}) {
    for (int n : {0, middle, kPbpLineCapacity}) {
      s->VideoUsed(n + 1) = 1;
      s->VideoCall(n + 1) = "SHOOT";
      s->VideoCarrier(n + 1) = 4;
      s->ShotPath(n) = "GOAL";
      s->VideoFlag2(n) = 1;
      s->VideoExtra3(n + 1) = 12;
      s->VideoValue(n) = 2;
    }
    s->VideoFlags(2, middle) = 3;
    s->ClearVideoList();
    for (int n = 0; n <= kPbpLineCapacity + 1; ++n) {
      EXPECT_EQ(read.VideoUsed(n), 0) << n;
      EXPECT_EQ(read.VideoCall(n), "") << n;
      EXPECT_EQ(read.VideoCarrier(n), 0) << n;
      EXPECT_EQ(read.VideoRows(n), GameState::VideoRow{}) << n;
    }
    for (int n = 0; n <= kPbpLineCapacity; ++n) {
      EXPECT_EQ(read.ShotPath(n), "") << n;
      EXPECT_EQ(read.VideoFlag2(n), 0) << n;
      EXPECT_EQ(read.VideoFlags(2, n), 0) << n;
    }
  }
  // The numbers kept per line stop at the last line, as the lines do.
  EXPECT_NO_THROW(s->VideoUsed(kPbpLineCapacity + 1));
  EXPECT_THROW(s->VideoFlag2(kPbpLineCapacity + 1), std::out_of_range);
  EXPECT_THROW(read.VideoValue(kPbpLineCapacity + 1), std::out_of_range);
  EXPECT_THROW(s->VideoUsed(kPbpLineCapacity + 2), std::out_of_range);
}

// The lists are passed over together only while every one is unused: a play
// that wrote a single list, at its first or its last line, still has it
// emptied.
TEST(VideoList, ClearingEmptiesAListWrittenAlone) {
  struct Case {
    const char* list;
    std::function<void(GameState&, int)> write;
    std::function<bool(const GameState&, int)> empty;
  };
  const Case cases[] = {
      {"rows", [](GameState& s, int n) { s.VideoRows(n).Used = 1; },
       [](const GameState& s, int n) { return s.VideoRows(n) == GameState::VideoRow{}; }},
      {"carrier", [](GameState& s, int n) { s.VideoCarrier(n) = 4; },
       [](const GameState& s, int n) { return s.VideoCarrier(n) == 0; }},
      {"call", [](GameState& s, int n) { s.VideoCall(n) = "SHOOT"; },
       [](const GameState& s, int n) { return s.VideoCall(n).empty(); }},
      {"result", [](GameState& s, int n) { s.VideoResult(n) = "GOAL"; },
       [](const GameState& s, int n) { return s.VideoResult(n).empty(); }},
      {"state", [](GameState& s, int n) { s.VideoPlayState(n) = "RUSH"; },
       [](const GameState& s, int n) { return s.VideoPlayState(n).empty(); }},
      {"shot path", [](GameState& s, int n) { s.ShotPath(n) = "GOAL"; },
       [](const GameState& s, int n) { return s.ShotPath(n).empty(); }},
      {"extra text", [](GameState& s, int n) { s.VideoExtraText(n) = "WIDE"; },
       [](const GameState& s, int n) { return s.VideoExtraText(n).empty(); }},
  };
  for (const Case& c : cases)
    for (int n : {0, kPbpLineCapacity}) {
      auto s = NewGameState();
      c.write(*s, n);
      s->ClearVideoList();
      EXPECT_TRUE(c.empty(std::as_const(*s), n)) << c.list << " line " << n;
    }
}

TEST(VideoList, ColumnFillsEmptiesAndRejectsBadIndexes) {
  LineArray<int, 0, 5> column;
  column.Fill(3);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(column(i), 3);
  column.Empty();
  column(2) = 9;
  column.Fill(0);  // filling with the empty value is a clear
  const LineArray<int, 0, 5>& read = column;
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(read(i), 0);
  EXPECT_THROW(column(6), std::out_of_range);
  EXPECT_THROW(column(-1), std::out_of_range);
  column(5) = 1;  // a bad index left the column usable
  column.Empty();
  EXPECT_EQ(read(5), 0);
}

// Every per-line buffer a play can write, wherever it writes: after the
// clear each must read empty at every index, also where the play wrote past
// its last line or through the iterators.
using Row = GameState::PbpLineRow;
constexpr int Row::*kLineNumbers[] = {&Row::Side,  &Row::Kind,         &Row::Kind2,        &Row::LineMark,
                                      &Row::Mark,  &Row::Extra,        &Row::Shown,        &Row::SoundVolume,
                                      &Row::FaceoffCodes, &Row::FaceoffCodes2, &Row::FaceoffPlayers};

TEST(GameStateBuffers, ClearingAPlayEmptiesWhatItWroteAnywhere) {
  auto s = NewGameState();
  const auto writePlay = [&](int far) {
    s->AddPbpLine("  first  ", 1);
    s->AddPbpLine("last line  ", 2);
    for (int i : {0, 1, far}) {
      s->PbpLines(i) = "x";
      s->PbpLineZone(i) = "N";
      s->PbpZoneLetter(i) = "S";
      s->PbpNote(i) = "note";
      s->PbpWords(i) = "words";
      s->PbpExtraText(i) = "extra";
      s->FaceoffWords(i) = "D";
      for (auto number : kLineNumbers) s->PbpLineRows(i).*number = 7;
      s->VideoCarrier(i) = 9;
    }
    s->VideoCarrier(kPbpLineCapacity + 1) = 9;
  };
  const auto expectEmpty = [&] {
    for (int i = 0; i <= kPbpLineCapacity; ++i) {
      SCOPED_TRACE(i);
      const GameState& c = *s;
      for (const auto* a : {&c.PbpLines, &c.PbpLineZone, &c.PbpZoneLetter, &c.PbpNote, &c.PbpWords, &c.PbpExtraText,
                            &c.FaceoffWords})
        EXPECT_EQ((*a)(i), "");
      for (auto number : kLineNumbers) EXPECT_EQ(c.PbpLineRows(i).*number, 0);
      EXPECT_EQ(c.VideoCarrier(i), 0);
    }
    EXPECT_EQ(static_cast<const GameState&>(*s).VideoCarrier(kPbpLineCapacity + 1), 0);
    EXPECT_EQ(s->PbpLineCount, 0);
  };
  writePlay(kPbpLineCapacity);
  s->ClearPbpLines();
  expectEmpty();
  EXPECT_EQ(s->LastPbpLineText, "last line  ");

  // A short play after the long one, then a buffer filled whole through its iterators.
  writePlay(5);
  for (std::string& text : s->PbpNote) text = "all";
  s->ClearPbpLines();
  expectEmpty();
  // A play without lines leaves the last line of the one before.
  s->ClearPbpLines();
  EXPECT_EQ(s->LastPbpLineText, "last line  ");
}

// A play of any length: every line it wrote reads empty after the clear, at
// each edge of the blocks a long play's lines are emptied in and at the last,
// and each number of its rows, at each edge of the groups the first sixteen
// rows are zeroed in.
TEST(GameStateBuffers, ClearingAPlayEmptiesEveryLineOfAnyLength) {
  for (int last : {1, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 40, 47, 48, 49, kPbpLineCapacity}) {
    SCOPED_TRACE(last);
    auto s = NewGameState();
    for (int i = 0; i <= last; ++i) {
      s->PbpLines(i) = "line " + std::to_string(i);
      s->PbpNote(i) = "note";
      for (auto number : kLineNumbers) s->PbpLineRows(i).*number = i + 1;
    }
    s->PbpLineCount = last;
    s->ClearPbpLines();
    const GameState& read = *s;
    for (int i = 0; i <= kPbpLineCapacity; ++i) {
      EXPECT_EQ(read.PbpLines(i), "") << "line " << i;
      EXPECT_EQ(read.PbpNote(i), "") << "note " << i;
      EXPECT_EQ(read.PbpLineRows(i), GameState::PbpLineRow{}) << "row " << i;
    }
    EXPECT_EQ(s->LastPbpLineText, "line " + std::to_string(last));
  }
}

// Clearing some numbers of the lines clears them on every line written, as
// far as the highest, and leaves the other numbers alone.
// The play's per-line lists are passed over in groups a play writes together:
// each must still be emptied when the play wrote it and no other list of its
// group, on the first line, a middle one or the last.
TEST(GameStateBuffers, ClearingAPlayEmptiesAListWrittenAlone) {
  using Text = LineArray<std::string, 0, kPbpLineCapacity> GameState::*;
  const std::pair<const char*, Text> texts[] = {
      {"lines", &GameState::PbpLines},          {"zone", &GameState::PbpLineZone},
      {"zone letter", &GameState::PbpZoneLetter}, {"note", &GameState::PbpNote},
      {"words", &GameState::PbpWords},          {"extra text", &GameState::PbpExtraText},
      {"faceoff words", &GameState::FaceoffWords},
  };
  const auto fresh = std::make_unique<const GameState>();
  for (int n : {0, 9, kPbpLineCapacity}) {
    for (const auto& [name, text] : texts) {
      auto s = NewGameState();
      (s.get()->*text)(n) = "written";
      s->ClearPbpLines();
      EXPECT_EQ(std::as_const(*s).*text, fresh.get()->*text) << name << " line " << n;
    }
    auto s = NewGameState();
    s->VideoCarrier(n + 1) = 4;
    s->ClearPbpLines();
    EXPECT_EQ(std::as_const(*s).VideoCarrier(n + 1), 0) << "video carrier line " << n + 1;
  }
}

TEST(GameStateBuffers, ClearingSomeNumbersOfTheLinesKeepsTheOthers) {
  auto s = NewGameState();
  s->PbpLineSide(2) = 1;
  s->PbpLineKind(2) = 4;
  s->PbpExtra(1) = 9;
  s->FaceoffCodes(kPbpLineCapacity) = 3;
  s->FaceoffPlayers(7) = 2;
  s->FaceoffCodes2(7) = 5;
  s->ClearPbpLineNumbers(&Row::FaceoffCodes, &Row::FaceoffPlayers);
  const GameState& c = *s;
  EXPECT_EQ(c.FaceoffCodes(kPbpLineCapacity), 0);
  EXPECT_EQ(c.FaceoffPlayers(7), 0);
  EXPECT_EQ(c.FaceoffCodes2(7), 5);
  EXPECT_EQ(c.PbpLineSide(2), 1);
  EXPECT_EQ(c.PbpLineKind(2), 4);
  EXPECT_EQ(c.PbpExtra(1), 9);
  s->ClearPbpLineNumbers(&Row::Kind);
  EXPECT_EQ(c.PbpLineKind(2), 0);
  EXPECT_EQ(c.PbpLineSide(2), 1);
}

// A marked table passes over emptying only while nothing was handed out for
// writing since it was last emptied: whatever was written, through whichever
// element, reads clear after the emptying, and reading through a const table
// neither changes nor hides anything.
TEST(GameStateBuffers, MarkedTableEmptiesWhateverWasWritten) {
  using Table = MarkedTable2<int, 0, 2, 0, kRosterSlots>;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> written;  // (side, slot) set to 1
    int fillFirst;                             // a fill before the writes (0: none)
  };
  const Case cases[] = {
      {"nothing written", {}, 0},
      {"one player", {{1, 7}}, 0},
      {"both sides, first and last slots", {{1, 0}, {2, kRosterSlots}, {2, 1}}, 0},
      {"filled with a mark, then written", {{2, 3}}, 5},
      {"filled with a mark only", {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = std::make_unique<Table>();
    const Table& read = *table;
    for (int round = 0; round < 2; ++round) {  // the second round starts from an emptied table
      if (c.fillFirst != 0) table->Fill(c.fillFirst);
      for (const auto& [side, slot] : c.written) (*table)(side, slot) = 1;
      for (const auto& [side, slot] : c.written) EXPECT_EQ(read(side, slot), 1);
      if (c.fillFirst != 0) {
        EXPECT_EQ(read(1, 1), c.fillFirst);
      }
      table->Fill(0);
      for (int side = 0; side <= 2; ++side)
        for (int slot = 0; slot <= kRosterSlots; ++slot) ASSERT_EQ(read(side, slot), 0) << side << " " << slot;
      // Emptying again, with nothing written between, leaves it empty.
      table->Fill(0);
      EXPECT_EQ(*table, Table{});
    }
  }
}

// A table of texts made only as far as one is written reads as a plain table
// of every text: over seeded runs of writes at the bounds and about the made
// end, writes through a kept element, reads either way, emptyings and copies,
// every text of the range reads the same after each step, an index outside it
// throws from either side, a read through the const table makes nothing and
// nothing is made past the highest index handed out for writing. One table
// starts at 0 as the box-score lines do, one elsewhere.
template <int Lo, int Hi>
void HoldGrowingTextsToAPlainTable(unsigned seed) {
  GrowingTexts<Lo, Hi> texts;
  VbArray<std::string, Lo, Hi> plain;
  std::mt19937 random(seed);
  const auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int handedOut = Lo - 1;  // the highest index handed out for writing
  // Indexes the bounds and the made end make likeliest to go wrong.
  const auto index = [&] {
    const int end = Lo + texts.Made();
    const int picks[] = {Lo, Hi, end - 1, end, end + 1, Lo + draw(Hi - Lo + 1)};
    return std::clamp(picks[draw(6)], Lo, Hi);
  };
  for (int step = 0; step < 400; ++step) {
    const std::string text = draw(4) == 0 ? std::string{} : "line " + std::to_string(step);
    switch (draw(7)) {
      case 0:
      case 1: {
        const int i = index();
        texts(i) = text;
        plain(i) = text;
        handedOut = std::max(handedOut, i);
        break;
      }
      case 2: {
        const int i = index();
        texts(i) += text;
        plain(i) += text;
        handedOut = std::max(handedOut, i);
        break;
      }
      case 3: {
        const int i = index();
        const int made = texts.Made();
        ASSERT_EQ(std::as_const(texts)(i), plain(i)) << i;
        ASSERT_EQ(texts.Made(), made);
        break;
      }
      case 4: {
        const int i = index();
        ASSERT_EQ(texts(i), plain(i)) << i;
        handedOut = std::max(handedOut, i);
        break;
      }
      case 5:
        texts.Empty();
        plain.Fill({});
        break;
      default: {
        const GrowingTexts<Lo, Hi> copy = texts;
        texts = GrowingTexts<Lo, Hi>{};
        texts = copy;
        break;
      }
    }
    ASSERT_LE(texts.Made(), handedOut - Lo + 1) << step;
    const int made = texts.Made();
    for (int i = Lo; i <= Hi; ++i) ASSERT_EQ(std::as_const(texts)(i), plain(i)) << "step " << step << " text " << i;
    EXPECT_THROW(std::as_const(texts)(Lo - 1), std::out_of_range);
    EXPECT_THROW(texts(Hi + 1), std::out_of_range);
    ASSERT_EQ(texts.Made(), made);
  }
}

TEST(GameStateBuffers, GrowingTextsReadAsAPlainTableOfEveryText) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    HoldGrowingTextsToAPlainTable<0, kBox3LineCapacity>(seed);
    HoldGrowingTextsToAPlainTable<3, 40>(seed);
  }
  // A game's emptying and renewal leave every box-score line empty, wherever
  // the last game wrote.
  auto s = NewGameState();
  s->Box3Lines(kBox3LineCapacity) = "last";
  s->Box3Lines(1) = "first";
  s->Box3Lines.Empty();
  for (int i = 0; i <= kBox3LineCapacity; ++i) ASSERT_EQ(std::as_const(s->Box3Lines)(i), "") << i;
  s->Box3Lines(2) = "again";
  RenewGameState(*s);
  EXPECT_EQ(s->Box3Lines.Made(), 0);
  EXPECT_EQ(std::as_const(s->Box3Lines)(2), "");
}

// The play log makes its entries only as a game reaches them: whatever an
// earlier game or an emptying left behind, every entry not written since reads
// as a blank entry, through a const or a non-const state, and a copy reads as
// its original.
TEST(GameStateBuffers, PlayLogEntriesNotWrittenSinceReadBlank) {
  const PlayLogEntry blank{};
  const auto isBlank = [&](const PlayLogEntry& e) { return e.Period == blank.Period && e.Text.bytes == blank.Text.bytes; };
  struct Case {
    const char* what;
    std::function<void(GameState&)> forget;
  };
  const Case cases[] = {
      {"emptied", [](GameState& s) { s.PlayLog.Empty(); }},
      {"renewed", [](GameState& s) { RenewGameState(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = NewGameState();
    for (int i = 0; i <= kPlayLogCapacity; ++i) ASSERT_TRUE(isBlank(std::as_const(*s).PlayLog(i))) << i;
    EXPECT_EQ(s->PlayLog.Made(), 0) << "a const read makes no entry";
    for (int i = 1; i <= 20; ++i) {
      PlayLogEntry& e = s->NextPlayLogEntry();
      e.Period = 2;
      e.SetEvent("Shot");
    }
    s->PlayLog(30).SetEvent("Frozen");  // written past the count
    EXPECT_TRUE(isBlank(s->PlayLog(25))) << "entries below one written are made blank";
    const auto copy = std::make_unique<GameState>(*s);
    EXPECT_EQ(copy->PlayLog(20).Event(), "Shot      ");
    EXPECT_EQ(std::as_const(*copy).PlayLog(30).Event(), "Frozen    ");

    c.forget(*s);
    s->PlayLogCount = 0;
    EXPECT_EQ(s->PlayLog.Made(), 0);
    for (int i = 0; i <= kPlayLogCapacity; ++i) ASSERT_TRUE(isBlank(std::as_const(*s).PlayLog(i))) << i;
    s->NextPlayLogEntry().SetEvent("Faceoff");
    s->PlayLog(5).SetEvent("Hit");
    EXPECT_EQ(s->PlayLog(1).Event(), "Faceoff   ");
    for (int i : {0, 2, 3, 4, 6, 20, 30, kPlayLogCapacity}) EXPECT_TRUE(isBlank(s->PlayLog(i))) << i;
    EXPECT_EQ(s->PlayLog.Made(), kPlayLogCapacity + 1) << "a non-const read makes the entries up to it";
  }
  // The next entry is blank whether it was made before or lies past those made.
  auto s = NewGameState();
  s->PlayLogCount = 9;
  s->NextPlayLogEntry().SetEvent("Shot");
  EXPECT_EQ(s->PlayLog.Made(), 11);
  for (int i = 0; i <= 9; ++i) EXPECT_TRUE(isBlank(std::as_const(*s).PlayLog(i))) << i;
  s->PlayLogCount = 9;
  EXPECT_TRUE(isBlank(s->NextPlayLogEntry())) << "an entry written before is blanked again";
  EXPECT_EQ(s->PlayLog.Made(), 11);
  EXPECT_THROW(s->PlayLog(kPlayLogCapacity + 1), std::out_of_range);
  EXPECT_THROW(std::as_const(*s).PlayLog(-1), std::out_of_range);
}

TEST(GameStateBuffers, LineArrayFillAndBounds) {
  auto s = NewGameState();
  s->SummaryLines.Fill("same");
  EXPECT_EQ(s->SummaryLines(kSummaryLineCapacity), "same");
  s->AddSummaryLine("one");
  s->SummaryLines.Fill({});
  for (int i = 0; i <= kSummaryLineCapacity; ++i) EXPECT_EQ(static_cast<const GameState&>(*s).SummaryLines(i), "");
  EXPECT_THROW(s->PbpLines(kPbpLineCapacity + 1), std::out_of_range);
  EXPECT_THROW(s->PbpLineSide(-1), std::out_of_range);
}

// The faceoff emptying of the lost sticks: every stick lost since the last
// emptying is back, however many emptyings came between, and one table filled
// from elsewhere (the flag as a new state has it) is emptied too.
TEST(LostSticks, EmptyingGivesBackEveryStickLostSinceTheLast) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> lostBefore;  // before a first emptying
    std::vector<std::pair<int, int>> lostAfter;   // between it and a second
  };
  const Case cases[] = {
      {"none lost", {}, {}},
      {"lost before the first emptying only", {{1, 3}, {2, 50}}, {}},
      {"lost after it only", {}, {{2, 7}}},
      {"lost before and after", {{1, 1}}, {{1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    auto s = NewGameState();
    s->NoStick(1, 10) = 1;  // filled from elsewhere before any emptying
    for (const auto& [side, slot] : c.lostBefore) s->LoseStick(side, slot);
    s->ClearLostSticks();
    EXPECT_FALSE(s->SticksMayBeLost) << c.what;
    s->ClearLostSticks();
    for (const auto& [side, slot] : c.lostAfter) s->LoseStick(side, slot);
    EXPECT_EQ(s->SticksMayBeLost, !c.lostAfter.empty()) << c.what;
    s->ClearLostSticks();
    for (const int v : s->NoStick.items) ASSERT_EQ(v, 0) << c.what;
    EXPECT_FALSE(s->SticksMayBeLost) << c.what;
  }
}

}  // namespace
}  // namespace kvx
