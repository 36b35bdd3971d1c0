/*
 * Moves the league's address book and draft data between memory and fixed-length record files in
 * the league folder. Each load and save pair uses the same record numbers and lengths, so a change
 * to one must be made in the other. Only the address book load turns a file error into a result;
 * the other three let it reach the caller.
 */
#include "league/AddressBook.h"

#include <filesystem>
#include <system_error>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace fs = std::filesystem;

bool LoadAddressBook(const HostPaths& files, LeagueData& league) {
  // Cleared first, so that no early return leaves the previous league's members in memory.
  league.LeagueAddressBook = AddressBook{};
  if (league.LeagueFolder.empty()) return false;
  std::error_code ec;
  if (!fs::is_directory(files.ToHost(league.LeagueFolder), ec)) return false;
  try {
    const RecordFile file(LeagueFile(files, league, "RKADDRESSBOOK"), kAddressBookRecordLength);
    file.Get(1, league.LeagueAddressBook);
  } catch (const std::system_error&) {
    // The failure may come after part of the book was filled, so it is emptied again.
    league.LeagueAddressBook = AddressBook{};
    return false;
  }
  return true;
}

void SaveAddressBook(const HostPaths& files, const LeagueData& league) {
  RecordFile file(LeagueFile(files, league, "RKADDRESSBOOK"), kAddressBookRecordLength);
  PutRecordData(file, 1, league.LeagueAddressBook);
}

void LoadDraft(const HostPaths& files, LeagueData& league) {
  {
    // The inner block ends this file object's life before DraftRegister is opened.
    const RecordFile file(LeagueFile(files, league, "DraftLog"), kDraftRecordLength);
    file.Get(1, league.CurrentDraft);
    file.Get(2, league.DraftLog);
  }
  const RecordFile file(LeagueFile(files, league, "DraftRegister"), kDraftRecordLength);
  file.Get(1, league.DraftPicks);
}

void SaveDraft(const HostPaths& files, const LeagueData& league) {
  {
    RecordFile file(LeagueFile(files, league, "DraftLog"), kDraftRecordLength);
    PutRecordData(file, 1, league.CurrentDraft);
    PutRecordData(file, 2, league.DraftLog);
  }
  RecordFile file(LeagueFile(files, league, "DraftRegister"), kDraftRecordLength);
  PutRecordData(file, 1, league.DraftPicks);
}

}  // namespace kvx
