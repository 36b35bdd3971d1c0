// Korvex Hockey: start-up and shutdown. Until the main window arrives, the program
// runs the start-up load (program folder, set-up, data folders, league rules,
// teams, era table) and reports the league it opened.
#include <cstdio>

#include "app/App.h"
#include "descriptions/PhraseTable.h"
#include "league/DataFolders.h"
#include "league/EraTable.h"
#include "league/Setup.h"
#include "league/TeamStore.h"

#ifndef KVX_INSTALLED_DATA
#define KVX_INSTALLED_DATA "data"
#endif

int main() {
  kvx::App app;
  kvx::SeedGameFolder(app.Files, *app.Setup, KVX_INSTALLED_DATA);
  kvx::WriteStatusMarker(app.Files, *app.Setup, "Open");
  const auto rules = kvx::LoadSetup(app.Files, *app.Setup, *app.League);
  kvx::LoadAllTeams(app.Files, *app.League);
  kvx::LoadEraTable(app.Files, app.Setup->GameFolder, *app.League);
  kvx::LoadPlayByPlayPhrases(*app.Phrases, app.Setup->Setup, app.Files, app.Setup->GameFolder);

  std::printf("Korvex Hockey\n");
  std::printf("Program folder: %s\n", app.Files.ToHost(app.Setup->GameFolder).string().c_str());
  if (!rules.ok) std::printf("%s\n", rules.message.c_str());
  if (!app.Setup->RecentLeaguesNotice.empty()) std::printf("%s", app.Setup->RecentLeaguesNotice.c_str());
  std::printf("League: %s (%d teams)\n", app.League->LeagueFolder.c_str(), app.League->TeamsInUse);

  kvx::WriteStatusMarker(app.Files, *app.Setup, "Closed");
  return 0;
}
