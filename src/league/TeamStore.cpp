/*
 * Moves teams between the league's files and the tables in LeagueData. A load first finishes
 * interrupted saves, then reads and repairs the team records, converts an old game-plan file if
 * there is one, and reads the plans last, because those steps rely on the InUse flags and season
 * years of the records. Saving one team stages its record, plan, sounds and players in a
 * SaveJournal and commits them together. Creating a team fills its record and plan in memory and
 * ends in that same save.
 */
#include "league/TeamStore.h"

#include <algorithm>
#include <cmath>

#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr int kTeamSoundsFileRecordLength = 30000;
constexpr int kHighestPlayerNumber = 30000;

// The clamp gives a year outside the table its nearest end: 2075 reads the row of 2050.
// RepairTeamRecord raises low years but sets no upper limit, so the upper bound matters here.
const EraRecord& EraFor(const LeagueData& league, int year) {
  return league.EraTable(std::clamp(year, 1900, 2050));
}

// The real-statistics defaults of a plan whose marker is missing: shots for and
// against per game from the era of the team's season.
void ApplyRealStatsMarker(const LeagueData& league, const TeamRecord& team, GamePlan& plan) {
  // A plan that carries the marker keeps its stored figures. The defaults change the plan in
  // memory, so a plan without the marker gets them again at each load until it is saved.
  if (plan.RealStatsMarker == kRealStatsMarkerValue) return;
  const EraRecord& era = EraFor(league, team.SeasonYear);
  const double shots = DefaultRealShotsPerGame(era.GoalsPerGame, era.SavePct);
  plan.ShotsPerGame = static_cast<decltype(plan.ShotsPerGame)>(shots);
  plan.ShotsAgainstPerGame = static_cast<decltype(plan.ShotsAgainstPerGame)>(shots);
  plan.RealGoalsFor = 0;
  plan.RealGoalsAgainst = 0;
  plan.RealStatsMarker = kRealStatsMarkerValue;
}

// LoadAllTeams runs this on all slots, in use or not, before any season year is compared or used.
void RepairTeamRecord(TeamRecord& team) {
  if (team.Abbrev.Raw() == "   ") team.Abbrev = Left(team.City.Raw(), 3);
  if (team.SeasonYear < 1900) team.SeasonYear = 1900;
  // Both colors zero would be black on black, so the text turns white.
  if (team.HomeForeColor == 0 && team.HomeBackColor == 0) team.HomeForeColor = 0xFFFFFF;
  const std::string type = team.TeamType.Raw();
  if (type != "D" && type != "C" && type != "A") team.TeamType = "P";
  // Home results are part of the totals, so a larger home count cannot be right: 20 home wins out
  // of 15 wins become 0.
  if (team.HomeWins > team.Wins) team.HomeWins = 0;
  if (team.HomeLosses > team.Losses) team.HomeLosses = 0;
  if (team.HomeTies > team.Ties) team.HomeTies = 0;
  // One count above 100 discredits the whole record, and all four totals are cleared together;
  // exactly 100 is kept.
  if (team.OverTimeLosses > 100 || team.Ties > 100 || team.Losses > 100) {
    team.Wins = 0;
    team.Losses = 0;
    team.Ties = 0;
    team.OverTimeLosses = 0;
  }
}

