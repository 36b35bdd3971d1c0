#pragma once
// The user's side of a session: the program folder, the preferences record and the
// sound list, the data drive and its folders, the recent-league list and the name
// tables the set-up loader builds. One per session, passed by reference.

#include <string>

#include "league/NameTables.h"
#include "league/SetupRecord.h"
#include "platform/records/FixedTypes.h"

namespace kvx {

constexpr int kRecentLeagueCount = 30;

struct SetupState : NameTables {
  // The program folder in stored (Windows) form, ending in "\". It maps through
  // HostPaths into the user's own data folder, so the program writes nothing into
  // its install folder; it plays the part of the current directory everywhere.
  std::string GameFolder = "C:\\KorvexHockey\\";
  int EditionYear = 2026;

  SetupRecord Setup;
  SoundListRecord SoundTable;
  // 1 once the display formations were read in this run.
  int DisplaySettingsLoaded = 0;

  // The data drive as a letter and a colon ("C:"), and the media folders of its
  // data root, each ending in "\".
  std::string DataDrive;
  std::string PhotoFolder;
  std::string LogoFolder;
  std::string SoundFolder;
  std::string UniformFolder;
  std::string RinkFolder;
  std::string ArenaFolder;

  // Recently used league folders; entry 1 is the active league.
  VbArray<std::string, 1, kRecentLeagueCount> RecentLeagues;
  // What the last load of the list skipped (entries that cannot be a folder), for the user.
  std::string RecentLeaguesNotice;

  // Main-window refresh flags that folder and league changes reset.
  int SkipMenuRefresh = 0;
  int ForceNewsRebuild = 0;
  std::string NewsDirty;  // "Y": the news panel must be rebuilt
  std::string EditMode;   // "ADD" while a new team is being created
};

}  // namespace kvx
