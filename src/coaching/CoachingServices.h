#pragma once
// The coaching routines the engine calls during a game: the play-box loop, the
// computer's strategy and tactics, the play strength, the set play of the
// offensive zone, the lines on the ice and the manpower state. It builds on the
// description services, so its games tell their plays in full. Games, tests and
// benchmarks hand an instance to the Game context.

#include "coaching/PlayCallList.h"
#include "descriptions/DescriptionServices.h"

namespace kvx {

class CoachingServices : public DescriptionServices {
 public:
  void SetPlayBox(Game& game) override;
  void ChooseComputerLines(Game& game) override;
  void SelectNextShiftUnits(Game& game) override;
  void ApplyDailyLineSet(Game& game) override;
  void UpdateManpowerState(Game& game) override;
  void BuildPlayCallList(Game& game) override;
  void DescribeAttackerPositions(Game& game) override;
  void RatePlayQuality(Game& game) override;
  void ChooseComputerStrategy(Game& game) override;
  void ChooseExtraAttacker(Game& game) override;
  // The general manager's roster services for side State.Side.
  void SetGameRosterLimits(Game& game) override;
  void CountActivePlayersForGame(Game& game) override;
  void ComputerGmSetDressedRoster(Game& game) override;

 private:
  // The play-call layouts weighed in this instance's games, kept for the next.
  PlayLayoutStore playLayouts_;
};

}  // namespace kvx
