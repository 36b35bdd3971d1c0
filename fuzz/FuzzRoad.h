#pragma once
// The road every fuzz target drives: a scratch copy of a small league and program
// folder (made once per process from the fixture league), one of its files
// replaced by the input, then the program's own start-up and league-opening loads
// and, when the league opened, one instant game between its first two teams.
// Afterwards what must hold after any load is checked; a broken rule aborts, so
// the fuzzer reports the input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvx::fuzz {

// The files a target may replace: the teams' files of the league folder, the
// league's other files, the program folder's files with the data root's, and box
// score files (read into a game of the league's first two teams).
enum class Family { TeamFiles, SeasonFiles, ProgramFiles, BoxFiles };

// Input: the first byte picks the file of the family (modulo their count), the
// rest becomes its contents.
void RunRoad(Family family, const std::uint8_t* data, std::size_t size);

// Writes a seed corpus for every family into <folder>/<family name>/: each file of
// the family as it stands in the scratch league, with its picking byte.
void WriteSeedCorpora(const std::filesystem::path& folder);

const char* FamilyName(Family family);

}  // namespace kvx::fuzz
