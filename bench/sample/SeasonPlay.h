#pragma once
// Playing the schedule of a league folder the way the autoplay screen plays
// all-computer games at instant speed: the league opened as the program opens
// it, each game picked in season order, both teams loaded, the game prepared,
// played from the opening faceoff to its end and its result processed into the
// league files. One generator, seeded once, serves the whole run, so a seed on
// the same folder always writes the same files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "coaching/Autofill.h"
#include "engine/GameDisplay.h"
#include "engine/GameState.h"
#include "league/EraTable.h"
#include "league/HistoricalTables.h"
#include "league/SetupState.h"
#include "results/ResultsServices.h"

namespace kvx::sample {

// The standings the league files hold: across the league every decision has a
// winner and a loser, ties pair up, every goal for is a goal against, and the
// teams' decisions are two per played game.
struct Standings {
  long wins = 0, losses = 0, overtimeLosses = 0, ties = 0, goalsFor = 0, goalsAgainst = 0, played = 0;
  bool AddsUp() const {
    return wins == losses + overtimeLosses && ties % 2 == 0 && goalsFor == goalsAgainst &&
           wins + losses + overtimeLosses + ties == 2 * played;
  }
};

class SeasonPlay {
 public:
  // Opens the league in the host folder (rules, teams, schedule, results) with
  // the given era table; throws std::runtime_error when the folder cannot be read.
  SeasonPlay(const std::filesystem::path& folder, std::uint64_t seed, const EraTableData& era);

  // The unplayed games in season order; on one date in schedule order.
  std::vector<int> UnplayedGames() const;
  // Plays schedule game gameNo through its result processing; returns the finished game.
  std::unique_ptr<GameState> Play(int gameNo);
  // Reads the standings from the league files as they are now.
  Standings ReadStandings();

  LeagueData& League() { return *league_; }

 private:
  HostPaths files_;
  std::unique_ptr<LeagueData> league_ = NewLeagueData();
  std::unique_ptr<SetupState> setup_ = std::make_unique<SetupState>();
  RandomState random_;
  HistoricalTables tables_;
  CoachingTeamLoadServices loadServices_;
  ResultsServices services_;
  HeadlessDisplay display_;
};

}  // namespace kvx::sample
