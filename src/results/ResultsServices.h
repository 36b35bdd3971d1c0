#pragma once
// The game-result routines the engine calls at the end of a game (and when a game
// in progress is saved or resumed), on top of the coaching services. It owns the
// session's ResultsState.

#include "coaching/CoachingServices.h"
#include "results/ResultsState.h"

namespace kvx {

class ResultsServices : public CoachingServices {
 public:
  void ZeroPlayer(Game& game, int side, int slot) override;
  void BuildGameNotables(Game& game) override;
  void ProcessGameResult(Game& game) override;
  void WriteBoxScoreText(Game& game) override;
  void SaveBoxScore(Game& game) override;
  bool LoadBoxScore(Game& game) override;
  void AddFilmRecord(Game& game) override;

  ResultsState& Results() { return results_; }

 private:
  ResultsState results_;
};

}  // namespace kvx
