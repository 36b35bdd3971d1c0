/*
 * Brings the user's set-up from disk into a usable state and writes it back. LoadSetup finds the
 * folders, reads the sound list and the set-up record, then alternates between giving default
 * groups and mending values out of range, loads the league rules, builds the name tables and ends
 * in SaveSetup, so repairs reach the disk at once. The folders and the edition year must be
 * settled before a path is built, because both file paths are derived from them. The state is
 * shared through SetupState and LeagueData, which the steps change in place.
 */
#include "league/Setup.h"

#include <array>
#include <string_view>
#include <vector>

#include "league/DataFolders.h"
#include "league/DisplaySettings.h"
#include "league/LeagueState.h"
#include "league/NameTables.h"
#include "league/RecentLeagues.h"
#include "league/SetupState.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr std::string_view kSoundListFile = "RkSounds";

void Apply(SetupRecord& s, SetupGroupRun run) { ApplyMarkerGroups(s, SetupMarkerGroups(run)); }

// The sounds folder is known once the data folders were made; a load or save that
// comes first makes them.
void EnsureDataFolders(const HostPaths& files, SetupState& setup) {
  if (!setup.SoundFolder.empty()) return;
  LoadDataDrive(files, setup);
  CreateDataFolders(files, setup);
}

std::filesystem::path SoundListPath(const HostPaths& files, const SetupState& setup) {
  return files.ToHost(HostPaths::Join(setup.SoundFolder, kSoundListFile));
}

std::filesystem::path SetupPath(const HostPaths& files, const SetupState& setup) {
  return files.ToHost(HostPaths::Join(setup.GameFolder, SetupFileName(setup)));
}

// The stock views of the player database view: names and column codes.
void RewriteStockViews(SetupRecord& s) {
  // View 7 is mended here too, but the stock views below replace it. A name of two characters such
  // as "AB" becomes "Custom", while "ABC" stays; codes from 0 to 300 stay.
  for (int view = 7; view <= 50; ++view) {
    if (RTrim(s.ViewName(view).Text()).size() < 3) s.ViewName(view) = "Custom";
    for (int column = 2; column <= 45; ++column) {
      const std::int16_t code = s.ViewColumn(view, column);
      if (code > 300 || code < 0) s.ViewColumn(view, column) = 0;
    }
  }
  struct StockView {
    std::string_view name;
    std::vector<std::int16_t> codes;  // columns 1, 2, ...
  };
  const std::array<StockView, 7> kViews{{
      {"Basic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"Per Game", {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}},
      {"Per 48 Minutes", {70, 71, 72, 73, 74, 75, 76, 77, 78}},
      {"At Home", {79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94}},
      {"On Road", {116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131}},
      {"High Games", {132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145}},
      {"Shooting", {9, 10, 11, 12, 15, 23, 24}},
  }};
  // The array counts from 0 and the views from 1. Column 0 is cleared and stays 0, since the codes
  // start in column 1: "Per Game" fills columns 1 to 11 with 50 to 60 and leaves 12 to 45 at 0.
  for (int view = 1; view <= 7; ++view) {
    const StockView& stock = kViews[static_cast<std::size_t>(view - 1)];
    s.ViewName(view) = stock.name;
    for (int column = 0; column <= 45; ++column) s.ViewColumn(view, column) = 0;
    for (std::size_t i = 0; i < stock.codes.size(); ++i) s.ViewColumn(view, static_cast<int>(i) + 1) = stock.codes[i];
  }
}

// Columns from..to of a report take the codes first, first + 1, ...
void Run(SetupRecord& s, int report, int from, int to, int first) {
  // Both ends are included: columns 3 to 15 starting at code 37 end with code 49.
  for (int column = from; column <= to; ++column) s.ReportColumn(report, column) = static_cast<std::int16_t>(first + column - from);
}
// Fills from column 1 and leaves the columns after the list as they were, so a caller that wants
// them empty has to clear them.
void Codes(SetupRecord& s, int report, std::initializer_list<int> codes) {
  int column = 1;
  for (int code : codes) s.ReportColumn(report, column++) = static_cast<std::int16_t>(code);
}
void Zero(SetupRecord& s, int report, int from, int to) {
  for (int column = from; column <= to; ++column) s.ReportColumn(report, column) = 0;
}

// The eighteen stock reports of the player database view, rewritten on every load;
// the user's own reports (19 .. 100) keep their layouts.
void RewriteStockReports(SetupRecord& s) {
  constexpr std::array<std::string_view, 18> kNames{
      "Basic",       "Expanded",          "Ratings",       "Special Teams",    "Penalties",
      "Goalie",      "Per Game",          "Per 60 Min",    "Home Games",       "Road Games",
      "Scoring",     "High Games",        "High Games - Goalie", "Goalie Rates", "Salary",
      "R vs R - Skaters", "R vs R - Goalies", "Advanced Metrics"};
  for (int report = 1; report <= 18; ++report) s.ReportName(report) = kNames[static_cast<std::size_t>(report - 1)];
  // Clearing must come before the layouts are filled in. Reports 8 and up are not covered here.
  for (int report = 1; report <= 7; ++report) Zero(s, report, 1, 21);

  Run(s, 1, 1, 13, 1);
  Run(s, 2, 1, 22, 1);
  s.ReportColumn(2, 23) = 24;
  s.ReportColumn(2, 24) = 0;
  Run(s, 3, 1, 14, 101);
  Codes(s, 4, {7, 25, 11, 26, 27, 12, 28});
  Codes(s, 5, {1, 7, 6, 29, 30, 31, 32, 33, 34, 35, 36});
  // The list fills columns 1 and 2, and the run below continues at column 3 with codes 37 to 49.
  Codes(s, 6, {1, 7});
  Run(s, 6, 3, 15, 37);
  Run(s, 7, 1, 11, 50);
  Run(s, 8, 1, 9, 70);
  Zero(s, 8, 10, 25);
  Run(s, 9, 1, 16, 79);
  Run(s, 10, 1, 16, 116);
  Codes(s, 11, {1, 2, 3, 4});
  Zero(s, 11, 5, 25);
  Run(s, 12, 1, 14, 132);
  Codes(s, 13, {147, 148, 0});
  Zero(s, 14, 1, 25);
  s.ReportColumn(14, 14) = 114;
  s.ReportColumn(14, 15) = 115;
  Codes(s, 15, {265, 300});
  Zero(s, 15, 3, 25);
  Run(s, 16, 1, 12, 310);
  Zero(s, 16, 13, 25);
  Run(s, 17, 1, 8, 330);
  Run(s, 18, 1, 9, 350);

  // Codes that name no statistic column. Negative codes are cleared as well: they
  // would index below the statistic label tables.
  for (int report = 0; report <= 100; ++report) {
    // This pass comes after the stock layouts and covers the user's reports as well. The stock
    // codes lie outside the cleared ranges: 147 and 148 end just below 149, and 265 starts just
    // above 264.
    for (int column = 1; column <= 25; ++column) {
      const std::int16_t code = s.ReportColumn(report, column);
      if ((code >= 149 && code <= 264) || code > 400 || code < 0) s.ReportColumn(report, column) = 0;
    }
  }
}

// The field is unsigned, so only the upper end needs a check; a value equal to the highest stays.
void MendAbove(std::uint8_t& field, int highest, std::uint8_t replacement) {
  if (field > highest) field = replacement;
}

}  // namespace

