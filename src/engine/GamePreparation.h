#pragma once
// Turning two loaded teams into a running game, and closing it at its end.

#include <string>

namespace kvx {

struct Game;
struct GameState;

// Makes `state` a newly built game state again, in place, between two games: the
// values of a new GameState, without first zeroing the whole half-megabyte, since
// every member starts from its own initial value.
void RenewGameState(GameState& state);

// The game under way at centre ice: the day's lines of both sides and their
// five-on-five units on the ice, the visitors with the puck.
void PutOpeningLinesOnIce(Game& game);
// Resets the whole game state, draws the goalies' form, derives the league
// scaling values, applies roster limits and copies each side's strategy.
void PrepareGame(Game& game);
// Why the game cannot be played: a side without an available goalie or without
// the five available skaters a faceoff needs. Empty when it can.
std::string GameRefusal(const Game& game);
// Puts the first lines on the ice and hands the opening faceoff to the coaching
// loop. A game that cannot be played is refused: nothing starts and GameError
// says why.
void StartGameFromCenterIce(Game& game);
// Closes a game that is over: final lines, three stars, result processing, display.
void EndGame(Game& game);
// Appends the playoff series line of a finished playoff game.
void DescribeSeriesStatus(Game& game);
// Ratings 0..10 of the players each side has on the ice.
void SetTeamRatings(Game& game);

}  // namespace kvx
