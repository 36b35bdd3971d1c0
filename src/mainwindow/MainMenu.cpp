/*
 * Runs the main window and carries the engine's display requests to the game screen.
 * WindowsGameDisplay passes most requests on only while that screen shows, so an instant game
 * plays without it. RKMAINMENU builds its look and menus in the constructor, reads preferences,
 * league, teams and players in Form_Load, and repaints the dashboard and does the first-run
 * installs in Form_Activate. Its commands set flags in the shared game and window state and then
 * open another window; GameInProgress is the flag that holds back the menus, the button bar and
 * the schedule reload. Leaving sets ExitRequested before Quit is called.
 */
#include "mainwindow/MainMenu.h"

#include <algorithm>
#include <filesystem>

#include "descriptions/PhraseTable.h"
#include "league/DataFolders.h"
#include "league/EraTable.h"
#include "league/LeagueRules.h"
#include "league/Schedule.h"
#include "league/Setup.h"
#include "league/TeamStore.h"
#include "phraseeditor/PhraseEditor.h"
#include "resultswindows/AddressBookWindow.h"
#include "resultswindows/GameRecaps.h"
#include "resultswindows/FilmViewer.h"
#include "resultswindows/PhotosGeneric.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "engine/GamePreparation.h"
#include "mainwindow/Preferences.h"
#include "resultswindows/ResultsWindows.h"
#include "coachingwindows/CoachingWindows.h"
#include "mainwindow/TeamChooser.h"
#include "reports/ReportRouter.h"
#include "season/Autoplay.h"
#include "mainwindow/SeasonInstaller.h"
#include "platform/zip/Zip.h"

