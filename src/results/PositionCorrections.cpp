/*
 * Repairs the forward position flags of a league's players and flags the game plans of the teams
 * in use. NeedsPositionCorrections gates the run on the rules' marker; ApplyPositionCorrections
 * sets that marker, rereads the player records from disk, passes each through
 * CorrectPlayerPositions and stages it. The plans go into the same journal, so players and plans
 * reach their files in one commit.
 */
#include "results/PositionCorrections.h"

#include "league/GamePlan.h"
#include "league/LeagueRules.h"
#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"
#include "platform/text/Basic.h"

namespace kvx {

std::vector<PositionCorrection> ShippedPositionCorrections() { return {}; }

bool NeedsPositionCorrections(const LeagueData& league) {
  // Players is used from index 1, so reading Players[1] needs a vector of at least two elements.
  if (league.Rules.PositionPatchMarker == kPositionPatchMarker || league.PlayerCount < 1 ||
      league.Players.size() < 2)
    return false;
  const int year = league.Players[1].Year;
  const std::string folder = UCase(league.LeagueFolder);
  const bool projection = folder.size() >= 11 && folder.compare(folder.size() - 11, 11, "PROJECTION\\") == 0;
  return year == 2024 || (year == 2025 && projection);
}

void CorrectPlayerPositions(PlayerRecord& p, const std::vector<PositionCorrection>& table) {
  const StatLine& real = p.Stats(1);
  if (real.TOI < 50) return;
  const double perSixty = (real.FOW + real.FOL) / (real.TOI / 60.0) * 60;
  int lw = p.Position(1), c = p.Position(2), rw = p.Position(3);
  // Below 3 faceoffs an hour the centre flag goes, but only from a player who has a wing left; 30
  // faceoffs in 36000 seconds give exactly 3.0 and keep it.
  if (c == 1 && (lw == 1 || rw == 1) && perSixty < 3) c = 0;
  if (perSixty > 10) c = 1;
  const std::string name = Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text());
  // There is no early exit: several rows for one name are applied in table order, later ones on
  // top of earlier ones.
  for (const PositionCorrection& row : table) {
    if (row.FullName != name) continue;
    switch (row.What) {
      case PositionCorrection::Kind::SetFlags:
        lw = row.LW;
        c = row.C;
        rw = row.RW;
        break;
      case PositionCorrection::Kind::ClearCentre: c = 0; break;
      case PositionCorrection::Kind::ClearCentreWithoutFaceoffs:
        if (real.FOW == 0) c = 0;
        break;
    }
  }
  // Repeated after the table so that no row can take centre from a player above 10 faceoffs an
  // hour.
  if (perSixty > 10) c = 1;
  p.Position(1) = static_cast<std::uint8_t>(lw);
  p.Position(2) = static_cast<std::uint8_t>(c);
  p.Position(3) = static_cast<std::uint8_t>(rw);
  if (c == 0) p.CDepth = p.PPCDepth = p.PKCDepth = 0;
  if (lw == 0) p.LWDepth = p.PPLWDepth = 0;
  if (rw == 0) p.RWDepth = p.PPRWDepth = 0;
}

void ApplyPositionCorrections(const HostPaths& files, LeagueData& league, const std::vector<PositionCorrection>& table) {
  league.Rules.PositionPatchMarker = kPositionPatchMarker;
  SaveRules(files, league);
  const auto playersPath = LeagueFile(files, league, "RKPLAYER");
  SaveJournal save(playersPath.parent_path());
  {
    const RecordFile players(playersPath, kPlayerRecordLength);
    const int count = players.Count(0.5);
    if (count > 1) {
      league.Players.assign(static_cast<std::size_t>(count) + 1, PlayerRecord{});
      league.PlayerCount = count;
      for (int n = 1; n <= count; ++n) {
        PlayerRecord& p = league.Players[static_cast<std::size_t>(n)];
        players.Get(n, p);
        CorrectPlayerPositions(p, table);
        save.Put(playersPath, kPlayerRecordLength, n, p);
      }
    }
  }
  const auto plansPath = LeagueFile(files, league, "RKgameplan");
  const RecordFile plans(plansPath, kGamePlanRecordLength);
  for (int t = 1; t <= kMaxTeams; ++t) {
    if (league.Teams(t).InUse != 1) continue;
    GamePlan& plan = league.GamePlans(t);
    plans.Get(t, plan);
    plan.RosterChanged = 1;
    save.Put(plansPath, kGamePlanRecordLength, t, plan);
  }
  if (!save.Empty()) save.Commit();
}

}  // namespace kvx
