/*
 * Builds a plain-text or HTML recap from the stored box scores of chosen games, and runs the
 * window where they are chosen. Activation loads the league rules and fills the team list; picking
 * a team there lists its played games, newest first, with their box file names kept in step. The
 * create command loads the selected boxes one at a time through the shared game state, turns them
 * into lines with RecapGameLines, collects the whole text in memory and writes it once at the end.
 * Exit puts the choices back into the league rules, where the next activation reads them.
 */
#include "resultswindows/GameRecaps.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "league/LeagueRules.h"
#include "league/LoadTeam.h"
#include "league/Schedule.h"
#include "league/Setup.h"
#include "platform/shell/Shell.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"
#include "results/BoxScoreFile.h"
#include "results/PostGame.h"

namespace kvx {

namespace {
constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
constexpr const char* kInstructions =
    "A Recap file will be created in your league folder. In order to maintain report formatting when copying and "
    "pasting to the body of an email your email font should be a fixed width font such as Courier.";
constexpr const char* kNoName = "Please specify a recap file name!";
constexpr const char* kInvalidName = "Invalid file name or missing box file! Path not required. Text file name only!";
constexpr int kReportLineCapacity = 150;  // the lines a box record has room for

// Calendar months by their season month (September first), as the game lists dates.
constexpr const char* kMonthNames[] = {"",         "September", "October", "November", "December",
                                       "January",  "February",  "March",   "April",    "May",
                                       "June",     "July",      "August"};

// The range test keeps a bad team number from a stored record away from the team table; such a
// number gives an empty name.
std::string City(const LeagueData& league, int team) {
  return team >= 1 && team <= kMaxTeams ? Trim(league.Teams(team).City.Text()) : std::string();
}

// A stored line as the file holds it; the zero bytes of a never-written line read as blanks.
std::string Stored(std::string raw) {
  std::replace(raw.begin(), raw.end(), '\0', ' ');
  return raw;
}

// Searching backwards from position 0 can match at the very start alone, so the rest of a long
// line is not scanned.
bool BeginsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::string Rule() { return std::string(132, '_'); }
}  // namespace

std::string RecapGameEntry(const LeagueData& league, const GameRecord& r) {
  const int month = r.Month;
  // Turns a calendar month into a position in a year that starts in September: 9 gives 1, 12 gives
  // 4, 1 gives 5 and 8 gives 12. A month outside 1 to 12 gives 0, the blank entry of kMonthNames.
  const int seasonMonth = month >= 1 && month <= 12 ? (month <= 8 ? month + 4 : month - 8) : 0;
  // The day is padded to two places, 5 becoming " 5" and 15 staying "15". Str puts a blank before
  // a score that is not negative, which is what separates it from the city.
  return std::string(kMonthNames[seasonMonth]) + " " + Right(" " + std::to_string(r.Day), 2) + " " +
         City(league, r.Team(1)) + Str(static_cast<int>(r.Score(1))) + " " + City(league, r.Team(2)) +
         Str(static_cast<int>(r.Score(2)));
}

std::string DefaultRecapName(const std::string& seasonText, const std::string& date) {
  // This test also keeps the length minus one below from wrapping round on an empty text.
  if (seasonText.size() < 3) return "Recap- " + date;
  return "Recap-" + seasonText.substr(0, seasonText.size() - 1) + "-" + date;
}

// Reads the source once and appends to a separate string, so the ampersand of an entity just
// written is not escaped a second time.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Finds its sections by their headings, not by fixed positions, within bounded line ranges. Lines
// are trimmed for comparing but written untrimmed, because the report's columns depend on their
// blanks.
std::vector<std::string> RecapGameLines(const BoxGameRecord& box, const LeagueData& league, const RecapChoices& choices,
                                        bool first) {
  std::vector<std::string> out;
  // The count comes from the record and may be anything: 400 is taken as 150 and a negative count
  // as 0. It limits the whole-box loop; the other loops have their own fixed limits.
  const int count = std::clamp<int>(box.ReportLineCount, 0, kReportLineCapacity);
  auto line = [&](int i) { return Stored(box.ReportLines(i).Raw()); };
  auto trimmed = [&](int i) { return Trim(line(i)); };
  // Every game ends with a rule, so just the first needs one above it; later games are divided by
  // the closing rule of the game before.
  if (first) {
    out.emplace_back();
    out.push_back(Rule());
  }
  // These five heading lines are written whatever the choices are, so a recap with no box ticked
  // still names its games.
  for (int i = 1; i <= 5; ++i) out.push_back(line(i));
  out.emplace_back();
  if (choices.Stars && !choices.Box) {
    // The stars are the schedule's: the last game with the same teams, day and goals.
    const int visitors = BoxTeamNumber(box, 1), home = BoxTeamNumber(box, 2);
    int match = 0;
    // Games are numbered from 1, so the last usable number is one less than the size of the
    // vector. An empty schedule gives -1 and the loop does not run.
    const int games = std::min<int>(league.GameCount, static_cast<int>(league.Schedule.size()) - 1);
    for (int g = 1; g <= games; ++g) {
      const GameRecord& r = league.Schedule[static_cast<std::size_t>(g)];
      if (r.Team(1) == visitors && r.Team(2) == home && r.Day == box.Day && r.Score(1) == box.Goals(1) &&
          r.Score(2) == box.Goals(2))
        match = g;
    }
    // Without a matching game both the stars and the notables are left out, and the recap goes on
    // with the next section.
    if (match != 0) {
      const GameRecord& r = league.Schedule[static_cast<std::size_t>(match)];
      for (int k = 1; k <= 3; ++k) out.push_back(Stored(r.Star(k).Raw()));
      // The heading and the line after it are copied. The search does not stop at the first hit,
      // and the furthest line read is 91, inside the 150 a record holds.
      for (int i = 7; i <= 90; ++i) {
        if (!BeginsWith(trimmed(i), "Notables")) continue;
        out.emplace_back();
        out.push_back(line(i));
        out.push_back(line(i + 1));
      }
    }
  }
  if (choices.Goals && !choices.Box) {
    // The goal summary ends two lines before the penalty summary's heading.
    for (int i = 6; i <= 65; ++i) {
      out.push_back(line(i));
      if (BeginsWith(UCase(trimmed(i + 2)), "PENALTY")) break;
    }
  }
  if (choices.Box) {
    // The most valuable player line is tested after it is written, so it is the last line of the
    // box in the recap. If it is absent the record's line count ends the loop, and a count below 7
    // adds nothing.
    for (int i = 7; i <= count; ++i) {
      out.push_back(line(i));
      if (BeginsWith(UCase(trimmed(i)), "GAME MVP")) break;
    }
  }
  out.push_back(Rule());
  out.emplace_back();
  return out;
}

RkGameRecaps::RkGameRecaps(ui::UiContext& ui, App& app) : Form(ui, "RkGameRecaps"), app_(app) {
  SetCaption("Game Recaps");
  SetBackColor(kWindowBack);
  Move(0, 0, 9600, 7680);
  for (ui::Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &FileExtLabel}) {
    l->SetBackStyle(0);
    l->SetForeColor(ui::kWhite);
  }
  Label1.SetCaption(kInstructions);
  Label1.Move(240, 120, 9000, 720);
  Label2.SetCaption("Display Boxes For:");
  Label2.Move(240, 960, 2400, 285);
  TeamList.SetStyle(2);
  TeamList.Move(240, 1260, 4200, 315);
  Label3.SetCaption("Select Games To Include");
  Label3.Move(240, 1740, 4200, 285);
  // Several games can be marked at once; the report takes whichever entries are selected.
  BoxList.SetMultiSelect(1);
  BoxList.Move(240, 2040, 5400, 4080);
  SelectAllCommand.SetCaption("Select All");
  SelectAllCommand.Move(240, 6240, 1560, 420);
  ClearCommand.SetCaption("Clear");
  ClearCommand.Move(1920, 6240, 1560, 420);
  IncludeFrame.SetCaption("Include:");
  IncludeFrame.Move(6000, 960, 3240, 1560);
  LeadersCheck.SetCaption("Game Stars");
  LeadersCheck.Move(180, 300, 2880, 315);
  GameScoringPlaysCheck.SetCaption("Goals");
  GameScoringPlaysCheck.Move(180, 720, 2880, 315);
  BoxScoreCheck.SetCaption("Box");
  BoxScoreCheck.Move(180, 1140, 2880, 315);
  Label4.SetCaption("File Type");
  Label4.Move(6000, 2700, 3240, 285);
  RecapFileTypeList.SetStyle(2);
  // The order matters: positions 0 and 1 are the values stored as RecapFileType and tested in
  // RecapFileTypeList_Click.
  RecapFileTypeList.AddItem("Text File");
  RecapFileTypeList.AddItem("Html file");
  RecapFileTypeList.Move(6000, 3000, 3240, 315);
  Label5.SetCaption("File Name");
  Label5.Move(6000, 3480, 3240, 285);
  RecapText.Move(6000, 3780, 2580, 315);
  FileExtLabel.Move(8640, 3840, 600, 285);
  CreateRecapReportCommand.SetCaption("Create Recap Report");
  CreateRecapReportCommand.Move(6000, 5160, 3240, 480);
  ExitCommand.SetCaption("Exit");
  ExitCommand.Move(6000, 6180, 3240, 480);

