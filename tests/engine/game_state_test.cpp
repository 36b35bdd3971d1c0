#include <memory>

#include <gtest/gtest.h>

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
  auto s = std::make_unique<GameState>();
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
  auto s = std::make_unique<GameState>();
  s->TimeOnIce(0, 0) += 5;  // a routine meeting an empty slot of no side
  s->Energy(2, 0) = 1;
  EXPECT_FALSE(s->IsGamePlayer(0, 0));
  EXPECT_EQ(GameState::PeriodSlot(12), kPeriodCapacity);
  EXPECT_EQ(GameState::PeriodSlot(3), 3);
}

}  // namespace
}  // namespace kvx
