#pragma once
// Who of a side may play now, and single players put on the ice: the empty
// positions after a penalty and the extra attacker of a pulled goalie.

#include <bit>
#include <cstdint>

namespace kvx {

struct Game;
struct GameState;

// SkaterEligible, SkaterHeldBack and PlaysDefence for side State.Side.
void BuildEligibleSkaterList(Game& game);
// The same check, also handing out the slots it found eligible (valid while
// SkaterEligible is not written again).
struct EligibleSkaters {
  std::uint64_t Mask = 0;  // bit n: slot n
  // The slots in slot order, written to `slots`; returns how many. Most
  // passes need only the mask, so the list is made where it is used.
  int ListSlots(int (&slots)[50]) const {
    int count = 0;
    for (std::uint64_t bits = Mask; bits != 0; bits &= bits - 1) slots[count++] = std::countr_zero(bits);
    return count;
  }
};
void BuildEligibleSkaterList(Game& game, EligibleSkaters& eligible);
// Fills every empty position each side's manpower state uses (side 1, then 2).
// State.Side is left as the caller had it.
void FillEmptyOnIceSlots(Game& game);
// OnIce(Side, 6) = the best extra attacker, 0 when nobody qualifies.
void ChooseExtraAttacker(Game& game);

// True when `slot` of `side` is at any of the on-ice positions 1..last.
bool IsOnIce(const GameState& s, int side, int slot, int last = 6);

}  // namespace kvx