  // Choosing a team rebuilds the game list at once, and so does the index set during activation.
  TeamList.Click = [this] { BuildBoxList(); };
  RecapFileTypeList.Click = [this] { RecapFileTypeList_Click(); };
  SelectAllCommand.Click = [this] { SelectAll(true); };
  ClearCommand.Click = [this] { SelectAll(false); };
  CreateRecapReportCommand.Click = [this] { CreateRecapReportCommand_Click(); };
  ExitCommand.Click = [this] { ExitCommand_Click(); };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RkGameRecaps::Form_Load() {
  for (ui::Form* f : Ui().Forms())
    if (f->Name() == "RKMAINMENU") SetIcon(f->Icon());
  // Any stored file type other than 1 shows as a text file.
  RecapFileTypeList.SetListIndex(app_.Setup->Setup.RecapFileType == 1 ? 1 : 0);
}

void RkGameRecaps::RecapFileTypeList_Click() {
  const int index = RecapFileTypeList.ListIndex() == 1 ? 1 : 0;
  // This caption is more than display: the create command appends it to the file name and compares
  // it with ".htm" to decide whether to write HTML.
  FileExtLabel.SetCaption(index == 1 ? ".htm" : ".txt");
  app_.Setup->Setup.RecapFileType = static_cast<std::uint8_t>(index);
  SaveSetup(app_.Files, *app_.Setup, *app_.League);
}

// Finds the season list by name among the forms of the context. If the menu or its list is not
// there, or the control is of another kind, the result is empty and DefaultRecapName uses its
// short form.
std::string RkGameRecaps::SeasonText() {
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    if (auto* list = dynamic_cast<ui::ComboBox*>(f->FindControl("OpeningSeasonList"))) return list->Text();
  }
  return {};
}

