/*
 * Tries a game plan's font through the caller's setter, storing Arial on refusal.
 */
#include "league/TeamFont.h"

#include <string>

#include "platform/text/Basic.h"

namespace kvx {

void LoadTeamFont(LeagueData& league, int teamNo, const std::function<bool(std::string_view)>& setFont) {
  // An empty std::function would throw when called.
  if (teamNo < 1 || teamNo > kMaxTeams || !setFont) return;
  GamePlan& plan = league.GamePlans(teamNo);
  const std::string name = Trim(plan.FontName.Text());
  if (!setFont(name)) plan.FontName = "Arial";
}

}  // namespace kvx