namespace kvx {

namespace {
constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
constexpr ui::Color kPanelBack = ui::Rgb(236, 240, 246);
}  // namespace

WindowsGameDisplay::WindowsGameDisplay(ui::UiContext& ui, App& app)
    : ui_(ui),
      app_(app),
      context_{*app.State, *app.League, app.Random, app.Files, app.Setup->Setup, *this, *app.Services},
      screen_(ui) {
  // The screen is bound to the context first, then the two sets of windows attach themselves to
  // it. ScreenMade is wrapped last, so the wrapper picks up whatever hook they have left there.
  screen_.Bind(context_);
  screen_.ShowReportWindow = [this] { ShowReport(); };
  UseResultsWindows(screen_, ui, app);
  UseCoachingWindows(screen_, ui, app);
  // A copy of the earlier hook, run first by the new one; assigning without it would drop the
  // earlier hook. The app is captured by reference and must outlive the screen.
  auto before = screen_.ScreenMade;
  screen_.ScreenMade = [before, &app](RkGamescreen& screen) {
    if (before) before(screen);
    // The folder ends in a slash so that a file name can be appended directly: "logos" becomes
    // "logos/". An empty folder stays empty, since a lone slash would mean the root of the disk.
    std::string folder = app.Files.ToHost(app.Setup->LogoFolder).string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    screen.Hooks.LogoFolder = folder;
  };
}

void WindowsGameDisplay::ShowGameDoneWindow() {
  // Here the window follows the headless step without a visibility test, unlike most requests
  // below.
  HeadlessDisplay::ShowGameDoneWindow();
  screen_.ShowGameDoneWindow();
}

// Requests of the screen reach the game screen only while it shows the game;
// an instant game never makes the window.
void WindowsGameDisplay::SetGameScreenBusy(bool busy) {
  if (GameScreenVisible()) screen_.SetGameScreenBusy(busy);
}
void WindowsGameDisplay::HidePlayCallPanels() {
  if (GameScreenVisible()) screen_.HidePlayCallPanels();
}
void WindowsGameDisplay::DisplayScoreboard() {
  // The headless part runs for instant games too; just the drawing depends on the window being
  // visible. The same split holds for the team grids, the clock and the play-by-play.
  HeadlessDisplay::DisplayScoreboard();
  if (GameScreenVisible()) screen_.DisplayScoreboard();
}
void WindowsGameDisplay::DisplayTeamGrids() {
  HeadlessDisplay::DisplayTeamGrids();
  if (GameScreenVisible()) screen_.DisplayTeamGrids();
}
void WindowsGameDisplay::LoadRinkImage() {
  if (GameScreenVisible()) screen_.LoadRinkImage();
}
void WindowsGameDisplay::RefreshGameScreen() {
  if (GameScreenVisible()) screen_.RefreshGameScreen();
}
void WindowsGameDisplay::ShowGameScreenModal() {
  RkGamescreen& screen = screen_.Screen();
  // The window must be loaded before its visibility is asked. If it is hidden, it is brought up to
  // date before it is shown; if it is already visible, nothing is reset and the call goes straight
  // to the modal show.
  screen.EnsureLoaded();
  if (!screen.Visible()) {
    // A new game on the screen: its once-per-game steps run again.
    if (app_.State->GameOver != "Y" && app_.State->PlaysStarted == 0) screen.NewGame();
    screen.RefreshGameScreen();
  }
  screen_.ShowGameScreenModal();
}
void WindowsGameDisplay::HideGameScreen() {
  // Tests that the window exists, not that it is visible, so a loaded but hidden screen still gets
  // the call. StopPlateTimer does the same, which lets a timer be stopped after the screen has
  // been hidden.
  if (ui_.Peek<RkGamescreen>() != nullptr) screen_.HideGameScreen();
}
void WindowsGameDisplay::StopPlateTimer() {
  if (ui_.Peek<RkGamescreen>() != nullptr) screen_.StopPlateTimer();
}
void WindowsGameDisplay::HideLineChangePendingLabel() {
  if (GameScreenVisible()) screen_.HideLineChangePendingLabel();
}
void WindowsGameDisplay::ShowLineChangePendingLabel(std::string_view caption) {
  if (GameScreenVisible()) screen_.ShowLineChangePendingLabel(caption);
}
void WindowsGameDisplay::SetClockLabels(std::string_view text) {
  HeadlessDisplay::SetClockLabels(text);
  if (GameScreenVisible()) screen_.SetClockLabels(text);
}
void WindowsGameDisplay::SwapOnIceNameLabels(int side, int position1, int position2) {
  if (GameScreenVisible()) screen_.SwapOnIceNameLabels(side, position1, position2);
}
void WindowsGameDisplay::ShowPlayByPlay() {
  HeadlessDisplay::ShowPlayByPlay();
  if (GameScreenVisible()) screen_.ShowPlayByPlay();
}
void WindowsGameDisplay::MessageBox(std::string_view text, std::string_view title) {
  // A message goes to one place: the game screen when it shows, otherwise the headless display.
  // The early return keeps it from being given twice.
  if (GameScreenVisible()) {
    screen_.MessageBox(text, title);
    return;
  }
  HeadlessDisplay::MessageBox(text, title);
}

bool WindowsGameDisplay::AutoplayWindowVisible() const {
  // Peek gives null when there is no autoplay window, which counts as not visible.
  const RKAUTOPLAY* autoplay = ui_.Peek<RKAUTOPLAY>();
  return autoplay != nullptr && autoplay->Visible();
}

void WindowsGameDisplay::ShowReport() {
  // The report number is copied from the game state to the windows' state before StatReportXXX is
  // called, so both agree on the current report by then.
  HeadlessDisplay::ShowReport();
  app_.Windows->CurrentReport = app_.State->CurrentReport;
  kvx::StatReportXXX(ui_, app_);
}

const std::vector<std::string>& RKMAINMENU::NotAvailableYet() {
  static const std::vector<std::string> items = {};
  return items;
}

// Sets up looks, handlers and menus without reading any league data; that waits for Form_Load,
// which the Load handler starts. The numbered labels and buttons above the first ones are also
// created there.
RKMAINMENU::RKMAINMENU(ui::UiContext& ui, App& app) : Form(ui, "RKMAINMENU"), app_(app) {
  SetCaption("Korvex Hockey");
  SetBackColor(kWindowBack);
  // Takes 96% of the screen's width and 90% of its height, but not less than 15360 by 10800. A
  // screen 19200 wide gives 18432; one 15000 wide would give 14400 and is raised to 15360, so the
  // window can be larger than a small screen.
  const double width = std::max(0.96 * ui.ScreenWidth(), 15360.0);
  const double height = std::max(0.90 * ui.ScreenHeight(), 10800.0);
  Move(0, 0, width, height);

  MainCommand(0).SetCaption("Play");
  MainCommand(0).SetFontName("Arial");
  MainCommand(0).SetFontSize(9);
  // The index is captured by value, so each button reports its own position to the two shared
  // handlers.
  MainCommand.Handlers([this](ui::CommandButton& b, int i) {
    b.Click = [this, i] { MainCommand_Click(i); };
    b.MouseMove = [this, i](int, int, double, double) { MainCommand_MouseMove(i); };
  });

  for (ui::PictureBox* p : {&NewsPicture, &LeaderPicture}) {
    p->SetBackColor(kPanelBack);
    p->SetBorderStyle(1);
  }
  // Element 0 of both label arrays stays hidden and is not used for text. Rows are written to
  // labels 1 to 200, which Form_Load creates.
  StandingsLabel(0).SetVisible(false);
  BattingLabel(0).SetVisible(false);
  // PaintNews forms its columns by padding with spaces, and these line up only in a fixed-width
  // font.
  for (auto* a : {&StandingsLabel, &BattingLabel}) {
    (*a)(0).SetBackStyle(0);
    (*a)(0).SetFontName("Courier New");
  }
  Slab(0).SetVisible(false);
  Slab(1).SetVisible(false);
  Llab(0).SetVisible(false);
  Llab(1).SetVisible(false);

  YearLabel.SetBackStyle(0);
  YearLabel.SetForeColor(ui::kWhite);
  YearLabel.SetFontBold(true);
  CurrentLabel.SetBackStyle(0);
  CurrentLabel.SetForeColor(ui::kWhite);
  OpeningSeasonList.SetStyle(0);
  // PLACEHOLDER: choosing a season from this list belongs to the work on changing
  // the active league; until then the list stays out of sight and only its text
  // (the active season) is read, by the game recaps.
  OpeningSeasonList.SetVisible(false);
  WinsockLabel.SetBackStyle(0);
  WinsockLabel.SetForeColor(ui::Rgb(255, 220, 120));
  Label1.SetCaption("Seasons");
  Label1.SetBackStyle(0);
  // The text has the same colour as the window behind it and no background of its own, so the
  // caption blends in while the label still answers clicks.
  Label1.SetForeColor(kWindowBack);
  Label1.Click = [this] { Label1_Click(); };
  Label2.SetBackStyle(0);
  PlayoffBracketsCommand.SetCaption("Playoff Brackets");
  PlayoffBracketsCommand.Click = [this] { NotAvailable("Playoff Brackets"); };
  SwitchToRegularSeasonCommand.SetCaption("Switch To Regular Season");
  SwitchToRegularSeasonCommand.Click = [this] { NotAvailable("Switch To Regular Season"); };
  VurizToolsCommand.SetCaption("Vuriz Tools Alt-&T");
  VurizToolsCommand.Click = [this] { VurizToolsCommand_Click(); };
  Command1.SetCaption("&L Test");
  Command1.Click = [this] { NotAvailable("Statistics Audit"); };
  EndCommand.SetCaption("End");
  EndCommand.Click = [this] { ExitProgram(); };
  HiddenPhotoList.SetVisible(false);

  SplashPicture.SetVisible(false);
  SplashPicture.SetBorderStyle(1);
  SplashPicture.SetBackColor(ui::Rgb(16, 30, 56));
  SplashVLMImage.SetStretch(true);
  SplashTitleLabel.SetCaption("Korvex Hockey");
  SplashTitleLabel.SetBackStyle(0);
  SplashTitleLabel.SetForeColor(ui::kWhite);
  SplashTitleLabel.SetFont(ui::Font{"Arial", 28, true});
  SplashTitleLabel.SetAlignment(ui::vbCenter);
  SplashLoadingLabel.SetCaption("     Loading Korvex Hockey..    ");
  SplashLoadingLabel.SetBackStyle(0);
  SplashLoadingLabel.SetForeColor(ui::Rgb(200, 215, 240));
  SplashLoadingLabel.SetFont(ui::Font{"Arial", 11});
  SplashLoadingLabel.SetAlignment(ui::vbCenter);

  // Form_Activate finds the top menus by name, so they have to exist before the window is
  // activated for the first time.
  BuildMenus();
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  // LayOut moves all the buttons, and 1 to 16 are not there until Form_Load has created them. A
  // resize that comes before the form is loaded is therefore ignored.
  Resize = [this] {
    if (Loaded()) LayOut();
  };
  QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
}

// ---------------------------------------------------------------- menus

ui::Menu& RKMAINMENU::AddMenu(ui::Menu* parent, const std::string& name, const std::string& caption,
                              std::function<void()> action, int index) {
  // Without a parent the menu goes on the form's menu bar. BuildMenus holds on to the returned
  // references while it adds more menus, so menus_ must be a container that leaves its elements in
  // place as it grows.
  ui::Menu& m = parent ? menus_.emplace_back(*parent, name, index) : menus_.emplace_back(*this, name, index);
  m.SetCaption(caption);
  // Headings pass nullptr, which makes an empty function, and get no Click handler.
  if (action) m.Click = std::move(action);
  return m;
}

void RKMAINMENU::NotAvailable(const std::string& caption) {
  std::string what = caption;
  // Menu captions mark their access key with an ampersand, which would look wrong in a message:
  // "Find My &IP Address" is reported as "Find My IP Address is not available yet."
  what.erase(std::remove(what.begin(), what.end(), '&'), what.end());
  Ui().MsgBox(what + " is not available yet.", ui::vbInformation, "Not Available Yet!");
}

void RKMAINMENU::BuildMenus() {
  // Makes a handler that names its item. The caption is held as a copy, because the handler runs
  // long after BuildMenus has returned.
  auto later = [this](const std::string& caption) { return [this, caption] { NotAvailable(caption); }; };
  // Items whose windows belong to later work say so when chosen.

  ui::Menu& play = AddMenu(nullptr, "PlayMenu", "&Play", nullptr);
  // The argument becomes ScenarioMode: 0 for a plain exhibition, 1 for the scenario entry below.
  // Both go through the same routine.
  AddMenu(&play, "EXHIBITIONGAME", "Exhibition Game", [this] { ExhibitionGame(0); });
  AddMenu(&play, "RESUMEGAMEMENU", "Resume Saved Game", later("Resume Saved Game"));
  AddMenu(&play, "ScenarioGameMenu", "Scenario Game", [this] { ExhibitionGame(1); });
  ui::Menu& playoffs = AddMenu(&play, "PlayoffMenu", "Playoffs", nullptr);
  AddMenu(&playoffs, "SwitchToPlayoffsMenu", "Switch To Playoffs", later("Switch To Playoffs"));
  AddMenu(&playoffs, "TOURNAMENTGAMEMENU", "Playoff Bracket", later("Playoff Bracket"));
  AddMenu(&playoffs, "UnscheduledPlayoffGamesMenu", "Unscheduled Playoff Games", [this] { UnscheduledPlayoffGame(); });
  AddMenu(&playoffs, "ScheduledPlayoffGamesMenu", "Scheduled Playoff Games", [this] { ScheduledPlayoffGames(); });
  AddMenu(&playoffs, "CreatePlayoffFolderMenu", "Create Playoff Folder", later("Create Playoff Folder"));
  AddMenu(&play, "LEAGUEGAME", "Unscheduled League Game", [this] { UnscheduledLeagueGame(); });
  AddMenu(&play, "SCHEDULEDGAME", "Scheduled League Game", [this] { ScheduledLeagueGame(); });

  ui::Menu& organize = AddMenu(nullptr, "OrganizeMenu", "&Organize", nullptr);
  // The caption serves both as the menu text and as the name in the message, so a row needs just a
  // control name and a caption. An item that gets a window of its own has to leave this table for
  // a separate AddMenu call.
  for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
           {"TeamInformation", "Team Information"},
           {"TeamS", "Rosters"},
           {"RULES", "Rules"},
           {"SCHEDULEMENU", "Schedule"},
           {"LEAGUETOOLSMENU", "League Tools"},
           {"ERAMENU", "Historical Era Data"},
           {"PLAYERSEARCHMENU", "Player Search"},
           {"CreateAllStarFolder", "Create All-Star Folder"},
           {"MODELLEAGUEMENU", "Model League"},
           {"TransactionsAndRosterToolsMenu", "Transactions And Roster Tools"}})
    AddMenu(&organize, name, caption, later(caption));

  ui::Menu& reports = AddMenu(nullptr, "ReportsMenu", "&Reports", nullptr);
  ui::Menu& players = AddMenu(&reports, "MainReportsPlayersMenu", "Players", nullptr);
  static const char* const kPlayerReports[] = {"",
                                                "Skater Stats - Basic",
                                                "Skater Stats - Expanded",
                                                "Scoring",
                                                "Goalie Stats",
                                                "Special Teams",
                                                "Penalties",
                                                "Skater Ratings",
                                                "Goalie Ratings",
                                                "Real vs Replay - Skaters",
                                                "Real vs Replay - Goalies",
                                                "Advanced Metrics"};
  // The eleven reports share one control name and differ by index. The empty entry at 0 makes the
  // index equal to the position in the table, so index 4 is "Goalie Stats".
  for (int i = 1; i <= 11; ++i)
    AddMenu(&players, "ReportsPlayerSubMenu", kPlayerReports[i], later(kPlayerReports[i]), i);
  AddMenu(&players, "DATABASEMENU", "Database", later("Database"));
  AddMenu(&players, "LeadersMenu2", "Leaders", later("Leaders"));
  AddMenu(&players, "TopMerformancesPlayerMenu", "Top Performances", later("Top Performances"));
  ui::Menu& teams = AddMenu(&reports, "MainReportsTeamMenu", "Teams", nullptr);
  AddMenu(&teams, "TEAMREPORTS", "Team Reports", later("Team Reports"));
  AddMenu(&teams, "TEAMCOMPAREMENU", "Team Compare", later("Team Compare"));
  AddMenu(&teams, "TeamVsTeamGameLogsMenu", "Team vs Team Game Logs", later("Team vs Team Game Logs"));
  ui::Menu& games = AddMenu(&reports, "MainReportsGamesMenu", "Games", nullptr);
  AddMenu(&games, "GameRecapsMenu", "Game Recaps", [this] {
    // Reset before the recaps window opens, since the modal call does not return until it is
    // closed.
    app_.Windows->RecapsFromMenu = 0;
    Ui().Get<RkGameRecaps>(app_).Show(true);
  });
  AddMenu(&games, "GameFilms", "Game Films", [this] { Ui().Get<RKGameFilmsList>(app_).Show(true); });
  AddMenu(&games, "PLAYERGAMELOGSMENU", "Box Search - Players", later("Box Search - Players"));
  AddMenu(&games, "TeamBoxSearch", "Box Search - Teams", later("Box Search - Teams"));
  ui::Menu& leagueMenu = AddMenu(&reports, "MainReportsLeagueMenu", "League", nullptr);
  for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
           {"STANDINGSMENU", "Standings - Division"},
           {"StandingsConferenceMenu", "Standings - Conference"},
           {"StandingsByDateMenu", "Standings - By Date"},
           {"POWERRANKINGSMENU", "Power Rankings"},
           {"TeamVsTeamMenu", "Team vs Team"},
           {"SuspensionsMenu", "Suspensions"},
           {"TeamSalariesMenu", "Team Salaries"},
           {"TopPlayerSalariesMenu", "Top Player Salaries"},
           {"AllStarTeamsMenu", "All-Star Teams"}})
    AddMenu(&leagueMenu, name, caption, later(caption));
  AddMenu(&reports, "LEAGUELEADERS", "Leader Boards", later("Leader Boards"));
  AddMenu(&reports, "LeadersByDateMenu", "Leaders by Date", later("Leaders by Date"));
  AddMenu(&reports, "ENCYCLOPEDIAREPORTS", "Encyclopedia", later("Encyclopedia"));
  ui::Menu& injuries = AddMenu(&reports, "MainInjuriesMenu", "Injuries", nullptr);
  // The message text is longer than the caption here, as "Current" alone would not tell the user
  // what is missing. The history and records items do the same.
  AddMenu(&injuries, "InjuryMenu", "Current", later("Current Injuries"));
  AddMenu(&injuries, "InjuryHistoryMenu", "History", later("Injury History"));
  ui::Menu& records = AddMenu(&reports, "RECORDSMENU", "Records", nullptr);
  AddMenu(&records, "LeagueRecordsMenu", "League", later("League Records"));
  AddMenu(&records, "AllTimeRecordsMenu", "All-Time", later("All-Time Records"));
  AddMenu(&reports, "PrintTransactions", "Print Transactions", later("Print Transactions"));
  AddMenu(&reports, "HighlightsMenu", "Highlights", later("Highlights"));
  AddMenu(&reports, "QuickLeagueReportMenu", "Quick League Report", later("Quick League Report"));

  ui::Menu& draft = AddMenu(nullptr, "DraftMenu", "&Draft", nullptr);
  AddMenu(&draft, "DraftPlayersMenu", "Draft Players", later("Draft Players"));
  AddMenu(&draft, "DraftOrderMenu", "Draft Order", later("Draft Order"));
  AddMenu(&draft, "DraftGeneralManagers", "General Managers", later("General Managers"));
  AddMenu(&draft, "DraftEligibilityRulesMenu", "Draft Eligibility Rules", later("Draft Eligibility Rules"));

  ui::Menu& internet = AddMenu(nullptr, "InternetMenu", "&Internet", nullptr);
  for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
           {"HOSTGAMESESSION", "Host Game Session"},
           {"JOINGAMESESSION", "Join Game Session"},
           {"InternetDisconnect", "Disconnect"},
           {"FINDIPADDRESS", "Find My &IP Address"},
           {"OpenWindowsFirewallPort1450", "Open Windows Firewall Port 1452"},
           {"ServiceUpdates", "Service Updates"},
           {"ShopForBasketballSeasons", "Shop For Hockey Seasons"},
           {"VisitVELMORA", "Visit The Korvex Hockey Web Site"},
           {"CREATEWEBSITE", "Create &Website"}})
    AddMenu(&internet, name, caption, later(caption));

  ui::Menu& setupMenu = AddMenu(nullptr, "SetupMenu", "&Setup", nullptr);
  AddMenu(&setupMenu, "SETUP", "Active Season", later("Active Season"));
  AddMenu(&setupMenu, "GAMEPREFERENCES", "Game Preferences", [this] {
    // The menu path clears the flag before the dialog opens, while the Setup button on the bar
    // ignores the click if the flag is "Y".
    app_.State->GameInProgress = "N";
    GamePreferences();
  });
  AddMenu(&setupMenu, "INSTALLSEASONFORM", "Install Season", [this] { InstallSeason(); });
  AddMenu(&setupMenu, "PLAYBYPLAYMENU", "Play-By-Play", [this] { Ui().Get<RKDESCRIPS>(app_).Show(true); });
  AddMenu(&setupMenu, "LEAGUEADDRESSBOOK", "League Address Book", [this] { Ui().Get<RKADDRESSBOOK>(app_).Show(true); });
  AddMenu(&setupMenu, "CustomSoundsMenu", "Custom Sounds", later("Custom Sounds"));

  ui::Menu& import = AddMenu(nullptr, "ImportMenu", "I&mport", nullptr);
  AddMenu(&import, "ImportGamesMenu2019", "Import Games", later("Import Games"));
  AddMenu(&import, "ImportCoachesMenu2019", "Import Coaches", later("Import Coaches"));
  AddMenu(&import, "ImportColorsNicknamesLogosRinksMenu", "Import Colors, Nicknames, Logos, Rinks",
          later("Import Colors, Nicknames, Logos, Rinks"));
  ui::Menu& exportMenu = AddMenu(nullptr, "ExportMenu", "E&xport", nullptr);
  AddMenu(&exportMenu, "ExportGamesMenu2019", "Export Games", later("Export Games"));

  ui::Menu& utilities = AddMenu(nullptr, "UtilitiesMenu", "&Utilities", nullptr);
  for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
           {"ZIPLEAGUEFILES", "Zip League Files"},
           {"COPYCURRENTDATABASE", "Backup Current Database"},
           {"CREATEBLANKLEAGUEMENU", "Create New Blank League"},
           {"CreateNewDraftLeague", "Create New Draft League"},
           {"CleanLeagueFolder", "Clean League Folder"},
           {"CleanLogoPhotoUnformFoldersMenu", "Clean Logo, Photo, Uniform Folders"},
           {"DeleteLeagueFolder", "Delete League Folder"},
           {"EditNarratorTranslationsMenu", "Edit Narrator Translations"},
           {"AssignVLMRinksMenu", "Assign VLM Rinks To All Teams"},
           {"AssignVLMLogosMenu", "Assign VLM Logos To All Teams"},
           {"Clearlistofrecentseasons", "Clear List Of Recent Seasons"}})
    AddMenu(&utilities, name, caption, later(caption));

  ui::Menu& install = AddMenu(nullptr, "InstallMenu", "I&nstall", nullptr);
  AddMenu(&install, "InstallSeason", "Season", [this] { InstallSeason(); });
  // Takes a pointer to a member function, so one wrapper serves all three packages. The wrapper
  // puts the mouse pointer back itself because UnzipRinks leaves the hourglass on.
  auto reinstall = [this](void (RKMAINMENU::*routine)()) {
    return [this, routine] {
      SetMousePointer(ui::vbHourglass);
      (this->*routine)();
      Ui().MsgBox("Reinstall Complete!", ui::vbOKOnly, "Reinstall Complete!");
      SetMousePointer(ui::vbDefault);
    };
  };
  AddMenu(&install, "ReinstallSoundsMenu", "Reinstall Sound Effects", reinstall(&RKMAINMENU::UnZipSounds));
  AddMenu(&install, "ReinstallRinksMenu", "Reinstall Rinks", reinstall(&RKMAINMENU::UnzipRinks));
  AddMenu(&install, "ReinstallGenericLogosMenu", "Reinstall Generic Logos", reinstall(&RKMAINMENU::UnzipLogos));

  ui::Menu& mods = AddMenu(nullptr, "UserModsMenu", "User Mo&ds", nullptr);
  AddMenu(&mods, "RKmTeamReferenceModsMenu", "RKM Team Reference Mod Tools", later("RKM Team Reference Mod Tools"));
  AddMenu(&mods, "CreateUserImageZipFilesMenu", "Create User Image Zip Files", later("Create User Image Zip Files"));
  AddMenu(&mods, "InstallUserImageZipFilesMenu", "Install User Image Zip Files", later("Install User Image Zip Files"));
  ui::Menu& photos = AddMenu(&mods, "PlayerPhotoAssignmentsMenu", "Player Photo Assignments", nullptr);
  AddMenu(&photos, "SavePlayerPhotoAssignmentsMenu", "Save Player Photo Assignments",
          later("Save Player Photo Assignments"));
  AddMenu(&photos, "RestorePlayerPhotoAssignmentsMenu", "Restore Player Photo Assignments",
          later("Restore Player Photo Assignments"));

  ui::Menu& help = AddMenu(nullptr, "HelpMenu", "&Help", nullptr);
  AddMenu(&help, "HockeyManualMenu", "Hockey Manual", later("Hockey Manual"));
  AddMenu(&help, "HockeyStartegyGuideMenu", "Hockey Strategy Guide", later("Hockey Strategy Guide"));
  AddMenu(&help, "CheckForGameUpdates", "Check For Game Updates", later("Check For Game Updates"));
  AddMenu(&help, "FreeNewsLetterMENU", "FREE Newsletter!", later("FREE Newsletter"));
  AddMenu(&help, "AboutMenu", "About", later("About"));

  // A top-level entry with an action and no items below it: choosing it leaves the program at
  // once.
  AddMenu(nullptr, "EXITMENU", "E&xit", [this] { ExitProgram(); });
}

