#pragma once
// The era table of the program folder: league averages by season year in
// "RkEra.dat", restored from the packaged copy "RkEra" when damaged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

using EraTableData = VbTable<EraRecord, kEraFirstYear, kEraLastYear>;

// The save percentage a year gets when its own is not believable (outside 50..97).
constexpr double kDefaultSavePct = 90.6;

// Fills the empty (zero or negative) fields of one year from its other fields:
// the college column from the professional one and back; a year with neither
// gets modern league values.
void FillEmptyEraFields(EraRecord& era);
// The repairs of the start-up load, for every year 1900..2050.
void RepairEraTable(EraTableData& table);

// Start-up load: restores "RkEra.dat" from "RkEra" when it is shorter than 15000
// bytes, reads the years 1900..2050 and repairs them. gameFolder is the program
// folder (Windows form).
void LoadEraTable(const HostPaths& files, const std::string& gameFolder, LeagueData& league);
// Rewrites "RkEra.dat" with the years 1900..2050.
void SaveEraTable(const HostPaths& files, const std::string& gameFolder, const LeagueData& league);

// The bytes of an era file holding the table (151 records, 15092 bytes).
std::vector<std::uint8_t> EraFileBytes(const EraTableData& table);

// Builds a table from the readable averages table (data/era-averages.csv): lines
// "year,games,goals_per_game,assists_per_goal,pim_per_game,save_pct,
// power_play_pct,fights_per_game", '#' comments and a header line. The years must
// run without a gap from 1900; years after the last one repeat it, and the college
// columns are derived by FillEmptyEraFields. Throws std::runtime_error on a bad line.
EraTableData ParseEraAverages(std::string_view csv);

}  // namespace kvx
