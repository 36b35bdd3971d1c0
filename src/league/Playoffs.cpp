#include "league/Playoffs.h"

#include <algorithm>
#include <vector>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"

namespace kvx {

namespace {

constexpr int kNoSeed = 999;

bool Started(const PlayoffRecord& p, int s) { return p.SeriesRoadWins(s) > 0 || p.SeriesHomeWins(s) > 0; }

int RoundOf(int s) { return s <= 8 ? 1 : s <= 12 ? 2 : s <= 14 ? 3 : 4; }

void ClearTeams(PlayoffRecord& p, int s) {
  p.SeriesHomeTeam(s) = 0;
  p.SeriesRoadTeam(s) = 0;
}

void SwapTeams(PlayoffRecord& p, int s) { std::swap(p.SeriesHomeTeam(s), p.SeriesRoadTeam(s)); }

// The team that has won series s, 0 while it runs.
int Winner(const PlayoffRecord& p, int s) {
  const int needed = p.SeriesLength(RoundOf(s));
  if (needed <= 0) return 0;
  if (p.SeriesRoadWins(s) == needed) return p.SeriesRoadTeam(s);
  if (p.SeriesHomeWins(s) == needed) return p.SeriesHomeTeam(s);
  return 0;
}

bool InSeries(const PlayoffRecord& p, int s, int team) {
  return p.SeriesHomeTeam(s) == team || p.SeriesRoadTeam(s) == team;
}

// Position of a team in the seed list (1..16), 0 when it is not seeded.
int SeedPosition(const PlayoffRecord& p, int team) {
  if (team == 0) return 0;
  for (int k = 1; k <= 16; ++k) {
    if (p.Seed(k) == team) return k;
  }
  return 0;
}

// Bracket seeds by team number (1..8 within each bracket); 999 for teams without one.
class BracketSeeds {
 public:
  BracketSeeds(const PlayoffRecord& p, const LeagueData& league) : seeds_(kMaxTeams + 1, kNoSeed) {
    for (int k = 1; k <= 16; ++k) {
      const int team = p.Seed(k);
      // Seed entries come from the file: only real team numbers index the teams.
      if (team < 1 || team > kMaxTeams || league.Teams(team).InUse != 1) continue;
      seeds_[static_cast<std::size_t>(team)] = k <= 8 ? k : k - 8;
    }
  }
  int operator()(int team) const {
    return (team >= 1 && team <= kMaxTeams) ? seeds_[static_cast<std::size_t>(team)] : kNoSeed;
  }

 private:
  std::vector<int> seeds_;
};

// Re-seeds the two round-2 series of one bracket half from the teams standing in
// them: best seed at home in the first series, the others by seed.
void ReSeedHalf(PlayoffRecord& p, const BracketSeeds& seed, int first, int second, bool loneTeamInSecond) {
  std::vector<int> teams;
  for (int team : {static_cast<int>(p.SeriesRoadTeam(first)), static_cast<int>(p.SeriesHomeTeam(first)),
                   static_cast<int>(p.SeriesRoadTeam(second)), static_cast<int>(p.SeriesHomeTeam(second))}) {
    if (team != 0) teams.push_back(team);
  }
  ClearTeams(p, first);
  ClearTeams(p, second);
  const std::size_t n = teams.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (seed(teams[i]) < seed(teams[j])) std::swap(teams[i], teams[j]);
    }
  }
  switch (n) {
    case 1:
      (loneTeamInSecond ? p.SeriesHomeTeam(second) : p.SeriesHomeTeam(first)) = static_cast<std::int16_t>(teams[0]);
      break;
    case 2:
      p.SeriesHomeTeam(first) = static_cast<std::int16_t>(teams[0]);
      p.SeriesRoadTeam(first) = static_cast<std::int16_t>(teams[1]);
      break;
    case 3:
      p.SeriesHomeTeam(first) = static_cast<std::int16_t>(teams[0]);
      p.SeriesHomeTeam(second) = static_cast<std::int16_t>(teams[1]);
      p.SeriesRoadTeam(second) = static_cast<std::int16_t>(teams[2]);
      break;
    case 4:
      p.SeriesHomeTeam(first) = static_cast<std::int16_t>(teams[0]);
      p.SeriesRoadTeam(first) = static_cast<std::int16_t>(teams[3]);
      p.SeriesHomeTeam(second) = static_cast<std::int16_t>(teams[1]);
      p.SeriesRoadTeam(second) = static_cast<std::int16_t>(teams[2]);
      break;
    default:
      break;
  }
}

// Puts a winner into a free slot of series s: home first, else road. False when both are taken.
bool PlaceInFreeSlot(PlayoffRecord& p, int s, int team) {
  if (p.SeriesHomeTeam(s) == 0) {
    p.SeriesHomeTeam(s) = static_cast<std::int16_t>(team);
    return true;
  }
  if (p.SeriesRoadTeam(s) == 0) {
    p.SeriesRoadTeam(s) = static_cast<std::int16_t>(team);
    return true;
  }
  return false;
}

}  // namespace

int NextSeries(int series) {
  if (series == 15) return 0;
  if (series <= 8) return 9 + (series - 1) / 2;
  if (series <= 12) return 13 + (series - 9) / 2;
  return 15;
}

int SisterSeries(int series) {
  if (series > 8) return NextSeries(series);
  static constexpr int kSister[9] = {0, 10, 10, 9, 9, 12, 12, 11, 11};
  return kSister[series];
}

