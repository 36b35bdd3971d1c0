#include "league/RecentLeagues.h"

#include "league/DataFolders.h"
#include "league/LeagueState.h"
#include "league/RecordBook.h"
#include "league/Schedule.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"

namespace kvx {

namespace {

std::string RecentFile(const SetupState& setup) { return DataRoot(setup) + "Hockey-Recent"; }

// A list entry this short cannot be a league folder.
constexpr std::size_t kShortestEntry = 10;

// A folder from the list (or chosen by the user) the host can name and that stays
// on its drive: no control characters, no ".." component, and no component longer
// than a file system takes, or every load in it would fail on its very name.
constexpr std::size_t kLongestHostName = 255;

bool IsUsableFolder(std::string_view folder) {
  std::string part;
  for (const char c : std::string(folder) + "\\") {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c == '\\' || c == '/') {
      if (part == "..") return false;
      if (part.size() > kLongestHostName) return false;
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  return true;
}

}  // namespace

void NormalizeLeagueFolder(LeagueData& league) {
  if (league.LeagueFolder.empty() || league.LeagueFolder.back() != '\\') league.LeagueFolder.push_back('\\');
  if (league.LeagueFolder.ends_with("\\\\")) league.LeagueFolder.pop_back();
}

void LoadRecentLeagues(const HostPaths& files, SetupState& setup, LeagueData& league) {
  LoadDataDrive(files, setup);
  CreateDataFolders(files, setup);
  const auto path = files.ToHost(RecentFile(setup));
  AppendTextFile(path, "");  // creates the file when missing
  setup.RecentLeagues.Fill({});
  setup.RecentLeaguesNotice.clear();
  InputReader reader(ReadTextFile(path));
  for (int i = 1; i <= kRecentLeagueCount && !reader.Eof();) {
    std::string entry = reader.NextItem();
    if (IsUsableFolder(entry)) {
      setup.RecentLeagues(i++) = std::move(entry);
      continue;
    }
    // A damaged or hand-edited list must not stop the program: the entry is dropped.
    std::string shown;
    for (const char c : entry) shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    setup.RecentLeaguesNotice += "The recent league \"" + shown + "\" is not a usable folder and was skipped.\r\n";
  }

  league.LeagueFolder = setup.RecentLeagues(1);
  if (league.LeagueFolder.size() < kShortestEntry) {
    league.LeagueFolder = DataRoot(setup) + "Seasons\\";
    setup.RecentLeagues(1) = league.LeagueFolder;
  }
  NormalizeLeagueFolder(league);
  MakeFolder(files, league.LeagueFolder);
}

void SaveRecentLeagues(const HostPaths& files, SetupState& setup, LeagueData& league) {
  std::string text;
  for (int i = 1; i <= kRecentLeagueCount; ++i) {
    std::string entry = setup.RecentLeagues(i);
    bool skip = entry.size() <= kShortestEntry;
    for (int j = 1; j < i && !skip; ++j) skip = EqualsNoCase(setup.RecentLeagues(j), entry);
    if (skip) continue;
    if (entry.back() != '\\') entry.push_back('\\');
    if (entry.ends_with("\\\\")) entry.pop_back();
    setup.RecentLeagues(i) = entry;
    text += WriteLine({WriteItem::Str(entry)});
  }
  WriteTextFile(files.ToHost(RecentFile(setup)), text);

  // An unusable first entry (a cleared list) is not written; the open league then
  // stays as it is rather than becoming a folder that later saves would write to.
  if (setup.RecentLeagues(1).size() > kShortestEntry) league.LeagueFolder = setup.RecentLeagues(1);
  MakeFolder(files, league.LeagueFolder);
  SetPlayerPhotoFolder(files, setup, league);
}

OpenLeagueResult OpenLeague(const HostPaths& files, SetupState& setup, LeagueData& league,
                            std::string_view chosen, const SetupServices& services) {
  // A copy: the caller may pass an entry of the list this routine shifts.
  const std::string chosenRecent(chosen);
  setup.SkipMenuRefresh = 0;
  setup.ForceNewsRebuild = 0;
  if (!IsUsableFolder(chosenRecent) || !CheckFolderExists(files, chosenRecent)) {
    return {false, std::string(chosenRecent) + " is not available!"};
  }

  for (int i = kRecentLeagueCount; i >= 2; --i) setup.RecentLeagues(i) = setup.RecentLeagues(i - 1);
  setup.RecentLeagues(1) = std::string(chosenRecent);
  league.LeagueFolder = std::string(chosenRecent);

  SaveRecentLeagues(files, setup, league);
  SaveSetup(files, setup, league);  // the set-up now records the new league folder
  LoadSetup(files, setup, league, services);
  OpenLeagueResult result = LoadRules(files, setup, league);
  if (result.ok) {
    // Reading a league folder that vanished since the check would create files in it.
    LoadAllTeams(files, league);
    const std::string scheduleNotice = LoadSchedule(files, league);
    // Games but no team: the team file is missing or damaged. The league is
    // reported, and nothing of it is rewritten on the way.
    if (league.TeamsInUse == 0 && league.GameCount > 0) {
      result.ok = false;
      result.message = league.LeagueFolder + " has no readable teams (RKTEAMS)!";
    }
    if (result.ok && !scheduleNotice.empty()) {
      result.ok = false;
      result.message = scheduleNotice;
    }
    // The book of the league being opened: a folder left from the last league
    // (or the all-time book) would show another league's records.
    league.RecordsFolder.clear();
    LoadRecordBook(files, league);
  }

  setup.SkipMenuRefresh = 0;
  SaveRecentLeagues(files, setup, league);
  SetPlayerPhotoFolder(files, setup, league);
  return result;
}

}  // namespace kvx
