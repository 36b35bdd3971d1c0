#pragma once
// Shift loads, energy and time on ice of every player of the game.

#include <array>

#include "league/LeagueState.h"

namespace kvx {

struct Game;
struct GameState;

// The roster slots of each side's players of the game, in slot order. The
// clock walks these few instead of every roster slot; gathered once per play,
// as nobody joins or leaves a side's game roster while the clock runs.
struct GamePlayerSlots {
  std::array<std::array<int, kRosterSlots>, 3> slots;  // the first count(side) are set
  std::array<int, 3> count{};
};
GamePlayerSlots GatherGamePlayers(const GameState& s);
// The side's players of the game among those the clock watches
// (GameState::FatigueWatch) and not at full rest, in slot order: the players
// the clock may change. The watch drops the rested. A side whose team changed,
// or every side before a play of less than no time (which would tire the
// rested), is watched in full first.
GamePlayerSlots GatherWatchedPlayers(GameState& s);

// Charges the play's time to the players on the ice and rests the others
// (shift load, time on ice, special-team time, shifts, games played). The
// overloads without a list visit every player of the game.
void AccountPlayTime(Game& game);
void AccountPlayTime(Game& game, const GamePlayerSlots& players);
// Turns every player's shift load into his energy. With a list, the players'
// replay-use penalties are the ones noted when they were gathered. Without one,
// a side whose players the clock keeps for its team keeps its marks (the
// tiring takes nobody out of full rest); any other side is gathered afresh.
void UpdateFatigue(Game& game);
void UpdateFatigue(Game& game, const GamePlayerSlots& players);
// AccountPlayTime and then UpdateFatigue over the players the clock watches,
// taken in one pass over them: the same values and the same draws in the same
// order (a player whose energy needs draws gets them after every player's play
// time). `clockAfter` is the clock the play leaves, which the energies are
// worked out for. A player found at full rest afterwards leaves the watch.
void AccountPlayTimeAndFatigue(Game& game, long clockAfter);

}  // namespace kvx
