/*
 * Settles which skater sits out a goalie's penalty. Local and client choices pass the same
 * eligibility test, which reads the penalised side and its five PrevOnIce slots. A transfer then
 * rewrites the per-slot penalty fields and stores the new server in PenalizedSlot2, so a later
 * choice moves the penalty on from him.
 */
#include "engine/GoaliePenaltyServer.h"

#include <cstdio>

#include "engine/Game.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr std::string_view kHeader = "CLIENT-GOALIE-SUB   ";  // 20 characters

void ClearPenalty(GameState& s, int side, int slot) {
  s.PenaltySeconds(side, slot) = 0;
  s.PenaltyKind(side, slot) = 0;
  s.InBox(side, slot) = 0;
  s.PenaltyState(side, slot) = 0;
  s.SubstituteServes(side, slot) = 0;
}

}  // namespace

int GoaliePenaltyCandidate(const GameState& s, int position) {
  const int side = s.PenaltySide;
  if (side < 1 || side > 2 || position < 1 || position > 5) return 0;
  return s.PrevOnIce(side, position);
}

bool MayServeGoaliePenalty(const GameState& s, int slot) {
  const int side = s.PenaltySide;
  // The ranges are checked first because side and slot index the tables below.
  if (s.GoaliePenaltyCalled != 1 || side < 1 || side > 2 || slot < 1 || slot > kRosterSlots) return false;
  if (!s.IsGamePlayer(side, slot) || s.SidePlayers(side, slot).Position(5) == 1) return false;
  for (int k = 1; k <= 5; ++k)
    if (s.PrevOnIce(side, k) == slot) return true;
  return false;
}

bool ServeGoaliePenalty(Game& game, int slot) {
  GameState& s = game.State;
  const int side = s.PenaltySide;
  const int computer = s.PenalizedSlot2;
  if (slot == computer || !MayServeGoaliePenalty(s, slot)) return false;
  // Clearing first leaves no old PenaltyState or SubstituteServes value beside the new penalty.
  ClearPenalty(s, side, slot);
  s.PenaltySeconds(side, slot) = 120;
  s.PenaltyKind(side, slot) = 1;
  s.InBox(side, slot) = 1;
  if (computer >= 1 && computer <= kRosterSlots) ClearPenalty(s, side, computer);
  s.PenalizedSlot2 = slot;
  return true;
}

std::string ClientGoalieSubMessage(int slot) {
  char number[8];
  std::snprintf(number, sizeof number, "%2d", slot);
  return std::string(kHeader) + number;
}

bool AcceptClientGoalieSub(Game& game, std::string_view message) {
  if (message.size() < kHeader.size() + 1 || message.substr(0, kHeader.size()) != kHeader) return false;
  const std::string number = Trim(message.substr(kHeader.size()));
  // Slot 7 arrives as " 7" and is trimmed to "7"; one or two digits keep std::stoi from throwing.
  if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) return false;
  const int slot = std::stoi(number);
  if (!MayServeGoaliePenalty(game.State, slot)) return false;
  // After the test above, false can only mean the slot already serves, which still counts as
  // accepted.
  ServeGoaliePenalty(game, slot);
  return true;
}

}  // namespace kvx