// Rebuilds the window from the league each time it is activated, except after a recap. The order
// matters: the rules are loaded before the choices are read from them, and sortedTeams_ is filled
// before the list index is set, since that leads to BuildBoxList, which looks teams up in it.
void RkGameRecaps::Form_Activate() {
  WindowsState& w = *app_.Windows;
  if (w.RecapsFromMenu == 1) {
    // The recap just opened handed the focus back: the window stays as it was.
    w.RecapsFromMenu = 0;
    return;
  }
  LeagueData& league = *app_.League;
  (void)LoadRules(app_.Files, *app_.Setup, league);
  RecapText.SetText(DefaultRecapName(SeasonText(), ComputerDateText()));

  sortedTeams_.clear();
  for (int t = 1; t <= kMaxTeams; ++t)
    if (league.Teams(t).InUse == 1) sortedTeams_.push_back(t);
  // Names are compared byte by byte as unsigned values, so capitals come before small letters and
  // a character stored above 127 comes after both.
  auto city = [&](int team) {
    std::string raw = Stored(league.Teams(team).City.Raw());
    return std::vector<unsigned char>(raw.begin(), raw.end());
  };
  // An exchange sort: the order of equal cities follows it.
  for (std::size_t i = 0; i < sortedTeams_.size(); ++i)
    for (std::size_t j = i + 1; j < sortedTeams_.size(); ++j)
      if (city(sortedTeams_[j]) < city(sortedTeams_[i])) std::swap(sortedTeams_[i], sortedTeams_[j]);
  TeamList.Clear();
  TeamList.AddItem("All Teams");
  for (int t : sortedTeams_) TeamList.AddItem(RTrim(league.Teams(t).City.Text()));

  // RecapTeam is a position in the sorted list, not a team number. With 30 teams the list has 31
  // entries, 0 to 30, so a stored 31 falls back to "All Teams".
  int index = league.Rules.RecapTeam;
  if (index >= TeamList.ListCount()) {
    index = 0;
    league.Rules.RecapTeam = 0;
  }
  TeamList.SetListIndex(index);  // a new list: the index changes, and the games are listed
  // A stored value above 1 is shown as ticked.
  LeadersCheck.SetValue(std::min<int>(league.Rules.RecapGameStars, 1));
  BoxScoreCheck.SetValue(std::min<int>(league.Rules.RecapBoxScore, 1));
  GameScoringPlaysCheck.SetValue(std::min<int>(league.Rules.RecapGoals, 1));
}

