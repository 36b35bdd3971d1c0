/*
 * Runs LoadTeamFont with a callback that records the font names it is given and answers whether
 * the font can be set, then checks the name applied and the name kept in the game plan.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "league/TeamFont.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

TEST(LoadTeamFont, AppliesThePlansFontOrFallsBackToArial) {
  struct Case {
    int team;
    const char* stored;
    bool settable;
    const char* applied;  // "" = nothing applied
    const char* kept;
  } cases[] = {
      {3, "Georgia   ", true, "Georgia", "Georgia"},
      {3, "No Such Face", false, "No Such Face", "Arial"},
      {0, "Georgia", true, "", "Georgia"},
      {289, "Georgia", true, "", "Georgia"},
  };
  for (const Case& c : cases) {
    auto league = NewLeagueData();
    // Teams 0 and 289 are out of range, so plan 1 is watched instead to show that its font stays.
    const int stored = c.team >= 1 && c.team <= kMaxTeams ? c.team : 1;
    league->GamePlans(stored).FontName = c.stored;
    std::vector<std::string> applied;
    LoadTeamFont(*league, c.team, [&](std::string_view name) {
      applied.emplace_back(name);
      return c.settable;
    });
    EXPECT_EQ(applied.empty() ? std::string() : applied[0], c.applied) << c.team;
    EXPECT_EQ(Trim(league->GamePlans(stored).FontName.Text()), c.kept) << c.team;
  }
}

}  // namespace
}  // namespace kvx
