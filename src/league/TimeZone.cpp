/*
 * Finds a team's time zone by testing its city name, and for colleges its conference, against an
 * ordered table of rules. The whole table is walked and the last match decides, so the order of
 * the rows is part of the logic and moving one can change a result. GetTeamTimeZone gathers the
 * inputs from the league's tables, calls TeamTimeZone and stores the answer in the team record in
 * memory; saving it is left to the caller.
 */
#include "league/TimeZone.h"

#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Where a name is tested: the whole city name, the college conference, or a
// word at the start (or at either end) of the city name.
enum class Match { City, CollegeConference, CityAgain, Start, StartOrEnd };

// Names are compared exactly as written, blanks included: "UC " matches "UC Davis" but not "UCLA",
// which has a row of its own.
struct ZoneRule {
  Match match;
  std::string_view name;
  int zone;
};

// The place names that decide a zone, in the order they are tried; a later
// match overrides an earlier one (the words last of all).
constexpr ZoneRule kZoneRules[] = {
    // Whole city names.
    {Match::City, "Chicago", 1}, {Match::City, "Milwaukee", 1}, {Match::City, "Minnesota", 1},
    {Match::City, "Kansas City", 1}, {Match::City, "San Antonio", 1}, {Match::City, "Dallas", 1},
    {Match::City, "Houston", 1}, {Match::City, "Oklahoma City", 1}, {Match::City, "Memphis", 1},
    {Match::City, "New Orleans", 1}, {Match::City, "Winnepeg", 1},
    {Match::City, "Denver", 2}, {Match::City, "Utah", 2}, {Match::City, "Edmonton", 2}, {Match::City, "Calgary", 2},
    {Match::City, "Golden State", 3}, {Match::City, "San Francisco", 3}, {Match::City, "Oakland", 3},
    {Match::City, "Sacramento", 3}, {Match::City, "Los Angeles", 3}, {Match::City, "Seattle", 3},
    {Match::City, "Portland", 3}, {Match::City, "Phoenix", 3}, {Match::City, "San Diego", 3},
    {Match::City, "San Jose", 3}, {Match::City, "Vancouver", 3}, {Match::City, "Anaheim", 3},
    // College conferences.
    {Match::CollegeConference, "Ohio Valley", 1}, {Match::CollegeConference, "SEC", 1},
    {Match::CollegeConference, "Southern", 1}, {Match::CollegeConference, "Southland", 1},
    {Match::CollegeConference, "Sun Belt", 1}, {Match::CollegeConference, "SWAC", 1},
    {Match::CollegeConference, "Summit", 1},
    {Match::CollegeConference, "Pac-12", 3}, {Match::CollegeConference, "WCC", 3},
    // Whole city names again: universities, for every team.
    {Match::CityAgain, "Creighton", 1}, {Match::CityAgain, "St. Louis", 1}, {Match::CityAgain, "Marquette", 1},
    {Match::CityAgain, "Xavier", 1}, {Match::CityAgain, "DePaul", 1}, {Match::CityAgain, "Eastern Washington", 1},
    {Match::CityAgain, "Wisconsin", 1}, {Match::CityAgain, "Minnesota", 1}, {Match::CityAgain, "Northwestern", 1},
    {Match::CityAgain, "Ohio State", 1}, {Match::CityAgain, "Nebraska", 1}, {Match::CityAgain, "Purdue", 1},
    {Match::CityAgain, "Baylor", 1}, {Match::CityAgain, "Milwaukee", 1}, {Match::CityAgain, "Evansville", 1},
    {Match::CityAgain, "Wichita State", 1},
    {Match::CityAgain, "Idaho", 2}, {Match::CityAgain, "Idaho State", 2}, {Match::CityAgain, "Montana", 2},
    {Match::CityAgain, "Montana State", 2}, {Match::CityAgain, "North Dakota", 2},
    {Match::CityAgain, "South Dakota", 2}, {Match::CityAgain, "Arizona", 2}, {Match::CityAgain, "Northern Arizona", 2},
    {Match::CityAgain, "Arizona State", 2}, {Match::CityAgain, "Northern Colorado", 2}, {Match::CityAgain, "TCU", 2},
    {Match::CityAgain, "Air Force", 2}, {Match::CityAgain, "UNLV", 2}, {Match::CityAgain, "Wyoming", 2},
    {Match::CityAgain, "BYU", 2},
    {Match::CityAgain, "UCLA", 3}, {Match::CityAgain, "Hawaii", 3}, {Match::CityAgain, "Long Beach State", 3},
    {Match::CityAgain, "Fresno State", 3}, {Match::CityAgain, "San Diego", 3}, {Match::CityAgain, "San Jose State", 3},
    {Match::CityAgain, "Seattle", 3}, {Match::CityAgain, "Portland", 3}, {Match::CityAgain, "Portland State", 3},
    // Words at the start or the end of the name.
    {Match::Start, "Cal", 3}, {Match::Start, "UC ", 3}, {Match::StartOrEnd, "Arizona", 2},
    {Match::StartOrEnd, "Indiana", 1}, {Match::StartOrEnd, "Illinois", 1}, {Match::StartOrEnd, "Michigan", 1},
    {Match::Start, "Los Angeles", 3}, {Match::Start, "New York", 0}, {Match::StartOrEnd, "Oklahoma", 1},
    {Match::StartOrEnd, "Texas", 1}, {Match::StartOrEnd, "Iowa", 1}, {Match::StartOrEnd, "Missouri", 1},
    {Match::StartOrEnd, "Chicago", 1}, {Match::StartOrEnd, "Kansas", 1}, {Match::StartOrEnd, "Colorado", 2},
    {Match::StartOrEnd, "Boise", 2}, {Match::StartOrEnd, "New Mexico", 2}, {Match::StartOrEnd, "Nevada", 2},
    {Match::StartOrEnd, "Utah", 2}, {Match::StartOrEnd, "Florida", 0}, {Match::StartOrEnd, "Carolina", 2},
    {Match::StartOrEnd, "Tennessee", 1}, {Match::StartOrEnd, "Arkansas", 1}, {Match::StartOrEnd, "Georgia", 0},
    {Match::StartOrEnd, "Oregon", 3}, {Match::StartOrEnd, "Dakota St", 2}, {Match::StartOrEnd, "Dakota", 2},
};

}  // namespace

