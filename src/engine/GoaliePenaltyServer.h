#pragma once
// Who serves a goalie's minor penalty: one of the skaters who were on the ice
// when it was called. The computer picks one; a human coach may pick another
// in the goalie-penalty server window, and on the client of an internet game
// the choice travels to the host as a "CLIENT-GOALIE-SUB" message.

#include <string>
#include <string_view>

namespace kvx {

struct Game;
struct GameState;

// The roster slot that skater position `position` (1..5) of the penalised side
// held when the penalty was called, 0 when it was empty or out of range.
int GoaliePenaltyCandidate(const GameState& s, int position);
// True when `slot` may serve the waiting goalie penalty: a goalie penalty waits
// for the penalised side, and the slot (1..50) is a skater of that side who was
// on the ice when it was called.
bool MayServeGoaliePenalty(const GameState& s, int slot);
// Moves the penalty from the computer's choice to `slot`; nothing when the slot
// is the computer's choice or may not serve. True when the penalty moved.
bool ServeGoaliePenalty(Game& game, int slot);
// The client's message: the 20-character header and the slot in two columns.
std::string ClientGoalieSubMessage(int slot);
// The host's side of that message: the slot is read and checked before it is
// used. True when the message was a valid choice and was applied (or was the
// computer's own choice).
bool AcceptClientGoalieSub(Game& game, std::string_view message);

}  // namespace kvx
