#pragma once
// Writing and reading a box score file (BoxScore.h) from and into the game.
//
// Values that do not fit the file's narrow fields:
// - team numbers 256..288: the Team bytes hold the team number's low byte, and
//   Byte8419 (unused by earlier writers) holds kTeamHighMark plus bit (side - 1)
//   for a side whose team number is 256 or more. A reader takes the high bits only
//   with the mark, and only when the team number they give is at most 288;
// - other counts and slots are kept within 0..255 (a larger count stores 255),
//   plus/minus + 20 within 0..255, and times within the signed 16-bit range.
// A file read back from another computer is range-checked field by field before
// anything reaches the game: sides, slots, counts and team numbers outside their
// ranges are read as 0 (or the nearest valid count), never used as indexes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "results/ResultsState.h"

namespace kvx {

constexpr std::uint8_t kTeamHighMark = 0x80;

// The name of the league's report file that text reports are written to.
constexpr const char* kReportFileName = "KVX.txt";

// Fills the four records of results.Records from the game (the text box score
// from the report file "KVX.txt" of the league folder, as last written).
void FillBoxScore(Game& game, ResultsState& results);
// The file image of the four records (4 x 30000 bytes).
std::vector<std::uint8_t> EncodeBoxFile(const BoxScore& box);

// Fills the records and writes them to the league folder under BoxFileName, as a
// whole (a new file renamed over the old one). A name that is not a bare file name
// is refused. Throws std::runtime_error when the file cannot be written.
void SaveBoxScore(Game& game, ResultsState& results);

// Reads the box file BoxFileName of the league folder into results.Records and the
// game. Only a resume (ResumedGame "Y"), a kept box (a name beginning with "B") or
// KeepBox "Y" is read; otherwise the call beeps (through the display) and returns
// false. A missing or unreadable file returns false and changes nothing.
bool LoadBoxScore(Game& game, ResultsState& results);
// The same from a file image already in memory (the exchange file, tests).
void LoadBoxScoreImage(Game& game, ResultsState& results, std::span<const std::uint8_t> image);

// Team number of a side as stored (see the encoding above), 0 when not valid.
int BoxTeamNumber(const BoxGameRecord& box, int side);

}  // namespace kvx