// Converts an old game-plan file: each team in use keeps the first 5001 bytes of
// its old record as the start of a current record. The new file is built beside
// the old one and renamed over it, so an interruption loses nothing.
void ConvertOldGamePlanFile(const HostPaths& files, const LeagueData& league, int highestTeamInUse) {
  const auto path = LeagueFile(files, league, "RKgameplan");
  // Zero-filled, so a team not in use leaves an empty record and the teams after it keep their
  // positions.
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(highestTeamInUse) * kGamePlanRecordLength, 0);
  {
    // The inner block closes the old file before it is replaced; Windows can refuse to rename over
    // an open file.
    RecordFile oldFile(path, kOldGamePlanRecordLength);
    for (int n = 1; n <= highestTeamInUse; ++n) {
      if (league.Teams(n).InUse != 1) continue;
      // A fresh plan for each team: fields the old record does not supply stay zero instead of
      // carrying over from the team before.
      GamePlan plan{};
      ReadOldGamePlan(oldFile.ReadRecord(n), plan);
      GamePlan::Layout().Write(plan, std::span<std::uint8_t>(
                                         converted.data() + static_cast<std::size_t>(n - 1) * kGamePlanRecordLength,
                                         kGamePlanRecordLength));
    }
  }
  ReplaceFileContents(path, converted);
}

}  // namespace

// Each limit is exclusive and the first that fits wins: 1966 gives 6, 1967 gives 12, 1999 gives 24
// and 2000 gives 30.
int EraTeamCountForYear(int seasonYear) {
  if (seasonYear < 1967) return 6;
  if (seasonYear < 1970) return 12;
  if (seasonYear < 1980) return 18;
  if (seasonYear < 1992) return 20;
  if (seasonYear < 2000) return 24;
  return 30;
}

bool GamePlanFileIsOld(const HostPaths& files, const LeagueData& league, int highestTeamInUse) {
  RecordFile file(LeagueFile(files, league, "RKgameplan"), kGamePlanRecordLength);
  const std::int64_t length = file.FileLength();
  if (!IsOldGamePlanFile(length, highestTeamInUse)) return false;
  if (length % kGamePlanRecordLength == 0) return false;
  const int whole = static_cast<int>(length / kGamePlanRecordLength);
  // Looks at complete records within the file, so a short file is not read past its end. One team
  // in use with both markers settles the question for the whole file.
  for (int n = 1; n <= std::min(whole, highestTeamInUse); ++n) {
    if (league.Teams(n).InUse != 1) continue;
    const GamePlan plan = file.Get<GamePlan>(n);
    if (plan.RealStatsMarker == kRealStatsMarkerValue && plan.ComputerControlMarker == 199) return false;
  }
  return true;
}

// The caller sets TeamNo and Side first. A number out of range stages nothing, which leaves the
// journal as it was.
void StageTeam(const HostPaths& files, LeagueData& league, GameSides& sides, SaveJournal& save) {
  const int teamNo = sides.TeamNo;
  const int side = sides.Side;
  if (teamNo < 1 || teamNo > kMaxTeams || side < 1 || side > 2) return;
  TeamRecord& team = league.Teams(teamNo);
  GamePlan& plan = league.GamePlans(teamNo);
  const bool inGame = sides.GameInProgress == "Y";

  if (inGame) {
    plan.DressedListSaved = 1;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      plan.LastDressed(slot) = 0;
      // Time on ice counts even for a player who has since become unavailable, so someone hurt
      // during the game is still recorded as dressed.
      if (sides.SidePlayers(side, slot).Team == teamNo &&
          (sides.TimeOnIce(side, slot) > 0 || sides.Unavailable(side, slot) == 0)) {
        plan.LastDressed(slot) = 1;
      }
    }
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    // A slot that no longer holds a player of this team loses its dressed marks, or the next
    // player in that slot would inherit them.
    if (sides.SidePlayers(side, slot).Team == teamNo) continue;
    for (int list = 1; list <= 5; ++list) plan.SavedDressedLists(GamePlan::SavedListElement(slot, list)) = 0;
    plan.LastDressed(slot) = 0;
  }


  // Line changes made during a game stay with the game: units reach the players
  // only when no game runs.
  if (!inGame) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = sides.SidePlayers(side, slot);
      if (p.Team != teamNo) continue;
      for (int u = 1; u <= 21; ++u) {
        p.ForwardUnits(u) = sides.ForwardUnits(u, side, slot);
        p.DefenseUnits(u) = sides.DefenseUnits(u, side, slot);
      }
      // The side keeps 23 units in one array, while the player record splits them: units 22 and 23
      // go to elements 1 and 2 of the 3Man arrays.
      for (int k = 1; k <= 2; ++k) {
        p.ForwardUnits3Man(k) = sides.ForwardUnits(21 + k, side, slot);
        p.DefenseUnits3Man(k) = sides.DefenseUnits(21 + k, side, slot);
      }
    }
  }

  // The team, its plan, its sounds and its players land as a whole: a save killed
  // half-way must not leave a team record that names players of another save.
  const auto playersPath = LeagueFile(files, league, "RKPLAYER");
  save.Put(LeagueFile(files, league, "RKTEAMS"), kTeamRecordLength, teamNo, team);
  save.Put(LeagueFile(files, league, "RKgameplan"), kGamePlanRecordLength, teamNo, plan);
  save.Put(LeagueFile(files, league, "RKTeamSounds"), kTeamSoundsFileRecordLength, teamNo,
           league.TeamSoundSets(teamNo));
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (team.Roster(slot) <= 0) continue;
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    // The player number is also the record number in RKPLAYER, so it must lie from 1 to 30000
    // before it is used as a position.
    if (p.PlayerNumber > 0 && p.PlayerNumber <= kHighestPlayerNumber) {
      save.Put(playersPath, kPlayerRecordLength, p.PlayerNumber, p);
    } else {
      team.Roster(slot) = 0;
    }
  }
}

