// Fixed short play texts: pass lines, a puck battle along the boards, a frozen
// puck; and hiding the play-call panels.

#include "engine/FixedTexts.h"

#include <algorithm>
#include <string>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

using writer::Is;
using writer::ValidSide;

// A possession phrase ("has control", "has the puck", "in possession"): the
// phrase is drawn before its variant.
std::string_view PossessionPhrase(Game& game) {
  const int number = game.RandomInt(3) + 99;
  const int variant = game.RandomInt(20);
  return game.Services.Phrase(game, variant, number);
}

// The trimmed "passes to" phrase of a random variant.
std::string_view PassesToPhrase(Game& game) {
  const int variant = game.RandomInt(20);
  return TrimView(game.Services.Phrase(game, variant, 64));
}

// The puck tied up along the boards or in the corner: one draw of RandomInt(10).
std::string BoardBattleText(Game& game) {
  const int d = game.RandomInt(10);
  if (d <= 3) return "the puck is jammed along the boards";
  if (d <= 5) return "tied up along the boards";
  if (d <= 7) return "tied up in the corner";
  return "the puck is frozen along the boards";
}

std::string& LineAt(GameState& s, int line) { return s.PbpLines(GameState::ClampIndex(line, kPbpLineCapacity)); }

}  // namespace

void DescribePassReceiver(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  const int rememberedCount = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
  // Kept apart: the line may be written over below.
  const writer::ShortCopy<160> rememberedCopy(LineAt(s, rememberedCount));
  const std::string_view remembered = rememberedCopy.View();

  game.Services.FindAssists(game);
  // The puck carrier cannot pass to himself.
  if (s.AssistSlot1 > 0 && s.AssistSlot1 == s.CarrierSlot) {
    s.AssistSlot1 = 0;
    s.AssistName1.clear();
    s.AssistPick = 0;
  }
  if (s.AssistSlot2 > 0 && s.AssistSlot2 == s.CarrierSlot) {
    s.AssistSlot2 = 0;
    s.AssistName2.clear();
  }

  // Writes a line from its parts, in the line's own buffer; no part views a line.
  const auto write = [&](int line, std::initializer_list<std::string_view> parts) {
    line = GameState::ClampIndex(line, kPbpLineCapacity);
    writer::JoinInto(s.PbpLines(line), parts);
    s.PbpLineSide(line) = o;
  };

  const bool secondary = s.AssistSlot2 > 0;
  if (secondary) write(s.PbpLineCount, {s.AssistName2, " ", PossessionPhrase(game)});

  if (s.AssistSlot1 > 0) {
    if (s.PbpLineCount == rememberedCount && s.PbpLineCount < kPbpLineCapacity) ++s.PbpLineCount;
    const int line = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
    const std::string& name = s.AssistName1;
    if (game.RandomInt(10) <= 2) {
      write(line, {"to ", name});
    } else {
      write(line, {PassesToPhrase(game), " ", name});
    }
    // The pass needs someone who passed it: at the top of the play or after a
    // pause line the receiver is told in possession instead.
    if (line == 1 || (line > 1 && s.PbpLines(line - 1) == "..")) write(line, {name, " ", PossessionPhrase(game)});
    if (!secondary) write(line, {name, " ", PossessionPhrase(game)});
  }

  // The line that was current may have been written over: keep it on the play.
  // A play that had no line yet has nothing to keep (no blank line is added).
  const std::string_view kept = TrimView(remembered);
  if (kept.empty()) return;
  for (int line = 1; line <= std::min(s.PbpLineCount, kPbpLineCapacity); ++line)
    if (TrimView(s.PbpLines(line)) == kept) return;
  s.AddPbpLine(remembered, o);
}

void DescribeBoardBattle(Game& game) {
  GameState& s = game.State;
  if (play::IsFaceoffState(s.CurrentPlayState)) return;
  if (Is(s.CurrentPlayCall, play::kShoot) || Is(s.CurrentPlayCall, play::kPlayShoot)) return;
  if (game.RandomInt(50) != 1) return;
  s.AddPbpLine(BoardBattleText(game));
  const int o = ValidSide(s.OffenseSide);
  const TeamRecord& team = game.League.Teams(std::clamp(s.SideTeam(o), 0, kMaxTeams));
  s.AddPbpLine(Trim(team.City.Text()) + " controls");
}

void DescribePuckFrozen(Game& game) {
  GameState& s = game.State;
  if (s.PlayLogCount >= 1) s.PlayLog(std::min(s.PlayLogCount, kPlayLogCapacity)).SetEvent("Frozen");
  const int line = s.AddPbpLine(BoardBattleText(game));
  s.PbpLineKind(line) = 2;
  s.AddPbpLine("we'll have a faceoff");
  // The faceoff is in the zone of the side that froze the puck.
  const int d = s.DefenseSide == 1 || s.DefenseSide == 2 ? s.DefenseSide : GameState::OtherSide(s.OffenseSide);
  writer::SetFaceoffState(s.CurrentPlayState, play::kFaceoffDefensePrefix, d, 1);
}

void HidePlayCallPanels(Game& game) { game.Display.HidePlayCallPanels(); }

}  // namespace kvx
