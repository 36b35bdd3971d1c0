#pragma once
// RkGameRecaps ("Game Recaps"): writes a recap of chosen played games into one
// text or HTML file of the league folder and opens it with the desktop's handler,
// for pasting into an e-mail or a web page. Each game gives the header of its
// stored text box score and, as chosen, its stars and notables, its goals, or the
// whole box score. The team shown, the three choices and the file type are kept
// (the first four with the league rules, the file type in the set-up).

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/ui/Ui.h"
#include "results/BoxScore.h"

namespace kvx {

// What a recap writes for each game.
struct RecapChoices {
  bool Stars = false;  // "Game Stars": the stars and the notables
  bool Goals = false;  // "Goals": the goal summary
  bool Box = false;    // "Box": the whole box score (the other two are then left out)
};

// The entry of a played game in the game list: "October  5 Boston 3 Montreal 2".
// Team numbers and months outside their ranges give empty names.
std::string RecapGameEntry(const LeagueData& league, const GameRecord& result);

// The default recap name: "Recap-" + the season's folder name without its last
// character (the backslash) + "-" + the date, or "Recap- " + the date when the
// season text is shorter than 3 characters.
std::string DefaultRecapName(const std::string& seasonText, const std::string& date);

// The lines one game adds to a recap, from its box record and the league's
// schedule (whose matching game gives the stars). `first` adds the opening rule.
// A box from another computer is taken as it is only within its ranges: the line
// count is held to the lines a record has.
std::vector<std::string> RecapGameLines(const BoxGameRecord& box, const LeagueData& league, const RecapChoices& choices,
                                        bool first);

// Text made safe for an HTML page: &, <, > and " written as entities.
std::string HtmlEscaped(const std::string& text);

class RkGameRecaps : public ui::Form {
 public:
  RkGameRecaps(ui::UiContext& ui, App& app);

  // The box file behind each game list entry, and the team numbers behind the
  // team list's entries 1..n (sorted by city).
  const std::vector<std::string>& BoxFiles() const { return boxFiles_; }
  const std::vector<int>& SortedTeams() const { return sortedTeams_; }
  // The recap file last written (host path), empty before the first.
  const std::string& LastRecapFile() const { return lastFile_; }

  // ---- controls ----
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::ComboBox TeamList{*this, "TeamList"};
  ui::Label Label3{*this, "Label3"};
  ui::ListBox BoxList{*this, "BoxList"};
  ui::CommandButton SelectAllCommand{*this, "SelectAllCommand"};
  ui::CommandButton ClearCommand{*this, "ClearCommand"};
  ui::Frame IncludeFrame{*this, "IncludeFrame"};
  ui::CheckBox LeadersCheck{IncludeFrame, "LeadersCheck"};
  ui::CheckBox GameScoringPlaysCheck{IncludeFrame, "GameScoringPlaysCheck"};
  ui::CheckBox BoxScoreCheck{IncludeFrame, "BoxScoreCheck"};
  ui::Label Label4{*this, "Label4"};
  ui::ComboBox RecapFileTypeList{*this, "RecapFileTypeList"};
  ui::Label Label5{*this, "Label5"};
  ui::TextBox RecapText{*this, "RecapText"};
  ui::Label FileExtLabel{*this, "FileExtLabel"};
  ui::CommandButton CreateRecapReportCommand{*this, "CreateRecapReportCommand"};
  ui::CommandButton ExitCommand{*this, "ExitCommand"};

 private:
  void Form_Load();
  void Form_Activate();
  void RecapFileTypeList_Click();
  void BuildBoxList();
  void SelectAll(bool selected);
  void CreateRecapReportCommand_Click();
  void ExitCommand_Click();
  std::string SeasonText();
  // The name the window falls back to after a failed recap.
  void InvalidName();

  App& app_;
  std::vector<int> sortedTeams_;
  std::vector<std::string> boxFiles_;
  std::string lastFile_;
};

}  // namespace kvx
