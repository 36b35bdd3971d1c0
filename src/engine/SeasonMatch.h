#pragma once
// What the real-season steps of a play ask of the two teams' records: whether
// they play one season and which side's team is a draft team. The play-call
// list and the calibration ask it at every play; it is kept
// (GameState::SeasonMatchKept) until a team load marks a side's roster or a
// side is given another team.

#include <array>
#include <cstdint>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "engine/GameState.h"
#include "league/LeagueState.h"

namespace kvx {

// The facts from the team records under the state's present key.
inline GameState::SeasonMatchKeep SeasonMatchNow(const GameState& s, const LeagueData& league) {
  GameState::SeasonMatchKeep facts;
  facts.Stamps = {s.RosterStamps(1), s.RosterStamps(2)};
  facts.Teams = {s.SideTeam(1), s.SideTeam(2)};
  for (const int team : facts.Teams) {
    if (team < 1 || team > kMaxTeams) return facts;  // not Known
  }
  const TeamRecord& visitors = league.Teams(facts.Teams[0]);
  const TeamRecord& home = league.Teams(facts.Teams[1]);
  facts.Known = true;
  facts.SameSeason = visitors.SeasonYear == home.SeasonYear;
  // A one-letter field reads "D" exactly when its one byte is 'D'.
  facts.Draft = {false, visitors.TeamType.bytes[0] == 'D', home.TeamType.bytes[0] == 'D'};
  return facts;
}

namespace detail {
[[gnu::noinline]] inline const GameState::SeasonMatchKeep* WorkOutSeasonMatch(GameState& s,
                                                                                const LeagueData& league) {
  s.SeasonMatchKept = SeasonMatchNow(s, league);
  return s.SeasonMatchKept.Known ? &s.SeasonMatchKept : nullptr;
}
}  // namespace detail

// The kept facts; nullptr when a side's team number lies outside the table
// (each caller then reads the records its own way).
[[gnu::always_inline]] inline const GameState::SeasonMatchKeep* KeptSeasonMatch(GameState& s,
                                                                                 const LeagueData& league) {
  const GameState::SeasonMatchKeep& kept = s.SeasonMatchKept;
  if (!kept.Known || kept.Stamps[0] != s.RosterStamps(1) || kept.Stamps[1] != s.RosterStamps(2) ||
      kept.Teams[0] != s.SideTeam(1) || kept.Teams[1] != s.SideTeam(2)) [[unlikely]]
    return detail::WorkOutSeasonMatch(s, league);
#ifdef KVX_CHECK_WATCHES
  if (!(kept == SeasonMatchNow(s, league))) {
    std::fprintf(stderr, "season match: a team's records changed without a team load\n");
    std::abort();
  }
#endif
  return &kept;
}

// 1 when side 1 or 2 plays the other side's season and is no draft team, 0 when
// not, -1 when a side's team number lies outside the table.
[[gnu::always_inline]] inline int SameSeasonTeams(GameState& s, const LeagueData& league, int side) {
  const GameState::SeasonMatchKeep* facts = KeptSeasonMatch(s, league);
  if (facts == nullptr) return -1;
  return facts->SameSeason && !facts->Draft[static_cast<std::size_t>(side)] ? 1 : 0;
}

}  // namespace kvx