// Refills BoxList and boxFiles_ together; position i in one must always belong to position i in
// the other, because the report finds the box file by list position.
void RkGameRecaps::BuildBoxList() {
  LeagueData& league = *app_.League;
  BoxList.Clear();
  boxFiles_.clear();
  // One extra element lets team numbers from 1 index it directly.
  std::vector<bool> selected(kMaxTeams + 1, false);
  const int index = TeamList.ListIndex();
  // No selection, -1, counts as "All Teams". Otherwise the list is one ahead of sortedTeams_, so
  // position 3 is sortedTeams_[2].
  if (index <= 0) {
    std::fill(selected.begin() + 1, selected.end(), true);
  } else if (index <= static_cast<int>(sortedTeams_.size())) {
    selected[static_cast<std::size_t>(sortedTeams_[static_cast<std::size_t>(index - 1)])] = true;
  }
  (void)LoadScores(app_.Files, league);
  auto chosen = [&](int team) { return team >= 1 && team <= kMaxTeams && selected[static_cast<std::size_t>(team)]; };
  const int results = std::min<int>(league.ResultCount, static_cast<int>(league.Results.size()) - 1);
  // Results are walked from the last to the first, which puts the latest at the top of the list.
  for (int r = results; r >= 1; --r) {
    const GameRecord& g = league.Results[static_cast<std::size_t>(r)];
    // One chosen side is enough, so a team's home and away games are both listed.
    if (!chosen(g.Team(1)) && !chosen(g.Team(2))) continue;
    BoxList.AddItem(RecapGameEntry(league, g));
    boxFiles_.push_back(Trim(g.BoxFile.Text()));
  }
}

void RkGameRecaps::SelectAll(bool selected) {
  if (BoxList.ListCount() == 0) {
    Ui().Beep();
    return;
  }
  for (int i = 0; i < BoxList.ListCount(); ++i) BoxList.SetSelected(i, selected);
}

// The common end of a refused name, a box that does not load and a failed write. It puts the
// pointer back before the message and offers a new name without an extension, which the label
// supplies.
void RkGameRecaps::InvalidName() {
  SetMousePointer(ui::vbDefault);
  Ui().MsgBox(kInvalidName, ui::vbOKOnly, "Invalid File Name!");
  RecapText.SetText("Recap-" + Trim(app_.League->Rules.LeagueName.Text()) + " " + ComputerDateText());
}