// ---------------------------------------------------------------- start-up

void RKMAINMENU::WriteStatus(const char* status) {
  // A marker that cannot be written must not keep the program from opening or closing, so the
  // error ends here and the callers carry on.
  try {
    WriteStatusMarker(app_.Files, *app_.Setup, status);
  } catch (const std::exception&) {
    // The marker is informative only; nothing reads it back.
  }
}

// The order matters: preferences come first because the font size sets the label heights, then the
// bar and panels because the labels are placed by the panels' width, then the league data. The
// display and the hooks are set after the data is read, and messages wait until the end.
void RKMAINMENU::Form_Load() {
  SetupState& setup = *app_.Setup;
  LeagueData& league = *app_.League;
  // Developer buttons out of sight.
  for (ui::CommandButton* b : {&VurizToolsCommand, &MainCommand(0), &Command1}) b->Move(-999, -999, 1, 1);
  // The status marker says the program is open.
  WriteStatus("Open");
  // The one generator, seeded once.
  app_.Random.SeedFromClock();
  // The data root and its folders.
  CreateDataFolders(app_.Files, setup);
  // No game has started; the connection and current-game labels are empty.
  app_.State->GameStarted = "N";
  WinsockLabel.SetCaption("");
  CurrentLabel.SetCaption("");
  // Controls the player never uses stay out of sight.
  EndCommand.Move(-9999, -9999);
  HiddenPhotoList.Move(-9999, -9999);
  VurizToolsCommand.Move(-9999, -9999, 10, 10);
  Label2.SetCaption("");
  // The narrator's voices for the preferences dialog.
  // PLACEHOLDER: the speech engine's voice list arrives with the narrator work; the list stays empty.
  Ui().Get<RKGAMEsetup>(app_).Get<ui::ComboBox>("VoiceList").Clear();
  // The dashboard's spare labels.
  for (int i = 2; i <= 1000; ++i) {
    // Elements 0 and 1 were already touched in the constructor, so loading starts at 2. The Exists
    // test lets the loop run again without loading an element twice.
    if (!Slab.Exists(i)) Slab.Load(i);
    if (!Llab.Exists(i)) Llab.Load(i);
  }
  // The preferences, before the panels are sized by their font.
  LoadSetup(app_.Files, setup, league);
  // Dashboard label arrays.
  const double fontSize = std::clamp<int>(setup.Setup.MainFontSize, 6, 15);
  // The button bar and the two panels.
  MainCommand(0).SetHeight(MainCommand(0).FontSize() * 32);
  for (int i = 1; i < kMainButtons; ++i) {
    if (!MainCommand.Exists(i)) MainCommand.Load(i);
    MainCommand(i).SetVisible(true);
  }
  // These texts also decide what a click does, since MainCommand_Click compares captions and not
  // positions.
  for (int i = 0; i < kMainButtons; ++i) MainCommand(i).SetCaption(MainButtonCaptions()[i]);
  // Gives the two panels their size, from which the label widths and second columns below are
  // worked out.
  LayOut();
  PlayoffBracketsCommand.SetVisible(false);
  SwitchToRegularSeasonCommand.SetVisible(false);

  StandingsLabel(0).Move(0, 0, NewsPicture.Width() / 2 - 80, 0);
  StandingsLabel(0).SetFontSize(fontSize);
  StandingsLabel(0).SetCaption("");
  StandingsLabel(0).SetHeight(fontSize * 26);
  // Puts the unused element 0 above the panel's upper edge. With a height of 260 the top is 110 -
  // 520 = -410, so it ends at -150.
  StandingsLabel(0).SetTop(110 - 2 * StandingsLabel(0).Height());
  BattingLabel(0).SetFontSize(fontSize);
  for (int i = 1; i <= 200; ++i) {
    if (!StandingsLabel.Exists(i)) StandingsLabel.Load(i);
    ui::Label& l = StandingsLabel(i);
    // Label 1 starts the left column and label 51 the right one; any other sits right under the
    // label before it. The loop must run upwards, because a label's place is read from its
    // predecessor. That gives 50 rows on the left and 150 on the right.
    if (i == 1) {
      l.Move(40, 110);
    } else if (i == 51) {
      l.Move(StandingsLabel(1).Left() + StandingsLabel(0).Width() + 40, StandingsLabel(1).Top());
    } else {
      const ui::Label& above = StandingsLabel(i - 1);
      l.Move(above.Left(), above.Top() + above.Height());
    }
  }
  BattingLabel(0).SetCaption("");
  BattingLabel(0).SetWidth(0.48 * LeaderPicture.Width());
  BattingLabel(0).SetHeight(fontSize * 26);
  BattingLabel(0).SetTop(-9999);
  for (int i = 1; i <= 200; ++i) {
    if (!BattingLabel.Exists(i)) BattingLabel.Load(i);
    ui::Label& l = BattingLabel(i);
    // The same chain as above, but the second column starts at label 100, so the left one has 99
    // rows.
    if (i == 1) {
      l.Move(40, 30);
    } else if (i == 100) {
      l.Move(0.51 * LeaderPicture.Width(), BattingLabel(1).Top());
    } else {
      const ui::Label& above = BattingLabel(i - 1);
      l.Move(above.Left(), above.Top() + above.Height());
    }
  }
  // The league, the era table, the phrases and the narrator's table.
  const LeagueLoadResult loaded = LoadSetup(app_.Files, setup, league);
  const std::string recentNotice = setup.RecentLeaguesNotice;
  LoadAllTeams(app_.Files, league);
  LoadEraTable(app_.Files, setup.GameFolder, league);
  LoadSetup(app_.Files, setup, league);
  LoadPlayByPlayPhrases(*app_.Phrases, setup.Setup, app_.Files, setup.GameFolder);
  // The hidden holder of the generic player pictures the program folder ships.
  Ui().Get<RkPhotosGeneric>(setup.GameFolder);
  // PLACEHOLDER: the narrator's pronunciation table arrives with the presentation work.
  // The news is repainted and the player list read.
  setup.NewsDirty = "Y";
  // Needs the league that LoadSetup has set, because the player file is looked up through it.
  ReadPlayerList();
  LoadSetup(app_.Files, setup, league);
  SetOpeningSeasonList();
  // Background.
  HockeyBackgroundImage.SetVisible(false);
  // Games of this session answer through the main window's display and hooks.
  if (app_.Display == &app_.Headless) app_.Display = &display_;
  // These hooks let other windows repaint the dashboard or change the pointer without knowing this
  // form. They hold a plain pointer to it, so they must not be called once the form is gone.
  app_.Windows->PaintNews = [this] { PaintNews(); };
  app_.Windows->SetNews = [this] { SetNews(); };
  app_.Windows->SetMainPointer = [this](int pointer) { SetMousePointer(pointer); };
  // The splash stays up after loading; PaintNews takes it down after its wait, or a click on a
  // button does so earlier.
  LoadSplashScreen();
  // What the loaders could not use is said once, after the window is set up.
  if (!recentNotice.empty()) Ui().MsgBox(recentNotice, ui::vbExclamation, "Recent Leagues");
  if (!loaded.ok) Ui().MsgBox(loaded.message, ui::vbExclamation, "League Not Loaded!");
}

