/*
 * Moves the record book between "RkRecords" and memory, two scopes for each category, in a folder
 * that falls back to the league's own. Loading also rebuilds the category names, which do not come
 * from the file. Load and save walk the same categories and scopes and take the record number from
 * the same function, so an entry goes back to the place it was read from.
 */
#include "league/RecordBook.h"

#include <utility>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"

namespace kvx {

namespace {

void RebuildRecordNames(LeagueData& league) {
  static constexpr std::pair<int, const char*> kNames[] = {
      {1, "Goals"},
      {2, "Assists"},
      {3, "Shots"},
      {4, "Points"},
      {5, "PIM"},
      {6, "Plus/Minus"},
      {7, "Faceoffs Won"},
      {8, "Faceoffs Lost"},
      {9, "Hits"},
      {10, "Blocks"},
      {11, "Takeaways"},
      {12, "Time On Ice"},
      {13, "Missed Net"},
      {14, "Shifts"},
      {15, "Giveaways"},
      {16, "Game Winning Goals"},
      {17, "Power Play TOI"},
      {18, "Power Play Goals"},
      {19, "Power Play Assists"},
      {20, "Shorthand TOI"},
      {21, "Shorthand Goals"},
      {22, "Shorthand Assists"},
      {23, "Fights"},
      {24, "Total Penalties"},
      {25, "Minor Penalties"},
      {26, "Major Penalties"},
      {27, "Suspension Games"},
      {28, "Penalty Shot/Shootout Goals"},
      {29, "1st Star"},
      {30, "Total Stars"},
      {31, "Point Streak"},
      {32, "Goal Streak"},
      {33, "Assist Streak"},
      {34, "Penalty Shot Streak"},
      {35, "Penalties Killed"},
      {50, "Saves"},
      {51, "Goals Allowed"},
      {52, "Shutouts"},
      {53, "Wins"},
      {54, "Shootout Wins"},
      {55, "Time On Ice"},
      {56, "Save Streak"},
      {57, "Shutout Streak"},
      {58, "Save%"},
      {59, "Goals Allowed Per Game"},
  };
  // Clearing first leaves numbers without a name, such as 36 to 49, as empty strings instead of
  // text from an earlier load.
  league.RecordNames.Fill(std::string());
  for (const auto& [index, name] : kNames) league.RecordNames(index) = name;
}

}  // namespace

void LoadRecordBook(const HostPaths& files, LeagueData& league) {
  if (league.RecordsFolder.empty()) league.RecordsFolder = league.LeagueFolder;
  {
    const RecordFile file(files.ToHost(HostPaths::Join(league.RecordsFolder, "RkRecords")), kRecordBookRecordLength);
    for (int c = 1; c <= kRecordBookCategories; ++c) {
      // Category 1 takes records 2 and 3, category 2 takes 4 and 5, and category 400 ends at
      // record 801. The array is indexed scope first, the record number category first.
      for (int s = 2; s <= 3; ++s) file.Get(RecordBookRecordNumber(c, s), league.RecordBook(s, c));
    }
  }
  RebuildRecordNames(league);
}

void SaveRecordBook(const HostPaths& files, const LeagueData& league) {
  // A caller that has not chosen a book writes the league's own, as the load reads
  // it; an empty path would put the file wherever the bare name happens to map.
  const std::string& folder = league.RecordsFolder.empty() ? league.LeagueFolder : league.RecordsFolder;
  RecordFile file(files.ToHost(HostPaths::Join(folder, "RkRecords")), kRecordBookRecordLength);
  for (int c = 1; c <= kRecordBookCategories; ++c) {
    // The indices must mirror the load; swapping them here would store an entry under another
    // category's record.
    for (int s = 2; s <= 3; ++s) PutRecordData(file, RecordBookRecordNumber(c, s), league.RecordBook(s, c));
  }
}

}  // namespace kvx
