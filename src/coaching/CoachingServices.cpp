/*
 * Passes the engine's coaching calls on to the free functions of the same name that do the work.
 * Most of them take the Game as it is; the three roster calls unpack it into the parts they need,
 * and the play-call list also gets this instance's layout store.
 */
#include "coaching/CoachingServices.h"

#include "coaching/DailyLines.h"
#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "coaching/PlayBox.h"
#include "coaching/PlayCallList.h"
#include "coaching/PlayStrength.h"
#include "coaching/Shifts.h"
#include "coaching/Strategy.h"
#include "coaching/Tactics.h"
#include "engine/Game.h"
#include "management/GeneralManager.h"

namespace kvx {

// The kvx:: prefix is needed: without it the name would find this method, which would then call
// itself endlessly.
void CoachingServices::SetPlayBox(Game& game) { kvx::SetPlayBox(game); }
void CoachingServices::ChooseComputerLines(Game& game) { kvx::ChooseComputerLines(game); }
void CoachingServices::SelectNextShiftUnits(Game& game) { kvx::SelectNextShiftUnits(game); }
void CoachingServices::ApplyDailyLineSet(Game& game) { kvx::ApplyDailyLineSet(game); }
void CoachingServices::UpdateManpowerState(Game& game) { kvx::UpdateManpowerState(game); }
void CoachingServices::ChooseExtraAttacker(Game& game) { kvx::ChooseExtraAttacker(game); }
void CoachingServices::BuildPlayCallList(Game& game) { kvx::BuildPlayCallList(game, playLayouts_); }
void CoachingServices::DescribeAttackerPositions(Game& game) { kvx::DescribeAttackerPositions(game); }
void CoachingServices::RatePlayQuality(Game& game) { kvx::RatePlayQuality(game); }
void CoachingServices::ChooseComputerStrategy(Game& game) { kvx::ChooseComputerStrategy(game); }

// State serves here as the sides object that the team load passes to the same function.
void CoachingServices::SetGameRosterLimits(Game& game) { kvx::SetGameRosterLimits(game.League, game.State); }
void CoachingServices::CountActivePlayersForGame(Game& game) {
  kvx::CountActivePlayersForGame(game.League, game.State, game.Random);
}
void CoachingServices::ComputerGmSetDressedRoster(Game& game) {
  kvx::ComputerGmSetDressedRoster(game.League, game.State, game.Random);
}

}  // namespace kvx
