#include "results/ResultsServices.h"

#include "results/BoxScoreFile.h"
#include "results/GameTexts.h"
#include "results/PostGame.h"

namespace kvx {

void ResultsServices::BuildGameNotables(Game& game) { ::kvx::BuildGameNotables(game); }
void ResultsServices::ProcessGameResult(Game& game) { ::kvx::ProcessGameResult(game, results_); }
void ResultsServices::WriteBoxScoreText(Game& game) { ::kvx::WriteBoxScoreText(game, results_); }
void ResultsServices::SaveBoxScore(Game& game) { ::kvx::SaveBoxScore(game, results_); }
bool ResultsServices::LoadBoxScore(Game& game) { return ::kvx::LoadBoxScore(game, results_); }

}  // namespace kvx