// The bar and the panels follow the window's size (at load, and when the user
// resizes the window).
void RKMAINMENU::LayOut() {
  // The inner area stands for the window: the bar and the panels then end inside
  // the window's border.
  const double width = ScaleWidth(), height = ScaleHeight();
  // The same captions give the same shares every time, so a resize only changes the scale.
  const auto places = LayOutButtonBar(width, height, MainButtonCaptions());
  for (int i = 0; i < kMainButtons; ++i) {
    // Button 13 takes part in the width sum but has no position. It gets its width and is neither
    // moved nor made visible here.
    if (!places[i].Placed) {
      MainCommand(i).SetWidth(places[i].Width);
      continue;
    }
    MainCommand(i).Move(places[i].Left, places[i].Top, places[i].Width);
    MainCommand(i).SetVisible(true);
  }
  // Must be the same unit as in LayOutButtonBar, or the panels no longer line up with the bar. For
  // a height of 10000 it is 70; with a button height of 288 the panels start at 35 + 288 + 35 =
  // 358.
  const double u = 0.007 * height;
  const double top = MainCommand(0).Top() + MainCommand(0).Height() + 0.5 * u;
  // The width leaves one u at both sides and one between the panels: at 15000 wide and u = 70 each
  // is 7395, and the right one starts at 7535. The height does not go under 1200, so in a very low
  // window the panels run past the bottom.
  NewsPicture.Move(u, top, 0.5 * width - 1.5 * u, std::max(1200.0, height - top - 3.5 * u));
  LeaderPicture.Move(width - NewsPicture.Width() - u, NewsPicture.Top(), NewsPicture.Width(), NewsPicture.Height());
  YearLabel.Move(u, NewsPicture.Top() + NewsPicture.Height() + 0.6 * u, 2400, 300);
  CurrentLabel.Move(u + 2500, YearLabel.Top(), 0.45 * width, 300);
  WinsockLabel.Move(0.6 * width, YearLabel.Top(), 0.3 * width, 300);
  Label1.Move(width - 1300, YearLabel.Top(), 900, 300);
  // The splash is centred on the window, so it has to be placed again when the size changes while
  // it shows.
  if (SplashPicture.Visible()) LoadSplashScreen();
}

