#include "results/ResultsServices.h"

#include "results/BoxScoreFile.h"

namespace kvx {

void ResultsServices::SaveBoxScore(Game& game) { ::kvx::SaveBoxScore(game, results_); }
bool ResultsServices::LoadBoxScore(Game& game) { return ::kvx::LoadBoxScore(game, results_); }

}  // namespace kvx
