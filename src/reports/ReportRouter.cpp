/*
 * Takes the report already on disk and delivers it by the mode the preferences give for its kind.
 * The viewer reads the file itself, the document mode hands the file to the desktop, and the HTML
 * mode loads the lines into the shared windows state, writes a page and opens that. The report
 * file and CurrentReport must therefore be set before the call. Whatever the mode, the mouse
 * pointer and the report flags are reset at the end.
 */
#include "reports/ReportRouter.h"

#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"
#include "reports/ReportFile.h"
#include "reports/StatReport.h"

namespace kvx {

int ReportOutputMode(const SetupRecord& setup, std::string_view kind) {
  // Only the first three characters count, so this covers any kind starting with "BOX", more than
  // IsBoxKind accepts.
  return kind.substr(0, 3) == "BOX" ? setup.BoxReportOutput : setup.ReportOutput;
}

namespace {

void OpenWithDesktop(ui::UiContext& ui, App& app, const std::string& windowsPath, RouteResult& result) {
  // The path is recorded before the launch, so the caller gets it even when opening fails.
  result.Opened = windowsPath;
  result.Status = shell::ShellOpen(*app.Launcher, app.Files, windowsPath);
  // The desktop may have no program for the file; say so rather than show nothing.
  if (result.Status == shell::OpenStatus::NoHandler)
    ui.MsgBox("No program was found to open " + windowsPath + "!", ui::vbExclamation, "Report Not Shown!");
}

}  // namespace

RouteResult StatReportXXX(ui::UiContext& ui, App& app) {
  WindowsState& w = *app.Windows;
  const LeagueData& league = *app.League;
  RouteResult result;
  app.State->PlayUntil = "NONE";
  if (w.SetMainPointer) w.SetMainPointer(ui::vbHourglass);
  result.Mode = ReportOutputMode(app.Setup->Setup, w.CurrentReport);
  if (result.Mode == 0) {
    RKSTATREPORT& viewer = ui.Get<RKSTATREPORT>(app);
    viewer.Show(true);
    viewer.WheelList.SetListIndex(0);
  } else if (result.Mode == 1) {
    OpenWithDesktop(ui, app, HostPaths::Join(league.LeagueFolder, kReportFileName), result);
  } else if (result.Mode == 2) {
    const std::vector<std::string> lines = ReadReportFile(app.Files, league);
    // The table only grows, so rows of a longer, earlier report can remain behind the new ones;
    // HtmlLineCount marks where this report ends. Line i goes to index i + 1 because the page
    // builder counts from 1.
    if (w.ReportLines.size() < lines.size() + 1) w.ReportLines.resize(lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) w.ReportLines[i + 1] = lines[i];
    w.HtmlLineCount = static_cast<int>(lines.size());
    w.HtmlReportFile = kHtmlReportFileName;
    if (w.TeamReportOneTeam && w.TeamReportOneTeam()) {
      const int team = app.State->TeamNo;
      // A team number out of range keeps the general page name.
      if (team >= 1 && team <= kMaxTeams) w.HtmlReportFile = TeamPageName(league.Teams(team).City.Text());
    }
    const std::string page = HostPaths::Join(league.LeagueFolder, w.HtmlReportFile);
    WriteTextFile(app.Files.ToHost(page), HtmlStatReportPage(w.ReportLines, w.HtmlLineCount));
    OpenWithDesktop(ui, app, page, result);
  }
  if (w.SetMainPointer) w.SetMainPointer(ui::vbDefault);
  if (w.PaintNews) w.PaintNews();
  w.ReportFlagA = 0;
  w.ReportFlagB = 0;
  return result;
}

}  // namespace kvx
