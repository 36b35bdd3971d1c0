#include "league/Schedule.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <tuple>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultScheduleFile = "Sked.skd";

// Count rules of the two files: a last record counts once a quarter of it (the
// schedule) or half of it ("SCORES") is present.
constexpr double kScheduleCountRounding = 0.75;
constexpr double kScoresCountRounding = 0.5;

bool IsTeamNumber(int team) { return team >= 1 && team <= kMaxTeams; }

std::int64_t FileSize(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

using GameKey = std::tuple<int, int, int, int>;
GameKey KeyOf(const GameRecord& g) { return {g.Month, g.Day, g.Team(1), g.Team(2)}; }

// Schedules made before the file name was a league rule were called "SKED"; a
// league still holding its games there moves them into the new file once.
void MigrateOldSchedule(const HostPaths& files, const LeagueData& league, const std::string& name,
                        const fs::path& schedulePath) {
  if (!EqualsNoCase(name, "SKED.SKD")) return;
  const fs::path oldPath = LeagueFile(files, league, "SKED");
  if (FileSize(schedulePath) >= 50 || FileSize(oldPath) <= 50) return;
  const auto bytes = ReadAllBytes(oldPath);
  ReplaceFileContents(schedulePath, bytes);
  fs::resize_file(oldPath, 0);
}

}  // namespace

bool IsUsableScheduleFileName(std::string_view name) {
  if (name.empty() || !HostPaths::IsBareFileName(name)) return false;
  // The league's other files; the old schedule "SKED" is still a schedule.
  static constexpr std::string_view kOtherFiles[] = {
      "RKPLAYER", "RKTEAMS",  "RKRULES",  "RKgameplan", "RKTeamSounds", "RKPLAYOFF",
      "SCORES",   "RkTicker", "DraftLog", "DraftRegister", "RKADDRESSBOOK", "RKencyclopedia"};
  for (const std::string_view other : kOtherFiles) {
    if (EqualsNoCase(name, other)) return false;
  }
  std::string upper;
  for (const char c : name) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  // Box scores ("BOX12.BOX") and our own working files.
  if (upper.starts_with("BOX") && upper.ends_with(".BOX")) return false;
  if (upper.starts_with("KVX-SAVE.JOURNAL") || upper.ends_with(".KVX-NEW")) return false;
  return true;
}

std::string ScheduleFileName(const LeagueData& league) {
  std::string name = Trim(league.Rules.ScheduleFile.Text());
  if (!IsUsableScheduleFileName(name)) name = kDefaultScheduleFile;
  return name;
}

std::string LoadSchedule(const HostPaths& files, LeagueData& league) {
  // The lowest-numbered team in use decides the season year of every game.
  int year = league.Schedule.size() > 1 ? league.Schedule[1].Year : 0;
  for (int t = kMaxTeams; t >= 1; --t) {
    if (league.Teams(t).InUse == 1) year = league.Teams(t).SeasonYear;
  }
  league.ScheduleYear = year;

  const std::string name = ScheduleFileName(league);
  const fs::path path = LeagueFile(files, league, name);
  std::string notice;
  MigrateOldSchedule(files, league, name, path);

  {
    const RecordFile file(path, kGameRecordLength);
    league.GameCount = file.Count(kScheduleCountRounding);
    if (league.GameCount > kMaxScheduleGames) {
      notice = name + " holds more than " + std::to_string(kMaxScheduleGames) +
               " games: only the first ones were read.";
      league.GameCount = kMaxScheduleGames;
    }
    league.Schedule.assign(static_cast<std::size_t>(league.GameCount) + 1, GameRecord{});
    for (int n = 1; n <= league.GameCount; ++n) {
      GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
      file.Get(n, g);
      g.Year = static_cast<std::int16_t>(league.ScheduleYear);
      if (!IsTeamNumber(g.Team(1)) || !IsTeamNumber(g.Team(2))) {
        g.Status = "D";
        g.Team(1) = 0;
        g.Team(2) = 0;
      }
      // A game of a team not in use is dropped in memory only: the file keeps it,
      // so a team file that could not be read costs no games.
      else if (league.Teams(g.Team(1)).InUse != 1 || league.Teams(g.Team(2)).InUse != 1) {
        g.Status = "D";
      }
    }
  }

  // The 1992 season file has Washington's opening game a day early.
  if (league.Teams(1).SeasonYear == 1992) {
    for (int n = 1; n <= league.GameCount; ++n) {
      GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
      if (IsTeamNumber(g.Team(1)) && Trim(league.Teams(g.Team(1)).City.Text()) == "Washington" && g.Month == 10 &&
          g.Day == 6) {
        g.Day = 7;
      }
    }
  }

  // Of identical games (same date and teams) only the last one stays.
  std::set<GameKey> later;
  for (int n = league.GameCount; n >= 1; --n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    const GameKey key = KeyOf(g);
    if (!(g.Status == "D") && later.count(key) != 0) g.Status = "D";
    later.insert(key);
  }
  return notice;
}

void SaveSchedule(const HostPaths& files, LeagueData& league) {
  const bool cleanup1990 = league.Teams(1).SeasonYear == 1990;
  std::set<GameKey> earlier;  // the 1990 season file repeats games: the first one stays
  std::vector<std::uint8_t> bytes;
  int written = 0;
  const int count = std::min<int>(league.GameCount, static_cast<int>(league.Schedule.size()) - 1);
  for (int n = 1; n <= count; ++n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    if (cleanup1990 && earlier.count(KeyOf(g)) != 0) g.Status = "D";
    for (int side = 1; side <= 2; ++side) {
      if (g.Team(side) > kMaxTeams) g.Team(side) = 0;
    }
    if (cleanup1990) earlier.insert(KeyOf(g));
    // A negative team number is as missing as 0 (and would point outside the teams).
    if (!IsTeamNumber(g.Team(1)) || !IsTeamNumber(g.Team(2))) continue;
    if (league.Teams(g.Team(1)).InUse != 1 || league.Teams(g.Team(2)).InUse != 1) continue;
    g.Year = static_cast<std::int16_t>(league.ScheduleYear);
    if (g.Status == "D") continue;
    PlaceRecord(bytes, kGameRecordLength, ++written, g);
  }
  ReplaceFileContents(LeagueFile(files, league, ScheduleFileName(league)), bytes);
}

std::string LoadScores(const HostPaths& files, LeagueData& league) {
  const RecordFile file(LeagueFile(files, league, "SCORES"), kGameRecordLength);
  league.ResultCount = file.Count(kScoresCountRounding);
  std::string notice;
  if (league.ResultCount > kMaxResults) {
    notice = "SCORES holds more than " + std::to_string(kMaxResults) + " results: only the first ones were read.";
    league.ResultCount = kMaxResults;
  }
  league.Results.assign(static_cast<std::size_t>(league.ResultCount) + 1, GameRecord{});
  for (int n = 1; n <= league.ResultCount; ++n) file.Get(n, league.Results[static_cast<std::size_t>(n)]);
  return notice;
}

void SaveScores(const HostPaths& files, const LeagueData& league) {
  const fs::path path = LeagueFile(files, league, "SCORES");
  std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  const int count = std::min<int>(league.ResultCount, static_cast<int>(league.Results.size()) - 1);
  for (int n = 1; n <= count; ++n) PlaceRecord(bytes, kGameRecordLength, n, league.Results[static_cast<std::size_t>(n)]);
  ReplaceFileContents(path, bytes);
}

}  // namespace kvx