// Edition year 2026 gives "HockeySetup2026.dat". The result changes with the year, so the year has
// to be set before the set-up is read or written.
std::string SetupFileName(const SetupState& setup) {
  return "HockeySetup" + Trim(Str(setup.EditionYear)) + ".dat";
}

LeagueLoadResult LoadSetup(const HostPaths& files, SetupState& setup, LeagueData& league,
                           const SetupServices& services) {
  EnsureDataFolders(files, setup);
  RecordFile(SoundListPath(files, setup), kSoundListFileRecordLength).Get(1, setup.SoundTable);
  // Must precede the first use of SetupPath, whose file name contains the year.
  setup.EditionYear = 2026;
  LoadDataDrive(files, setup);
  LoadRecentLeagues(files, setup, league);

  SetupRecord& s = setup.Setup;
  RecordFile(SetupPath(files, setup), kSetupFileRecordLength).Get(1, s);

  Apply(s, SetupGroupRun::Start);
  if (s.FolderMarker != 1) {
    // The program folder stands for the current directory of a first run.
    s.LeagueFolder = setup.GameFolder;
    s.Byte12888 = 1;
    s.ReportNumber = 1;
    s.FolderMarker = 1;
  }
  MendAbove(s.RecapFileType, 1, 0);
  Apply(s, SetupGroupRun::Preferences);
  // Catches a name that was blanked later, after the group that supplies "MyName" had already been
  // given.
  if (Trim(s.ScreenName.Text()).empty()) s.ScreenName = "MyName";

  if (setup.SoundTable.Marker != 44 && services.SetDefaultSoundTable) {
    // The two markers are tested separately, so the music names can be filled without touching the
    // sound names, and the other way round.
    setup.SoundTable.Marker = 44;
    services.SetDefaultSoundTable(setup.SoundTable);
  }
  if (setup.SoundTable.MusicMarker != 191 && services.SetDefaultMusicTable) {
    setup.SoundTable.MusicMarker = 191;
    services.SetDefaultMusicTable(setup.SoundTable);
  }

  Apply(s, SetupGroupRun::SoundAndNarrator);
  if (s.PBPSpeed < 0) s.PBPSpeed = 0;
  // Too high a speed falls back to 5, not to the limit: 50 stays, 51 becomes 5.
  if (s.PBPSpeed > 50) s.PBPSpeed = 5;
  if (s.PBPdelay < 0 || s.PBPdelay > 30) s.PBPdelay = 0;
  if (s.Byte13070 == 0) s.Byte13070 = 1;
  MendAbove(s.Computer, 1, 0);
  MendAbove(s.Byte13075, 1, 0);
  Apply(s, SetupGroupRun::Repairs);

  if (s.Marker13417 != 55) {
    s.EncyclopediaFile(1) = "RKencyclopedia";
    // Gives "RKencyclopedia 2" to "RKencyclopedia 10"; the first file carries no number.
    for (int n = 2; n <= 10; ++n) s.EncyclopediaFile(n) = "RKencyclopedia " + std::to_string(n);
    s.EncyclopediaNumber = 1;
    s.Marker13417 = 55;
    // The league takes the set-up's encyclopedia; rules that could not be read are
    // not written back over the league's own.
    if (LoadRules(files, setup, league).ok) {
      league.Rules.Encyclopedia = s.EncyclopediaNumber;
      SaveRules(files, league);
    }
  }
  Apply(s, SetupGroupRun::ReportFont);

  BuildUnitAndPositionTables(setup);
  BuildInjuryNames(setup);
  // Runs on every load, also after the block above has loaded and saved the rules. This second
  // result is the one the caller gets.
  LeagueLoadResult result = LoadRules(files, setup, league);
  BuildStatLabels(setup);

  for (auto& share : s.HumanPlayCallPercent) MendAbove(share, 10, 10);
  RewriteStockViews(s);
  MendAbove(s.Byte12890, 36, 0);
  for (auto& b : s.Byte12942) MendAbove(b, 10, 1);
  RewriteStockReports(s);
  MendAbove(s.FixedPlayerDisplayLocations, 1, 0);
  MendAbove(s.AutoplayTab, 2, 0);

  Apply(s, SetupGroupRun::Display);
  // A request that is served once: the byte is cleared together with the voice, so a voice chosen
  // later survives the next load.
  if (s.Byte13439 != 0) {
    s.Byte13439 = 0;
    s.Voice = 0;
  }
  Apply(s, SetupGroupRun::PlayByPlay);
  // Mended after the play-by-play defaults were given, so the check sees their values as well as
  // stored ones.
  if (s.LeaderCategorySet != 1 && s.LeaderCategorySet != 2) s.LeaderCategorySet = 1;
  if (s.PBPOption == 0 || s.PBPOption > 2) s.PBPOption = 2;

  if (s.RosterStatSet != 1 && s.RosterStatSet != 2) s.RosterStatSet = 1;
  MendAbove(s.GoalSoundEffectsOnly, 1, 0);
  MendAbove(s.MuteWhistleSoundEffect, 1, 0);
  MendAbove(s.BoxReportOutput, 2, 0);
  Apply(s, SetupGroupRun::Sound);

  BuildUnitNamesAndCrowdSounds(setup);
  // The flag lives in the state and not in the file, so display settings are read once per
  // SetupState however often the set-up is loaded.
  if (setup.DisplaySettingsLoaded != 1) {
    LoadDisplaySettings(files, setup.GameFolder, league);
    setup.DisplaySettingsLoaded = 1;
  }
  // Saves even when the rules failed to load; the failure only travels back in the result.
  SaveSetup(files, setup, league);
  return result;
}

// The set-up is not const because saving may first create the folders and copies the active league
// folder into the record.
void SaveSetup(const HostPaths& files, SetupState& setup, const LeagueData& league) {
  EnsureDataFolders(files, setup);
  ReplaceFileContents(SoundListPath(files, setup), SoundListRecord::Layout().Encode(setup.SoundTable));
  setup.Setup.LeagueFolder = league.LeagueFolder;  // cut or blank-padded to 70 characters
  ReplaceFileContents(SetupPath(files, setup), SetupRecord::Layout().Encode(setup.Setup));
}

}  // namespace kvx
