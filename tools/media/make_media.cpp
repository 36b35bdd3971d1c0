// Writes the media the program ships (see media/Media.h) from a league folder's
// teams, for the build:
//   kvx_make_media --out DIR [--league FOLDER] [--package NAME.zip]
// With a league folder every team in use gets its rinks and logo, and the
// folder's files become the season package.

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <string>

#include "league/LeagueRules.h"
#include "league/LeagueState.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "media/Media.h"
#include "platform/files/HostPaths.h"

int main(int argc, char** argv) {
  using namespace kvx;
  std::string out, league, package = "RKSampleSeason.zip";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) out = argv[++i];
    else if (arg == "--league" && hasValue) league = argv[++i];
    else if (arg == "--package" && hasValue) package = argv[++i];
    else {
      std::fprintf(stderr, "usage: kvx_make_media --out DIR [--league FOLDER] [--package NAME.zip]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "kvx_make_media: --out is required\n");
    return 2;
  }
  // Pictures need the toolkit's fonts, never a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "kvx_make_media";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication app(qtArgc, qtArgv);

  std::vector<media::TeamLook> teams;
  if (!league.empty()) {
    HostPaths files(league);
    files.MapDrive('S', league);
    auto data = std::make_unique<LeagueData>();
    data->LeagueFolder = "S:\\";
    auto setup = std::make_unique<SetupState>();
    setup->DataDrive = "S:";
    const LeagueLoadResult opened = LoadRules(files, *setup, *data);
    if (!opened.ok) {
      std::fprintf(stderr, "kvx_make_media: %s\n", opened.message.c_str());
      return 1;
    }
    LoadAllTeams(files, *data);
    for (int n = 1; n <= kMaxTeams; ++n) {
      const TeamRecord& t = data->Teams(n);
      if (t.InUse != 1) continue;
      media::TeamLook look;
      look.City = t.City.Text();
      look.Abbrev = t.Abbrev.Text();
      look.BackColor = static_cast<std::uint32_t>(t.HomeBackColor);
      look.ForeColor = static_cast<std::uint32_t>(t.HomeForeColor);
      look.LogoFile = t.LogoFile.Text();
      look.RinkFile = t.IceGraphic.Text();
      look.RinkFileHorizontal = t.IceGraphicHorizontal.Text();
      teams.push_back(look);
    }
  }
  const std::string failed = media::WriteMediaSet(out, teams, league, package);
  if (!failed.empty()) {
    std::fprintf(stderr, "kvx_make_media: %s\n", failed.c_str());
    return 1;
  }
  std::printf("kvx_make_media: %zu teams, media in %s\n", teams.size(), out.c_str());
  return 0;
}
