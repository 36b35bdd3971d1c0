/*
 * Runs one round for each player above the limit, and each round scans all slots for the lowest
 * value and frees that slot. Every release is committed to the player file by itself, while the
 * team's roster entry changes in memory alone.
 */
#include "management/RosterReleases.h"

#include "platform/files/SaveJournal.h"

namespace kvx {

namespace {

constexpr int kFreeAgentTeam = 999;
constexpr double kProtected = 9999999;

bool IsGoalie(const PlayerRecord& p) { return p.Position(5) == 1; }

}  // namespace

std::vector<int> ReleasePlayersToRosterLimit(const HostPaths& files, LeagueData& league, GameSides& sides,
                                             RandomState& random) {
  std::vector<int> released;
  const int side = sides.Side == 2 ? 2 : 1;
  const int teamNo = sides.TeamNo;
  if (teamNo < 1 || teamNo > kMaxTeams) return released;
  const auto onTeam = [&](int slot) { return sides.SidePlayers(side, slot).Team == teamNo; };
  int count = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (onTeam(slot)) ++count;
  const int limit = league.Rules.RosterLimitFULL;
  // A limit of 0 means no limit. With 30 players and a limit of 26, four rounds follow.
  if (limit == 0 || count <= limit) return released;

  for (int round = count - limit; round > 0; --round) {
    // Counted afresh each round, since an earlier release may have brought the goalies down to the
    // number kept.
    int goalies = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (onTeam(slot) && IsGoalie(sides.SidePlayers(side, slot))) ++goalies;
    int chosen = 0;
    double lowest = kProtected;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!onTeam(slot)) continue;
      // The goalies a roster of this size keeps; drawn for every player. The
      // roster size is the one before any release.
      int keep = 2;
      // These draws happen for skaters too; skipping them there would shift every later random
      // number.
      if (count > RandomInt(random, 3) + 21) ++keep;
      if (count > RandomInt(random, 3) + 27) ++keep;
      if (count > RandomInt(random, 3) + 32) ++keep;
      const PlayerRecord& p = sides.SidePlayers(side, slot);
      const double value = IsGoalie(p) && goalies <= keep ? kProtected : static_cast<double>(p.Stats(1).TOI);
      // The strict comparison keeps protected goalies out, as their value equals the starting one,
      // and gives ties to the lowest slot.
      if (value < lowest) {
        lowest = value;
        chosen = slot;
      }
    }
    if (chosen == 0) break;  // only protected goalies are left
    PlayerRecord& p = sides.SidePlayers(side, chosen);
    p.Team = kFreeAgentTeam;
    sides.WatchRoster(side);
    // The player number is the record's position in the file, so a player without one is not
    // written.
    if (p.PlayerNumber > 0) {
      const auto playersPath = LeagueFile(files, league, "RKPLAYER");
      SaveJournal save(playersPath.parent_path());
      save.Put(playersPath, kPlayerRecordLength, p.PlayerNumber, p);
      save.Commit();
    }
    league.Teams(teamNo).Roster(chosen) = 0;
    released.push_back(chosen);
  }
  return released;
}

}  // namespace kvx
