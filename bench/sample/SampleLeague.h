#pragma once
// The fictional sample season: 32 teams in four divisions of eight, full rosters
// with ratings and real-life statistics that agree with each other and with the
// league averages of the season year, game plans filled by the autofill, the
// league rules and an 82-game schedule. Everything is drawn from one seed, so a
// seed always gives the same folder byte for byte. Nothing in it is real.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "league/EraTable.h"

namespace kvx::sample {

constexpr int kSeasonYear = 2024;
constexpr int kTeams = 32;
constexpr int kDivisions = 4;
constexpr int kTeamsPerDivision = 8;
constexpr int kGamesPerTeam = 82;
constexpr std::uint64_t kDefaultSeed = 2024;
// Team slots by division: the league files number divisions by blocks of twelve
// slots (1..12, 13..24, ...); each division uses the first eight of its block.
constexpr std::array<int, kDivisions> kDivisionFirstSlot = {1, 13, 25, 37};

// Team slot of the n-th sample team (0..31).
constexpr int TeamSlot(int n) { return kDivisionFirstSlot[static_cast<std::size_t>(n / kTeamsPerDivision)] + n % kTeamsPerDivision; }

// Reads an era file ("RkEra.dat" format) and applies the start-up repairs.
EraTableData ReadEraFile(const std::filesystem::path& hostPath);

// Writes the sample league into the host folder `out` (created when missing;
// league files already there are replaced).
void MakeSampleLeague(const std::filesystem::path& out, std::uint64_t seed, const EraTableData& era);

}  // namespace kvx::sample
