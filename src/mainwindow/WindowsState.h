#pragma once
// The open windows' shared state: the main window's flags, the report variables
// every report writer and the viewer share, and the autoplay switches. One per
// session, owned by the application object and passed by reference; the window
// classes keep only their own controls.

#include <functional>
#include <string>
#include <vector>

namespace kvx {

namespace ui {
class ListBox;
}

struct WindowsState {
  // ---- main window ----
  int OpeningActionDone = 0;  // 1 once the one-time opening action ran
  std::string ResumedGame = "N";
  std::string InternetClient = "N";
  std::string InternetHost = "N";
  int ImportCount = 0;
  int SelectedRow = 0;
  int PlayerViewChanged = 0;
  std::string ChosenMonthName;
  std::string EditScope = "TEAM";
  int RecapsFromMenu = 0;  // 1 while a recap just written is being opened
  // Set when the program is to end (the exits of the main window).
  bool ExitRequested = false;

  // ---- reports ----
  std::string CurrentReport;             // the kind of the report in "KVX.txt"
  std::vector<std::string> ReportLines;  // element 0 stays empty
  int ReportLineLoop = 0;
  int HtmlLineCount = 0;
  std::string HtmlReportFile;
  int ReportFlagA = 0;  // 1 while the viewer shows a box score graphically
  int ReportFlagB = 0;  // 1 while a display only scrolls the page laid out
  int ReportShown = 0;  // 1 while the viewer is open
  std::string DiskChoice;
  int ScoresReportMode = 0;
  // The save-file dialog: the extension it offers, and the name and folder chosen
  // ("" when cancelled).
  std::string ExportExtension;
  std::string SaveFileName;
  std::string SaveFolder;

  // ---- autoplay ----
  int AutoplayStop = 0;
  int AutoplayPause = 0;
  int AutoplayActive = 0;
  int AutoplayExited = 0;
  int AutoplayFresh = 0;
  int NowPlayingShown = 0;
  int NowPlayingDrawn = 0;
  std::string AutoplayDaily = "N";
  int TeamsChosen = 0;
  int AutoplayGame = 0;
  int ResultsShown = 0;

  // ---- hooks the main window fills at load, so that windows of other areas
  // can reach it without linking it ----
  std::function<void()> PaintNews;
  std::function<void()> SetNews;
  std::function<void(int pointer)> SetMainPointer;
  // The box list of the window a box score was opened from (null: none), and
  // what loads the box of the entry the viewer's arrows stepped to.
  std::function<ui::ListBox*()> BoxListSource;
  std::function<void(int entry)> StepToBox;
  // True while the team reports window is shown with "One Team" chosen (the HTML
  // page of a report then takes the team's name).
  std::function<bool()> TeamReportOneTeam;
  // Shows (true) or hides the game screen's Start/Continue button.
  std::function<void(bool show)> ShowGamePauseCommand;
};

}  // namespace kvx