// Checks the input first, then collects the text of all selected games, and touches the disk file
// just once at the end. Any failure ends in InvalidName.
void RkGameRecaps::CreateRecapReportCommand_Click() {
  // A name of blanks is no name: the file is named by the trimmed text.
  const std::string name = Trim(RecapText.Text());
  // Two characters are too few: "ab" is refused and "abc" goes on.
  if (name.size() <= 2) {
    Ui().MsgBox(kNoName, ui::vbOKOnly, kNoName);
    return;
  }
  if (BoxList.SelCount() == 0) {
    Ui().MsgBox("You must select at least one game!", ui::vbOKOnly, "Invalid Selection!");
    return;
  }
  // Set before the document is opened, because the focus coming back activates this window again,
  // and a full activation would rebuild the game list and lose the selection.
  app_.Windows->RecapsFromMenu = 1;
  SetMousePointer(ui::vbHourglass);
  const std::string fileName = name + FileExtLabel.Caption();
  // The recap is a file of the league folder: the name may not lead anywhere else.
  if (!HostPaths::IsBareFileName(fileName)) return InvalidName();
  std::filesystem::path path;
  try {
    path = LeagueFile(app_.Files, *app_.League, fileName);
  } catch (const std::exception&) {
    return InvalidName();
  }
  std::error_code ec;
  // An existing empty file is replaced without asking. The error code versions of these calls
  // report a failed query without throwing out of the handler.
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
      Ui().MsgBox("Overwrite existing file?", ui::vbYesNo, "Overwrite existing file?") == ui::vbNo) {
    SetMousePointer(ui::vbDefault);
    return;
  }

  const bool html = FileExtLabel.Caption() == ".htm";
  std::string text;
  // Escaping is applied here to report lines; the page's own tags are appended straight to the
  // text, or they would show up as words.
  auto write = [&](const std::string& line) { text += (html ? HtmlEscaped(line) : line) + "\r\n"; };
  if (html)
    for (const char* tag : {"<HTML>", "<HEAD>", "<BASEFONT FACE=COURIER NEW>", "</HEAD>", "<BODY>", "<PRE>"})
      text += std::string(tag) + "\r\n";
  const RecapChoices choices{LeadersCheck.Value() == 1, GameScoringPlaysCheck.Value() == 1, BoxScoreCheck.Value() == 1};
  bool failed = false;
  bool first = true;
  GameState& s = *app_.State;
  // The oldest game first: the list shows the latest first.
  for (int i = BoxList.ListCount() - 1; i >= 0 && !failed; --i) {
    if (!BoxList.Selected(i)) continue;
    try {
      // The load call takes no file name, so the name goes into the shared state before it. The
      // checked access turns a position without a box file into an exception, handled below as a
      // failure.
      s.BoxFileName = boxFiles_.at(static_cast<std::size_t>(i));
      Game game = app_.MakeGame();
      if (!app_.Services->LoadBoxScore(game)) {
        failed = true;
        break;
      }
      // This is a reference to the one shared record, not a copy, so its lines have to be taken
      // before the next game is loaded.
      const BoxGameRecord& box = app_.Services->Results().Records->Box;
      for (int side = 1; side <= 2; ++side) {
        const int team = BoxTeamNumber(box, side);
        s.SideTeam(side) = team;
        // A box from another computer may name a team this league does not have.
        if (team < 1 || app_.League->Teams(team).InUse != 1) continue;
        // LoadTeam gets no side or team argument; it is given the state in which both have just
        // been set.
        s.Side = side;
        s.TeamNo = team;
        LoadTeam(app_.Files, *app_.League, s, app_.Random, app_.Tables, *app_.TeamLoad);
      }
      for (const std::string& line : RecapGameLines(box, *app_.League, choices, first)) write(line);
      first = false;
    } catch (const std::exception&) {
      failed = true;
    }
  }
  // The closing tags are left off after a failure, so a partial page ends with the last complete
  // game.
  if (html && !failed) text += "</BODY>\r\n</HTML>\r\n";
  try {
    // What was written before a failure stays in the file.
    WriteTextFile(path, text);
  } catch (const std::exception&) {
    failed = true;
  }
  // After a failure nothing is opened and lastFile_ keeps the path of the last successful recap.
  if (failed) return InvalidName();
  lastFile_ = path.string();
  (void)shell::OpenDocument(*app_.Launcher, path);
  SetMousePointer(ui::vbDefault);
}

// Stores the choices in the rules before saving them, then hides the window; the next activation
// reads them back.
void RkGameRecaps::ExitCommand_Click() {
  LeagueRules& rules = app_.League->Rules;
  // The rules keep the position in one byte: a team further down starts the next time at "All Teams".
  const int index = TeamList.ListIndex();
  rules.RecapTeam = static_cast<std::uint8_t>(index >= 0 && index <= 255 ? index : 0);
  rules.RecapGameStars = static_cast<std::uint8_t>(LeadersCheck.Value());
  rules.RecapBoxScore = static_cast<std::uint8_t>(BoxScoreCheck.Value());
  rules.RecapGoals = static_cast<std::uint8_t>(GameScoringPlaysCheck.Value());
  SaveRules(app_.Files, *app_.League);
  Hide();
}

}  // namespace kvx
