#pragma once
// The game units of a side for every manpower state: forward units and defence
// pairs built from the side's unit tables, vacancies filled, each unit scored
// for the next shift.

#include <cstdint>
#include <cstring>

#include "league/PlayerRecord.h"

namespace kvx {

struct Game;

// Whether the player plays any of the three forward positions. Which of them a
// forward plays first is hard to foresee: the three bytes are tested at once (a
// byte of 1 is a zero byte of their xor with ones), without a jump.
inline bool PlaysForward(const PlayerRecord& p) {
  using Positions = decltype(p.Position);
  static_assert(sizeof(Positions::items[0]) == 1 && Positions::Count >= 4);
  std::uint32_t bytes;
  std::memcpy(&bytes, p.Position.items.data(), 4);  // positions 1..4, the fourth masked off
  const std::uint32_t x = (bytes & 0xFFFFFFu) ^ 0x010101u;
  return ((x - 0x010101u) & ~x & 0x808080u) != 0;
}

// The units of a manpower state (own skaters against the other side's).
struct UnitRange {
  int First = 0;
  int Last = 0;
};
// The units built for a state; `daily` gives the short ranges of the daily line
// sets, `selection` the wider even-strength range (1..6) of the shift selection.
// Inline: every shift decision asks, and the answer is a few comparisons.
constexpr UnitRange UnitRangeFor(int own, int other, bool daily = false, bool selection = false) {
  if (own >= 5) {
    if (other >= 5) return {1, selection ? 6 : 4};
    return {7, 10};
  }
  if (own == 4) {
    if (other >= 5) return {11, daily ? 12 : 14};
    if (other == 4) return {20, 21};
    return {17, daily ? 18 : 19};
  }
  if (other >= 4) return {15, 16};
  return {22, 23};
}

// Rebuilds LineSlots and PairSlots of State.Side and their scores. A caller that
// has just updated the manpower state, with nothing it reads changed since, says
// so with `manpowerJustUpdated`.
void SetPlayersOnIce(Game& game, bool manpowerJustUpdated = false);
struct GameState;

// The daily line build has just written the side's places into their players'
// unit codes, and each place the last fill from the codes gave (UnitPlaces)
// still stands with its player's code: that fill closed no gap, and the placing
// since only filled empty places, each with an eligible player whom the codes
// named at no place of that unit. The codes then give the places as they
// stand, which are kept as the side's fill unless a gap is left to close.
void KeepPlacesWrittenToCodes(GameState& s, int side);
// Whether the side's kept fill (UnitPlaces) is what its eligible skaters'
// codes give when worked out afresh. Reads only.
bool KeptPlacesAreFromCodes(const GameState& s, int side);
// Scores the units UnitsToBuild..UnitsMin of State.Side.
void ScoreUnitsForShift(Game& game);
// What ScoreUnitsForShift leaves besides the scores: the generator moved past
// the same draws and the shadow marks; the scores stay as they are.
void PassOverUnitScores(Game& game);

}  // namespace kvx