void AdvancePlayoffBracket(PlayoffRecord& p, const LeagueData& league, int sideOneSeasonYear) {
  // The pairings of the later rounds as stored, to tell a pairing this load builds
  // anew from one that stands as the playoffs window left it.
  struct Pairing {
    int home;
    int road;
  };
  Pairing stored[16] = {};
  for (int s : {13, 14, 15}) stored[s] = {p.SeriesHomeTeam(s), p.SeriesRoadTeam(s)};

  for (int r = 1; r <= 5; ++r) {
    if (p.SeriesLength(r) == 0) p.SeriesLength(r) = 4;
  }
  ApplyMarkerGroups<PlayoffRecord>(p, PlayoffMarkerGroups());
  if (p.BracketMarker != 199) {
    // Leagues before 2013 re-seeded between rounds; the default follows the season
    // of the game's visiting team.
    const std::uint8_t old = sideOneSeasonYear < 2013 ? 1 : 0;
    p.TeamsPerBracket = old;
    p.ReSeed = old;
    p.BracketMarker = 199;
  }

  const bool round2Started = Started(p, 9) || Started(p, 10) || Started(p, 11) || Started(p, 12);
  if (!round2Started && !(p.ReSeed == 1 && p.TeamsPerBracket != 0)) {
    for (int s = 9; s <= 12; ++s) ClearTeams(p, s);
  }
  if (!Started(p, 13) && !Started(p, 14) && p.ReSeed != 1) {
    ClearTeams(p, 13);
    ClearTeams(p, 14);
  }

  const BracketSeeds seed(p, league);
  if (p.ReSeed == 1 && p.TeamsPerBracket == 1) {
    for (int s : {13, 14}) {
      if (p.SeriesHomeTeam(s) != 0 && p.SeriesRoadTeam(s) != 0 && !Started(p, s) &&
          seed(p.SeriesRoadTeam(s)) < seed(p.SeriesHomeTeam(s))) {
        SwapTeams(p, s);
      }
    }
    if (!round2Started || (!Started(p, 9) && !Started(p, 10) && p.SeriesRoadTeam(9) != 0 && p.SeriesRoadTeam(10) != 0)) {
      ReSeedHalf(p, seed, 9, 10, false);
    }
    if (!round2Started ||
        (!Started(p, 11) && !Started(p, 12) && p.SeriesRoadTeam(11) != 0 && p.SeriesRoadTeam(12) != 0)) {
      ReSeedHalf(p, seed, 11, 12, true);
    }
  }

  for (int s = 1; s <= 15; ++s) {
    const int winner = Winner(p, s);
    if (winner == 0) continue;
    const int next = NextSeries(s);
    const int sister = SisterSeries(s);
    if (InSeries(p, next, winner) || InSeries(p, sister, winner)) continue;
    if (next == 0) {
      p.SeriesHomeTeam(0) = static_cast<std::int16_t>(winner);
    } else if (!PlaceInFreeSlot(p, next, winner) && !(sister != next && PlaceInFreeSlot(p, sister, winner))) {
      // Both pairings of the next round are full: the winner waits rather than
      // pushing a team already through out of the bracket.
      continue;
    }
    if (p.ReSeed == 1) {
      for (int r2 = 9; r2 <= 12; ++r2) {
        const int road = SeedPosition(p, p.SeriesRoadTeam(r2));
        const int home = SeedPosition(p, p.SeriesHomeTeam(r2));
        if (road != 0 && home != 0 && road < home) SwapTeams(p, r2);
      }
    }
  }

  // A manual home-ice swap exchanges the teams when it is made and sets the flag.
  // A pairing that stands as stored already carries the swap; exchanging it again
  // would flip home ice at every load. Only a pairing built anew above (emptied and
  // refilled, or ordered by seed) gets the swap again.
  for (int s : {13, 14, 15}) {
    const bool rebuilt = p.SeriesHomeTeam(s) != stored[s].home || p.SeriesRoadTeam(s) != stored[s].road;
    if (rebuilt && p.HomeIceSwapped(s - 1) == 1 && p.SeriesHomeTeam(s) != 0 && p.SeriesRoadTeam(s) != 0 &&
        !Started(p, s)) {
      SwapTeams(p, s);
    }
  }
}

void LoadPlayoffs(const HostPaths& files, LeagueData& league, const GameSides& sides) {
  {
    const RecordFile file(LeagueFile(files, league, "RKPLAYOFF"), kPlayoffRecordLength);
    file.Get(1, league.Playoffs);
  }
  const int sideOne = sides.SideTeam(1);
  // With no team on side 1 there is no season year to go by (the oldest defaults apply).
  const int year = (sideOne >= 1 && sideOne <= kMaxTeams) ? league.Teams(sideOne).SeasonYear : 0;
  AdvancePlayoffBracket(league.Playoffs, league, year);
  SavePlayoffs(files, league);
}

void SavePlayoffs(const HostPaths& files, const LeagueData& league) {
  RecordFile file(LeagueFile(files, league, "RKPLAYOFF"), kPlayoffRecordLength);
  PutRecordData(file, 1, league.Playoffs);
}

std::span<const MarkerGroup<PlayoffRecord>> PlayoffMarkerGroups() {
  static constexpr MarkerGroup<PlayoffRecord> groups[] = {
      {"ReSeed", &PlayoffRecord::ReSeedMarker, 111, [](PlayoffRecord& p) { p.ReSeed = 1; }},
      {"HomeIceSwapped", &PlayoffRecord::SwapMarker, 22,
       [](PlayoffRecord& p) {
         // Series 13, 14 and 15, the only ones whose home ice is swapped by hand.
         p.HomeIceSwapped(12) = 0;
         p.HomeIceSwapped(13) = 0;
         p.HomeIceSwapped(14) = 0;
       }},
  };
  return groups;
}

}  // namespace kvx