void SaveTeam(const HostPaths& files, LeagueData& league, GameSides& sides) {
  // The journal lives in the folder of RKPLAYER, while LoadAllTeams recovers from the folder of
  // RKTEAMS; both files must stay in the same folder for recovery to find it.
  SaveJournal save(LeagueFile(files, league, "RKPLAYER").parent_path());
  StageTeam(files, league, sides, save);
  if (!save.Empty()) save.Commit();
}

void LoadAllTeams(const HostPaths& files, LeagueData& league) {
  // The empty test comes first because back() on an empty string is undefined.
  if (league.LeagueFolder.empty() || league.LeagueFolder.back() != '\\') league.LeagueFolder += '\\';
  // Provisional values for all slots, as is the team count of 16 below; both are replaced at the
  // end of the load from the records read.
  for (int n = 1; n <= kMaxTeams; ++n) league.TeamDivision(n) = (n + 11) / 12;
  league.EraTeamCount = 16;
  league.TeamsInUse = 0;
  // Must run before the first read, or the tables could be filled from a half-written save.
  RecoverSaves(LeagueFile(files, league, "RKTEAMS").parent_path());

  {
    RecordFile teams(LeagueFile(files, league, "RKTEAMS"), kTeamRecordLength);
    for (int n = 1; n <= kMaxTeams; ++n) {
      TeamRecord& team = league.Teams(n);
      teams.Get(n, team);
      if (team.InUse == 1) ++league.TeamsInUse;
      RepairTeamRecord(team);
    }
  }

  league.OldTeamFormat = 0;
  int firstYear = -1;
  int highestInUse = 0;
  for (int n = 1; n <= kMaxTeams; ++n) {
    const TeamRecord& team = league.Teams(n);
    if (team.InUse != 1) continue;
    highestInUse = n;
    // Repaired years are at least 1900, so -1 can stand for no team seen yet. Teams of 1972 and
    // 1985 in one league set OldTeamFormat to 1; equal years leave it 0.
    if (firstYear < 0) firstYear = team.SeasonYear;
    else if (team.SeasonYear != firstYear) league.OldTeamFormat = 1;
  }

  // The old layout is converted before the plans are read, so that the plans in
  // memory are the converted ones from this load on.
  if (highestInUse > 0 && GamePlanFileIsOld(files, league, highestInUse)) {
    ConvertOldGamePlanFile(files, league, highestInUse);
  }

  league.RivalRatio.Fill(0);
  {
    RecordFile plans(LeagueFile(files, league, "RKgameplan"), kGamePlanRecordLength);
    for (int n = 1; n <= kMaxTeams; ++n) {
      if (league.Teams(n).InUse != 1) continue;
      GamePlan& plan = league.GamePlans(n);
      plans.Get(n, plan);
      ApplyRealStatsMarker(league, league.Teams(n), plan);
      // Counts how many teams in use name each team as rival: two plans naming team 7 make
      // RivalRatio(7) 2. The table is cleared above so that a second load does not add to the
      // first.
      if (plan.Rival > 0 && plan.Rival <= kMaxTeams) ++league.RivalRatio(plan.Rival);
      ApplyGamePlanAllTeamsMarkers(plan);
    }
  }

  league.EraTeamCount = EraTeamCountForYear(league.Teams(1).SeasonYear);

  league.TeamDivision.Fill(0);
  league.DivisionUsed.Fill(0);
  for (int n = 1; n <= kMaxTeams; ++n) {
    if (league.Teams(n).InUse != 1) continue;
    // Rounds up to twelve teams a division: team 12 gives 1.999 and so 1, team 13 gives about 2.08
    // and so 2.
    const int division = static_cast<int>(Int(n / 12.0 + 0.999));
    league.TeamDivision(n) = division;
    league.DivisionUsed(division) = 1;
  }
}

