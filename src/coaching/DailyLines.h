#pragma once
// Preparing a side's unit tables for a game: the day's saved line set, players
// who cannot play taken out, gaps closed, and the units of every manpower state
// completed and written back.

#include <cstdint>

namespace kvx {

struct Game;
struct GameSides;

// Works on side State.Side; nothing for a side above 2.
void ApplyDailyLineSet(Game& game);

// Bit n of `slots` (n = 1..50): the player in slot n of `side` leaves every
// forward unit and defence pair. Nothing for a side outside 1..2.
void TakeOutOfUnits(GameSides& sides, int side, std::uint64_t slots);

// Players move up within their unit group (units 1-4, 7-8, 11-12, 15-16 and
// 17-18), in the forward and the defence table, to close the gaps:
// three rounds, each from the group's last unit up, in which a position left
// empty in the unit above is taken by whoever holds it in the unit below,
// giving up any other place he held above. Nothing for a side outside 1..2.
void CloseUnitGaps(GameSides& sides, int side);

}  // namespace kvx
