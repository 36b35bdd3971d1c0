#pragma once
// The record book "RkRecords": five best single games and seasons for up to 400
// categories, in the league folder or in the all-time book's folder.

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// Record of category c and scope s in "RkRecords" (record 1 stays empty).
constexpr int RecordBookRecordNumber(int category, int scope) { return 2 * (category - 1) + scope; }

// Reads every entry into RecordBook (an empty RecordsFolder becomes the league
// folder and stays so) and rebuilds RecordNames.
void LoadRecordBook(const HostPaths& files, LeagueData& league);
// Writes every entry to the book in RecordsFolder, which the caller sets to the
// league's or the all-time book; when it is empty the league's book is written.
void SaveRecordBook(const HostPaths& files, const LeagueData& league);

}  // namespace kvx