// Writes directly, without a journal, and leaves plans, sounds and players alone. Unused slots are
// written too, so record n is always team n.
void SaveAllTeams(const HostPaths& files, const LeagueData& league) {
  RecordFile teams(LeagueFile(files, league, "RKTEAMS"), kTeamRecordLength);
  for (int n = 1; n <= kMaxTeams; ++n) teams.Put(n, league.Teams(n));
}

void CreateNewTeam(const HostPaths& files, LeagueData& league, SetupState& setup, GameSides& sides,
                   int newTeamSlot, const std::string& newTeamName) {
  if (newTeamSlot < 1 || newTeamSlot > kMaxTeams) return;
  sides.TeamNo = newTeamSlot;
  setup.EditMode = "ADD";
  sides.Side = 1;
  sides.SideTeam(1) = newTeamSlot;

  TeamRecord& team = league.Teams(newTeamSlot);
  team.InUse = 1;
  team.City = newTeamName;
  team.Nickname = newTeamName;
  // Str puts a blank before the number, which Trim removes: slot 7 becomes "N7", and slot 123 is
  // cut to "N12".
  team.Abbrev = Left("N" + Trim(Str(newTeamSlot)), 3);
  team.Coach = "";
  team.RealWins = 0;
  team.RealLosses = 0;
  team.RealTies = 0;
  team.RealOverTimeLosses = 0;
  const TeamRecord& first = league.Teams(1);
  team.SeasonYear = static_cast<std::int16_t>(setup.EditionYear);
  // Taking the year of team 1 keeps the league on one season. If the new team is itself slot 1,
  // its year was just set above, so the edition year stands.
  if (first.InUse == 1 && first.SeasonYear > 1880 && first.SeasonYear < 2050) team.SeasonYear = first.SeasonYear;
  team.HomeForeColor = 0xFFFFFF;
  team.HomeBackColor = 0;
  team.RoadForeColor = 0xFFFFFF;
  team.RoadBackColor = 0;
  // With an empty roster, StageTeam writes no player records for the new team.
  team.Roster.Fill(0);

  GamePlan& plan = league.GamePlans(newTeamSlot);
  plan.Marker31189 = 99;
  plan.SavedDressedLists.Fill(0);
  plan.LastDressed.Fill(0);

  SaveTeam(files, league, sides);

  setup.EditMode = "";
  setup.SkipMenuRefresh = 0;
  setup.NewsDirty = "Y";
}

}  // namespace kvx