void RKMAINMENU::ReadPlayerList() {
  LeagueData& league = *app_.League;
  // Entry 0 is an empty record, so the first player is at index 1 and PlayerCount is also the last
  // valid index. ExitProgram is the exception: it clears the list completely.
  league.Players.assign(1, PlayerRecord{});
  league.PlayerCount = 0;
  try {
    RecordFile file(LeagueFile(app_.Files, league, "RKPLAYER"), kPlayerRecordLength);
    const int count = file.Count(0.5);
    for (int n = 1; n <= count; ++n) {
      PlayerRecord p = file.Get<PlayerRecord>(n);
      // Records with another team number are skipped, so a player's index is not his record
      // number: if record 2 is skipped, record 3 becomes entry 2.
      if ((p.Team >= 1 && p.Team <= 288) || p.Team == 999) {
        // List and count grow together, so they still agree if a later record cannot be read and
        // the loop is left by an exception.
        league.Players.push_back(std::move(p));
        ++league.PlayerCount;
      }
    }
  } catch (const std::exception&) {
    // An unreadable player file leaves the list empty.
  }
}

void RKMAINMENU::LoadSplashScreen() {
  // Hidden while its parts are moved, so the user does not see it being put together. It can be
  // called again at any size, which LayOut uses.
  SplashPicture.SetVisible(false);
  const double w = 0.4 * Ui().ScreenWidth();
  // Keeps the picture's fixed ratio of height to width. On a screen 19200 wide it is 7680 by about
  // 2518, centred a little above the middle of the window.
  const double h = w * 0.32790858725761773;
  SplashPicture.Move(0.5 * Width() - w / 2, 0.47 * Height() - h / 2, w, h);
  SplashVLMImage.Move(0, 0, w, h);
  SplashTitleLabel.Move(0, h * 0.22, w, h * 0.4);
  SplashLoadingLabel.Move(0, h * 0.66, w, h * 0.2);
  SplashPicture.Refresh();
  SplashPicture.SetVisible(true);
  SplashPicture.ZOrder(0);
  splashShown_ = true;
}

