/*
 * Checks the zone number, 0 to 3, worked out from a team's city, college flag and conference,
 * first by passing the values directly and then through league data, where the result is stored in
 * the team record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "league/TimeZone.h"

namespace kvx {
namespace {

TEST(TeamTimeZone, FromCityConferenceAndWords) {
  struct Case {
    const char* city;
    bool college;
    const char* conference;
    int zone;
  };
  // The conference counts only for colleges: Stanford with Pac-12 gives 3 as a college and 0
  // otherwise. Blanks around a city are ignored.
  const Case cases[] = {
      {"Boston", false, "", 0},          {"Texas A&M", false, "", 1},   {"Oregon State", false, "", 3},
      {"New York", false, "", 0},        {"New Jersey", false, "", 0},  {"Colorado", true, "Pac-12", 2},
      {"Calgary", false, "", 3},         {"  Chicago ", false, "", 1},  {"Stanford", true, "Pac-12", 3},
      {"Stanford", false, "Pac-12", 0},  {"boston", false, "", 0},      {"Seattle", false, "", 3},
      {"North Dakota", false, "", 2},    {"Kansas City", false, "", 1}, {"UC Davis", false, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    EXPECT_EQ(TeamTimeZone(c.city, c.college, c.conference), c.zone);
  }
}

TEST(TeamTimeZone, CollegeConferenceComesFromTheTeamsDivision) {
  auto league = NewLeagueData();
  TeamRecord& team = league->Teams(14);
  team.City = "Colorado";
  team.TeamType = "C";
  league->Rules.DivisionName(2) = "Pac-12";
  league->TeamDivision(14) = 2;
  // Cleared first, so the 2 checked below must come from the call.
  team.TimeZone = 0;
  GetTeamTimeZone(*league, 14);
  EXPECT_EQ(team.TimeZone, 2);  // the word comes after the conference
  team.City = "Stanford";
  GetTeamTimeZone(*league, 14);
  EXPECT_EQ(team.TimeZone, 3);
}

}  // namespace
}  // namespace kvx
