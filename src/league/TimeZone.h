#pragma once
// The time zone of a team's home city (0 Eastern, 1 Central, 2 Mountain,
// 3 Pacific), worked out once from the city name for records that predate the
// field; the team editor may change it afterwards.

#include <string_view>

#include "league/LeagueState.h"

namespace kvx {

// The zone of a city; `conference` is the trimmed division name of a college
// team (empty for others). Comparisons are exact and case-sensitive.
int TeamTimeZone(std::string_view city, bool college, std::string_view conference);

// Sets TeamRecord.TimeZone of team teamNo from its city, type and division.
void GetTeamTimeZone(LeagueData& league, int teamNo);

}  // namespace kvx