void RKMAINMENU::HideSplash() {
  // Hiding the picture also stops LayOut from bringing the splash back on the next resize, as it
  // tests the picture's visibility.
  SplashPicture.SetVisible(false);
  splashShown_ = false;
}

void RKMAINMENU::Form_Activate() {
  SetupState& setup = *app_.Setup;
  LeagueData& league = *app_.League;
  WindowsState& w = *app_.Windows;
  // BASIC's Str puts a space in the sign's place before a positive number; Trim removes it.
  YearLabel.SetCaption(Trim(Str(setup.EditionYear)) + " Edition");
  CurrentLabel.SetCaption(" " + league.LeagueFolder + " ");
  if (CurrentLabel.FontSize() > 10) CurrentLabel.SetFontSize(10);
  // Form_Load hides both playoff buttons. They appear when the league's rules hold a CollegeLeague
  // value other than 0.
  const bool playoffs = league.Rules.CollegeLeague != 0;
  PlayoffBracketsCommand.SetVisible(playoffs);
  SwitchToRegularSeasonCommand.SetVisible(playoffs);
  Command1.Move(-999, -999, 100, 100);
  LoadSetup(app_.Files, setup, league);
  WinsockLabel.SetCaption("");
  // The host text is set second, so it wins if both flags are "Y".
  if (w.InternetClient == "Y") WinsockLabel.SetCaption("Connected To Internet Game Session");
  if (w.InternetHost == "Y") WinsockLabel.SetCaption("Hosting Internet Game Session");
  static const char* const kTopMenus[] = {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu", "SetupMenu"};
  // During a game the menus keep the state they have. The block after this one disables them for
  // an internet client and must come second, or this one would enable them again. A name that
  // FindMenu does not know is passed over.
  if (app_.State->GameInProgress != "Y")
    for (const char* name : kTopMenus)
      if (ui::Menu* m = FindMenu(name)) m->SetEnabled(true);
  if (w.InternetClient == "Y")
    for (const char* name : kTopMenus)
      if (ui::Menu* m = FindMenu(name)) m->SetEnabled(false);
  w.ResumedGame = "N";
  // The rebuild goes first because PaintNews shows the team records that SetNews reloads.
  if (setup.NewsDirty == "Y") SetNews();
  PaintNews();
  // First run: the media packages, then the season installer. The package marker
  // is set only when every package was unpacked, so a missing or damaged one is
  // named and tried again at the next start.
  if (setup.Setup.PackagesInstalled != 131 && !packagesTried_) {
    packagesTried_ = true;  // once per run; a failed package is tried again at the next start
    // The Install menu runs the same routines and adds to the same list, so older entries are
    // dropped before this attempt is judged by whether the list is empty.
    packageProblems_.clear();
    // UnzipRinks turns the hourglass on and leaves it on; the routines after it set the normal
    // pointer again. If rinks were moved to the end, the pointer would stay an hourglass.
    UnzipRinks();
    UnZipSounds();
    UnzipLogos();
    if (packageProblems_.empty()) {
      setup.Setup.PackagesInstalled = 131;
      SaveSetup(app_.Files, setup, league);
      Ui().MsgBox("Installation complete!", ui::vbOKOnly, "Installation complete!");
    } else {
      std::string names;
      // Every entry brings its own line break in front, so the package names stand one to a line
      // under the heading.
      for (const std::string& p : packageProblems_) names += "\r\n" + p;
      Ui().MsgBox("These media packages could not be installed:" + names +
                      "\r\nThey will be installed again at the next start.",
                  ui::vbExclamation, "Installation Incomplete!");
    }
  }
  // The marker is saved once the installer has returned, whether or not a season was installed, so
  // it opens by itself only once. The news is checked again afterwards because an install can
  // change the teams.
  if (setup.Setup.InstallerShown != 129) {
    InstallSeason();
    setup.Setup.InstallerShown = 129;
    SaveSetup(app_.Files, setup, league);
    if (setup.NewsDirty == "Y") SetNews();
    PaintNews();
  }
  // Skipped during a game, so the schedule in memory is not replaced while games are being played
  // from it.
  if (app_.State->GameInProgress != "Y") LoadSchedule(app_.Files, league);
}

// ---------------------------------------------------------------- dashboard

void RKMAINMENU::SetNews() {
  // PLACEHOLDER: the dashboard data (standings keys, games and leader grids)
  // arrive with the dashboard work; until then the rebuild only reloads the teams.
  if (app_.Setup->ForceNewsRebuild == 1) return;
  // The flag is cleared after the reload. If the reload throws, or the early return above is
  // taken, the flag keeps its value and the next activation tries again.
  LoadAllTeams(app_.Files, *app_.League);
  app_.Setup->NewsDirty = "N";
}

// Writes the team rows and hides the rest, then on the first suitable call ends the splash and
// runs the opening action. That action can open a modal window, so this call may not return for a
// long time.
void RKMAINMENU::PaintNews() {
  // PLACEHOLDER: until the dashboard painting arrives, the left panel lists the
  // league's teams with their records.
  LeagueData& league = *app_.League;
  int row = 0;
  auto put = [&](const std::string& text, bool bold) {
    // There are 200 row labels. The title and the heading take two, which leaves room for 198
    // teams; further ones are dropped without a message.
    if (row >= 200) return;
    ++row;
    ui::Label& l = StandingsLabel(row);
    l.SetCaption(text);
    l.SetFontBold(bold);
    // A row spans the whole panel, replacing the half-panel width meant for two columns.
    l.SetWidth(NewsPicture.ScaleWidth() - 80);
    l.SetVisible(true);
  };
  const std::string name = Trim(league.Rules.LeagueName.Text());
  put(name.empty() ? "League" : name, true);
  put(kvx::Left("Team" + Space(24), 24) + "  W   L   T  OL", true);
  for (int t = 1; t <= kMaxTeams; ++t) {
    const TeamRecord& team = league.Teams(t);
    if (team.InUse != 1) continue;
    // Right-aligns a number in four characters: 7 becomes three spaces and "7". A number with more
    // digits would lose its first ones.
    auto num = [](int v) { return Right(Space(4) + std::to_string(v), 4); };
    // The spaces are added before the cut, so a short name is filled up to 24 characters and a
    // long one shortened to 24, and the numbers start in the same column on every row.
    put(kvx::Left(Trim(team.City.Text()) + " " + Trim(team.Nickname.Text()) + Space(24), 24) + num(team.Wins) +
            num(team.Losses) + num(team.Ties) + num(team.OverTimeLosses),
        false);
  }
  // Takes away rows left over from an earlier painting that had more teams.
  for (int i = row + 1; i <= 200; ++i) StandingsLabel(i).SetVisible(false);

  // The opening action, once per run, after the splash has had its second.
  if (app_.Setup->SkipMenuRefresh == 1 || app_.State->GameInProgress == "Y") return;
  if (splashShown_ && SplashPicture.Visible()) {
    // Ten waits of 100 ms make the second. Events are handled between them so that the window can
    // paint; a click may already hide the splash meanwhile, and hiding it again does no harm.
    for (int i = 0; i < 10; ++i) {
      Ui().DoEvents();
      Ui().Sleep(100);
    }
    HideSplash();
  }
  WindowsState& w = *app_.Windows;
  if (w.OpeningActionDone != 1) {
    // Set before the action runs. The action opens windows, and returning from them activates this
    // form and paints again, which would otherwise start the action a second time.
    w.OpeningActionDone = 1;
    // Choice 1 opens the scheduled games and 2, 3, 5, 6 and 7 tell the user the screen is not
    // available. Other values, 4 among them, leave the main window as it is.
    switch (app_.Setup->Setup.OpeningScreen) {
      case 1: ScheduledLeagueGame(); break;
      case 2: NotAvailable("Rosters"); break;
      case 3: NotAvailable("Database"); break;
      case 5: NotAvailable("Draft Players"); break;
      case 6: NotAvailable("Encyclopedia"); break;
      case 7: NotAvailable("Active Season"); break;
      default: break;
    }
  }
}

// ---------------------------------------------------------------- button bar

void RKMAINMENU::MainCommand_MouseMove(int index) {
  // During a game the pointer may be an hourglass, which moving over the bar must not reset.
  if (app_.State->GameInProgress == "Y") return;
  SetMousePointer(ui::vbDefault);
  // Sets the weight on all buttons, not just the one under the pointer, because no handler tells
  // when the pointer leaves a button.
  MainCommand.ForEach([index](ui::CommandButton& b, int i) { b.SetFontBold(i == index); });
}

void RKMAINMENU::MainCommand_Click(int index) {
  // A click ends the splash early, so it does not cover what the command opens.
  HideSplash();
  // The caption picks the action. Changing a text in MainButtonCaptions without changing it here
  // sends the button to the "not available" message.
  const std::string caption = MainCommand(index).Caption();
  if (caption == "Play") {
    ScheduledLeagueGame();
  } else if (caption == "Exhibition") {
    ExhibitionGame(0);
  } else if (caption == "Legacy" || caption.empty()) {
  } else if (caption == "Preferences" || caption == "Setup") {
    if (app_.State->GameInProgress != "Y") {
      GamePreferences();
      // After the dialog the game flag is set to "N" and the news marked for a rebuild, so changed
      // preferences reach the dashboard at the next activation.
      app_.State->GameInProgress = "N";
      app_.Setup->NewsDirty = "Y";
    }
  } else if (caption == "Exit") {
    WriteStatus("Closed");
    ExitProgram();
  } else {
    NotAvailable(caption);
  }
}

// ---------------------------------------------------------------- commands

void RKMAINMENU::ScheduledLeagueGame() {
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  // The flags must be set before the autoplay window opens, as the modal call returns only when it
  // is closed. GameInProgress also keeps PaintNews from starting the opening action meanwhile.
  s.ScenarioMode = 0;
  s.PlayoffGame = "N";
  s.GameInProgress = "Y";
  w.AutoplayFresh = 1;
  w.NowPlayingShown = 0;
  w.AutoplayStop = 0;
  Ui().Get<RKAUTOPLAY>(app_).Show(true);
  // AutoplayFresh is 1 just while the window opened from here is up.
  w.AutoplayFresh = 0;
  s.GameInProgress = "N";
  // Games may have changed the standings, so the news is marked before the rebuild is asked for.
  app_.Setup->NewsDirty = "Y";
  RebuildDashboard();
}

void RKMAINMENU::ScheduledPlayoffGames() {
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  // PlayoffGame is what sets this apart from ScheduledLeagueGame, which opens the same window. It
  // stays "Y" after the window closes, until a league or exhibition command sets it to "N".
  s.PlayoffGame = "Y";
  w.AutoplayFresh = 1;
  w.NowPlayingShown = 0;
  w.AutoplayStop = 0;
  Ui().Get<RKAUTOPLAY>(app_).Show(true);
  w.AutoplayFresh = 0;
}

void RKMAINMENU::ExhibitionGame(int scenario) {
  GameState& s = *app_.State;
  s.ScenarioMode = scenario;
  {
    // The game object lives just for the preparation and is destroyed before the team chooser
    // opens. The flags that follow are set after PrepareGame, so they hold whatever it leaves in
    // the state.
    Game game = app_.MakeGame();
    PrepareGame(game);
  }
  s.PlayoffGame = "N";
  // An exhibition does not count for the standings, so the dashboard is not rebuilt afterwards.
  app_.Setup->NewsDirty = "N";
  s.GameInProgress = "Y";
  s.CurrentGameKind = "E";
  s.GameFromSchedule = "N";
  // Both sides start with the same coach setting, so none is left over from the last game.
  s.SideCoach(1) = s.SideCoach(2) = "H";
  Ui().Get<RKGameTeams2008>(app_).Show(true);
  s.GameInProgress = "N";
}

void RKMAINMENU::UnscheduledLeagueGame() {
  GameState& s = *app_.State;
  // A league game is never a scenario, whatever the last exhibition was.
  s.ScenarioMode = 0;
  s.PlayoffGame = "N";
  s.GameInProgress = "Y";
  // Kind "L" tells the chooser's game apart from an exhibition, which has "E". PlayoffGame "N"
  // above separates it from a playoff game, which also has kind "L".
  s.CurrentGameKind = "L";
  Ui().Get<RKGameTeams2008>(app_).Show(true);
}

void RKMAINMENU::UnscheduledPlayoffGame() {
  GameState& s = *app_.State;
  s.ScenarioMode = 0;
  s.GameInProgress = "Y";
  s.CurrentGameKind = "L";
  // A playoff game outside the schedule is handled as a league game; this flag alone marks the
  // difference from UnscheduledLeagueGame.
  s.PlayoffGame = "Y";
  Ui().Get<RKGameTeams2008>(app_).Show(true);
}

void RKMAINMENU::GamePreferences() { Ui().Get<RKGAMEsetup>(app_).Show(true); }

void RKMAINMENU::SetOpeningSeasonList() {
  OpeningSeasonList.Clear();
  // The seasons lie on the drive of the game folder: for a folder starting with "C:" the root is
  // "C:\velmora-data\hockey\seasons\".
  const std::string root = kvx::Left(app_.Setup->GameFolder, 2) + "\\velmora-data\\hockey\\seasons\\";
  try {
    std::error_code ec;
    // The calls with an error code end the loop on a missing folder instead of throwing. Entries
    // that are not folders are left out.
    for (std::filesystem::directory_iterator it(app_.Files.ToHost(root), ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec)) OpeningSeasonList.AddItem(it->path().filename().string());
  } catch (const std::exception&) {
    // A missing or unreadable seasons root lists what was found so far.
  }
  // The active league's folder, as it lies under the seasons root ("2024\\").
  const std::string& folder = app_.League->LeagueFolder;
  // The text is set when it is still empty and the league lies below the root. The comparison
  // ignores case, as Windows does for paths, but the text keeps the folder's own spelling.
  if (folder.size() > root.size() && OpeningSeasonList.Text().empty() &&
      UCase(folder.substr(0, root.size())) == UCase(root))
    OpeningSeasonList.SetText(folder.substr(root.size()));
}

void RKMAINMENU::InstallSeason() {
  RKINSTALLFORM& installer = Ui().Get<RKINSTALLFORM>(app_);
  installer.Show(true);
}
void RKMAINMENU::StatReportXXX() { kvx::StatReportXXX(Ui(), app_); }
// The media packages of the program folder. Each routine unpacks every entry
// flat into its folder; what went wrong is kept for the first-run message.
bool RKMAINMENU::UnzipMediaPackage(const std::string& package, const std::string& targetFolder, std::string& problem) {
  // The target folder is made before unpacking, so a first install finds it in place.
  MakeFolder(app_.Files, targetFolder);
  zip::ZipComponent unzip(&app_.Files);
  unzip.FilesToProcess = "";
  unzip.UnzipToFolder = targetFolder;
  unzip.ZipFileName = HostPaths::Join(app_.Setup->GameFolder, package);
  const zip::ZipResult result = unzip.Unzip();
  // The problem text is written on failure only, as the package name with the reason in brackets.
  // Callers must look at it just when the result is false.
  if (result.Ok()) return true;
  problem = package + " (" + zip::StatusText(result.Status) + ")";
  return false;
}

void RKMAINMENU::UnzipRinks() {
  SetMousePointer(ui::vbHourglass);  // the caller restores the pointer
  std::string problem;
  // The target is on the drive of the game folder, found by its first two characters.
  if (!UnzipMediaPackage("Rinks.zip", kvx::Left(app_.Setup->GameFolder, 2) + "\\velmora-data\\hockey\\rinks\\", problem))
    packageProblems_.push_back(problem);
}

void RKMAINMENU::UnzipLogos() {
  std::string problem;
  if (!UnzipMediaPackage("HockeyLogos.zip", kvx::Left(app_.Setup->GameFolder, 2) + "\\velmora-data\\hockey\\TeamLogos\\",
                         problem))
    packageProblems_.push_back(problem);
  // Restores the pointer although this routine does not change it, because UnzipRinks may have run
  // before and left the hourglass.
  SetMousePointer(ui::vbDefault);
}

void RKMAINMENU::UnZipSounds() {
  std::string problem;
  // Sounds go to the folder named in the setup, unlike rinks and logos, whose folders are built
  // from the game folder's drive.
  if (!UnzipMediaPackage("HockeySoundPackage.zip", app_.Setup->SoundFolder, problem)) packageProblems_.push_back(problem);
  SetMousePointer(ui::vbDefault);
}

// ---------------------------------------------------------------- shutdown

void RKMAINMENU::Form_QueryUnload(int& cancel, int mode) {
  // Closing the window is not refused, even during a game.
  cancel = 0;
  WriteStatus("Closed");
  app_.Windows->ExitRequested = true;
  Ui().Quit();
}

void RKMAINMENU::ExitProgram() {
  WriteStatus("Closed");
  // List and count are emptied together so that they still agree. This also removes the empty
  // entry 0, so nothing may index the list after this.
  app_.League->Players.clear();
  app_.League->PlayerCount = 0;
  app_.Windows->ExitRequested = true;
  // Hidden first, so the window is gone from view while the program winds down.
  Hide();
  Ui().Quit();
}

void RKMAINMENU::Label1_Click() {
  // Ends at once without the status marker (the internet sockets close with their windows).
  app_.Windows->ExitRequested = true;
  Hide();
  Ui().Quit();
}

void RKMAINMENU::VurizToolsCommand_Click() {
  // The season building tools live in a tools folder only developers have; without
  // it nothing happens.
}

}  // namespace kvx