// A college team "Florida" in the conference "SEC" first gets 1 from its conference and then 0
// from the later "Florida" row, so the result is 0. This is why the table holds rows for zone 0
// although 0 is also the starting value.
int TeamTimeZone(std::string_view city, bool college, std::string_view conference) {
  // Blanks around the name would defeat the equality and end-of-name tests. The trimmed string
  // must live as long as the view taken from it below.
  const std::string name = Trim(city);
  const std::string_view n = name;
  int zone = 0;
  for (const ZoneRule& rule : kZoneRules) {
    bool hit = false;
    switch (rule.match) {
      case Match::City:
      case Match::CityAgain: hit = n == rule.name; break;
      // Other teams skip these rows, so a professional division that shares a conference's name
      // has no effect.
      case Match::CollegeConference: hit = college && conference == rule.name; break;
      case Match::Start: hit = n.starts_with(rule.name); break;
      // These tests compare letters, not whole words, so "Cal" also matches "California". A name
      // in the middle of the city does not count.
      case Match::StartOrEnd: hit = n.starts_with(rule.name) || n.ends_with(rule.name); break;
    }
    // No break here: stopping at the first hit would let a conference outrank the more specific
    // rows after it.
    if (hit) zone = rule.zone;
  }
  return zone;
}

// Overwrites whatever zone the record holds, including one set in the team editor, so call it just
// for records that have none yet. A team number out of range changes nothing.
void GetTeamTimeZone(LeagueData& league, int teamNo) {
  if (teamNo < 1 || teamNo > kMaxTeams) return;
  TeamRecord& team = league.Teams(teamNo);
  const bool college = team.TeamType.Text() == "C";
  std::string conference;
  // Teams sit twelve to a division; the table is empty until the teams are listed.
  int division = league.TeamDivision(teamNo);
  // The same grouping by twelve that LoadAllTeams uses: team 25 gives 36 / 12 = 3. LoadAllTeams
  // leaves 0 for teams not in use, so they come through here as well.
  if (division == 0) division = (teamNo + 11) / 12;
  // The bounds are checked before DivisionName is indexed, because a value from the table is taken
  // as it stands. For other team types the conference stays empty.
  if (college && division >= 1 && division <= 36) conference = Trim(league.Rules.DivisionName(division).Text());
  // The zones in the table run from 0 to 3, so the narrowing to one byte loses nothing.
  team.TimeZone = static_cast<std::uint8_t>(TeamTimeZone(team.City.Text(), college, conference));
}

}  // namespace kvx
