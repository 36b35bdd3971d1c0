/*
 * Connects the engine's service calls to the result routines, handing the session's one
 * ResultsState to those that need it, so a box score loaded by one call is there for the next.
 */
#include "results/ResultsServices.h"

#include "results/BoxScoreFile.h"
#include "results/GameTexts.h"
#include "results/PostGame.h"

namespace kvx {

// The leading ::kvx:: is needed in these forwarders: without it the name would find the member
// function itself, not the free one.
void ResultsServices::BuildGameNotables(Game& game) { ::kvx::BuildGameNotables(game); }
void ResultsServices::ProcessGameResult(Game& game) { ::kvx::ProcessGameResult(game, results_); }
void ResultsServices::WriteBoxScoreText(Game& game) { ::kvx::WriteBoxScoreText(game, results_); }
void ResultsServices::SaveBoxScore(Game& game) { ::kvx::SaveBoxScore(game, results_); }
bool ResultsServices::LoadBoxScore(Game& game) { return ::kvx::LoadBoxScore(game, results_); }

void ResultsServices::AddFilmRecord(Game& game) { ::kvx::AddFilmRecord(game, results_); }

void ResultsServices::ZeroPlayer(Game& game, int side, int slot) {
  CoachingServices::ZeroPlayer(game, side, slot);
  GameState& s = game.State;
  const int scope = s.StatScope;
  // Guards only the additions below; the base class has already run with the same arguments.
  if (side < 0 || side > 2 || slot < 0 || slot > kRosterSlots || scope < 1 || scope > 3) return;
  PlayerRecord& p = s.SidePlayers(side, slot);
  // The game's fights start at zero with the rest of the line: the post-game
  // processing adds them to the team's season fights.
  p.Fights(scope) = 0;
  // These fields have no scope index, so they are cleared only with scope 2 and survive the
  // zeroing of the other scopes.
  if (scope == 2) {
    p.OnIceGoals.Fill(0);
    p.OnIceShots.Fill(0);
    p.OnIceMissed.Fill(0);
    p.OnIceBlocked.Fill(0);
    p.ScoringChances = 0;
    p.GoalieStarts = 0;
  }
}

}  // namespace kvx
