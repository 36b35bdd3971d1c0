// Game recaps: the sections a game adds (stars only from a matching schedule
// game, goals up to the penalties, the whole box ending at the MVP line, the box
// replacing the other two), the list entries and default names, and the window
// on a played fixture game: names refused and accepted, HTML escaped, oldest game
// first, a missing box, overwriting, and the choices kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "ResultsGame.h"
#include "league/LeagueRules.h"
#include "league/Schedule.h"
#include "league/Setup.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/BoxScoreFile.h"
#include "results/PostGame.h"
#include "resultswindows/GameRecaps.h"

namespace kvx::test {
namespace {

// Checks recaps at two levels. RecapGameLines and the text helpers are called directly on small
// records built here, with expected lines padded to 115 characters because report lines come back
// at full width. The GameRecaps fixture then plays one scheduled game, opens the window from the
// main menu and reads the files it writes. Games there are shared between the results list in
// memory, its saved file and one box file per game, so the fixture's helpers change these
// together. Records count from 1, with an unused entry at index 0.
std::string Pad(std::string s, std::size_t width = 115) {
  s.resize(width, ' ');
  return s;
}
// The rule line closes each game's part of a recap and also opens the first one.
const std::string kRule(132, '_');

// A box of 40 report lines: the goals end at line 9 (the penalty heading is line
// 11), notables on lines 20-21 and 33-34, the MVP on line 30.
BoxGameRecord SmallBox() {
  BoxGameRecord box;
  // All 150 lines carry their own number, so a wrong range shows at once which lines it took.
  // Those beyond the count of 40 are filled too, and would be noticed if copied.
  for (int i = 1; i <= 150; ++i) box.ReportLines(i) = "line " + std::to_string(i);
  box.ReportLines(11) = "  Penalty Summary";
  box.ReportLines(20) = " Notables: HAR Smith 2 goals";
  box.ReportLines(21) = "           NOR Jones 40 saves";
  box.ReportLines(30) = "  Game MVP: Smith";
  box.ReportLines(33) = "Notables: again";
  box.ReportLineCount = 40;
  // Teams, day and goals are set to agree with the games of ScheduleWith, since stars are taken
  // from a schedule game that matches the box.
  box.Team(1) = 1;
  box.Team(2) = 2;
  box.Day = 5;
  box.Goals(1) = 3;
  box.Goals(2) = 2;
  return box;
}

LeagueData ScheduleWith(int score1, int score2) {
  LeagueData league;
  // Three entries for two games: index 0 is a filler, and GameCount below is 2.
  league.Schedule.assign(3, GameRecord{});
  for (int g = 1; g <= 2; ++g) {
    GameRecord& r = league.Schedule[static_cast<std::size_t>(g)];
    r.Team(1) = 1;
    r.Team(2) = 2;
    r.Day = 5;
    r.Score(1) = static_cast<std::int16_t>(score1);
    r.Score(2) = static_cast<std::int16_t>(score2);
    // Both games match the box equally well and differ just in these texts, so the stars found in
    // a recap tell which game was used.
    for (int k = 1; k <= 3; ++k) r.Star(k) = "Star " + std::to_string(k) + " of game " + std::to_string(g);
  }
  league.GameCount = 2;
  return league;
}

std::vector<std::string> Lines(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int i : numbers) out.push_back(Pad("line " + std::to_string(i)));
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(RecapGameLines, SectionsFollowTheChoices) {
  const std::vector<std::string> header = Join({Lines({1, 2, 3, 4, 5}), {""}});
  const std::vector<std::string> end = {kRule, ""};
  // Star names are 25 characters wide, not 115 like the report lines. Both notables parts follow,
  // and an empty line stands between the groups.
  const std::vector<std::string> stars = {Pad("Star 1 of game 2", 25), Pad("Star 2 of game 2", 25),
                                          Pad("Star 3 of game 2", 25), "",
                                          Pad(" Notables: HAR Smith 2 goals"), Pad("           NOR Jones 40 saves"),
                                          "", Pad("Notables: again"), Pad("line 34")};
  std::vector<std::string> box = Lines({7, 8, 9, 10});
  box.push_back(Pad("  Penalty Summary"));
  for (int i = 12; i <= 19; ++i) box.push_back(Pad("line " + std::to_string(i)));
  box.push_back(Pad(" Notables: HAR Smith 2 goals"));
  box.push_back(Pad("           NOR Jones 40 saves"));
  for (int i = 22; i <= 29; ++i) box.push_back(Pad("line " + std::to_string(i)));
  box.push_back(Pad("  Game MVP: Smith"));
  struct Case {
    const char* what;
    RecapChoices choices;
    int scheduleGoals1;
    bool first;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"header only", {}, 3, false, Join({header, end})},
      {"first game opens with a rule", {}, 3, true, Join({{"", kRule}, header, end})},
      {"stars of the last matching game", {true, false, false}, 3, false, Join({header, stars, end})},
      // A shootout winner's stored score has the extra goal the box goals lack.
      {"no schedule match, no stars", {true, false, false}, 4, false, Join({header, end})},
      {"goals stop two lines before the penalties", {false, true, false}, 3, false,
       Join({header, Lines({6, 7, 8, 9}), end})},
      {"stars then goals", {true, true, false}, 3, false, Join({header, stars, Lines({6, 7, 8, 9}), end})},
      {"box alone, up to the MVP", {false, false, true}, 3, false, Join({header, box, end})},
      {"box leaves out stars and goals", {true, true, true}, 3, false, Join({header, box, end})},
  };
  const BoxGameRecord small = SmallBox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second score stays at 2, as in SmallBox, so the first one alone decides whether the
    // games match.
    const LeagueData league = ScheduleWith(c.scheduleGoals1, 2);
    EXPECT_EQ(RecapGameLines(small, league, c.choices, c.first), c.expected);
  }
}

TEST(RecapGameLines, BoxFromAnotherComputerStaysInItsLines) {
  BoxGameRecord box = SmallBox();
  box.ReportLines(30) = "no mvp here";
  box.ReportLineCount = 32000;  // more lines than a record holds
  box.Team(1) = 250;            // a team this league does not have
  const auto lines = RecapGameLines(box, ScheduleWith(3, 2), {true, false, true}, false);
  ASSERT_EQ(lines.size(), 6u + (150u - 6u) + 2u);
  EXPECT_EQ(lines[lines.size() - 3], Pad("line 150"));

  // A never-written record: its zero bytes read as blanks.
  const BoxGameRecord empty = BoxGameRecord::Layout().Decode(std::vector<std::uint8_t>(kBoxRecordLength, 0));
  // The choices leave the box out, because it would replace the stars and goals that are to be
  // read from the blank record here; the empty league has no schedule game to match.
  for (const std::string& line : RecapGameLines(empty, LeagueData{}, {true, true, false}, false))
    EXPECT_EQ(line.find('\0'), std::string::npos);
}

TEST(RecapTexts, EntriesNamesAndEscapes) {
  LeagueData league;
  league.Teams(1).City = "Boston";
  league.Teams(2).City = "Montreal";
  GameRecord r;
  // The day takes two characters, which is why "October" is followed by two blanks before the 5.
  r.Month = 10;
  r.Day = 5;
  r.Team(1) = 1;
  r.Team(2) = 2;
  r.Score(1) = 3;
  r.Score(2) = 2;
  EXPECT_EQ(RecapGameEntry(league, r), "October  5 Boston 3 Montreal 2");
  r.Month = 2;
  r.Day = 14;
  // The unknown team's city becomes empty text while its score stays: the separating blank and the
  // one in front of the 2 are left side by side.
  r.Team(2) = 999;  // from another computer: no such team
  EXPECT_EQ(RecapGameEntry(league, r), "February 14 Boston 3  2");
  // Month 13 has no name, so the entry starts with the blank that would have followed it.
  r.Month = 13;
  EXPECT_EQ(RecapGameEntry(league, r), " 14 Boston 3  2");

  // The last character of the season text is dropped and a dash added, so "abc" gives "ab-". With
  // two characters or fewer there is no season part, and a blank stands before the date.
  for (const auto& [season, expected] : std::vector<std::pair<std::string, std::string>>{
           {"2024\\", "Recap-2024-12-14-2026"}, {"abc", "Recap-ab-12-14-2026"}, {"ab", "Recap- 12-14-2026"},
           {"", "Recap- 12-14-2026"}})
    EXPECT_EQ(DefaultRecapName(season, "12-14-2026"), expected) << season;

  // The ampersands of the new entities are not escaped a second time: "<" ends as "&lt;", not
  // "&amp;lt;".
  EXPECT_EQ(HtmlEscaped("<b>Smith & \"Jones\"</b>"), "&lt;b&gt;Smith &amp; &quot;Jones&quot;&lt;/b&gt;");
}

class GameRecaps : public ResultsGameTest {
 protected:
  // The schedule has to exist before the game is played, so that the game is one of the schedule
  // and its stars can be found there.
  GameRecaps() {
    WriteSchedule({{10, 5, 1, 2, "CC"}});
    PlayGame();
    main = &StartMain();
  }
  std::filesystem::path LeaguePath(const std::string& name) { return LeagueFile(app.Files, *app.League, name); }
  // Opens the window from the menu and runs `inside` in it; Exit closes it.
  void Recaps(const std::function<void(RkGameRecaps&)>& inside, bool exit = true) {
    // The handler is set before the menu click that opens the window, as the click runs the whole
    // modal session.
    driver.OnModal("RkGameRecaps", [&](ui::Form& f) {
      auto& r = static_cast<RkGameRecaps&>(f);
      inside(r);
      // Exit is what keeps the choices with the rules; a test passes false to hide the window
      // without pressing it.
      if (exit) driver.Click(r, "ExitCommand");
      else r.Hide();
    });
    driver.ClickMenu(*main, "GameRecapsMenu");
  }
  void Name(RkGameRecaps& r, const std::string& name) {
    // The window fills in a default name, which is removed first so that the typed text stands
    // alone.
    r.RecapText.SetText("");
    driver.Type(r, "RecapText", -1, name);
  }
  // The played game's box with its first report line replaced, saved as `boxName`.
  void CopyBox(const std::string& boxName, const std::string& firstLine, int day,
               const std::function<void(BoxGameRecord&)>& change = {}) {
    // BOX1.BOX is the source whatever the target is, so its own first line should be changed after
    // the other boxes have been made from it.
    std::vector<std::uint8_t> bytes = ReadAllBytes(LeaguePath("BOX1.BOX"));
    // The box record is the first kBoxRecordLength bytes of the file. It is decoded, changed and
    // put back in place, and the bytes behind it are copied untouched.
    std::vector<std::uint8_t> first(bytes.begin(), bytes.begin() + kBoxRecordLength);
    BoxGameRecord box = BoxGameRecord::Layout().Decode(first);
    box.ReportLines(1) = firstLine;
    box.Day = static_cast<std::uint8_t>(day);
    // Runs after the line and day are set, so a caller can override them too.
    if (change) change(box);
    auto image = BoxGameRecord::Layout().Encode(box);
    std::copy(image.begin(), image.end(), bytes.begin());
    ReplaceFileContents(LeaguePath(boxName), bytes);
  }
  // The same box as another game of the results file, a day later.
  void AddGame(const std::string& boxName, const std::string& firstLine, int day) {
    CopyBox(boxName, firstLine, day);
    LeagueData& league = *app.League;
    // A copy, not a reference: push_back below may move the vector's elements.
    GameRecord r = league.Results[1];
    r.BoxFile = boxName;
    r.Day = static_cast<std::uint8_t>(day);
    league.Results.push_back(r);
    // The entry at index 0 is not a game and is not counted.
    league.ResultCount = static_cast<int>(league.Results.size()) - 1;
    SaveScores(app.Files, league);
  }
  std::string LastMessage() const {
    // Searches backwards, so other log entries made after the message do not hide it. Without any
    // message the result is empty.
    for (auto it = driver.Log().rbegin(); it != driver.Log().rend(); ++it)
      if (it->rfind("MsgBox: ", 0) == 0) return *it;
    return {};
  }
  // Points to the form returned by StartMain, which the constructor stores here; not owned.
  RKMAINMENU* main = nullptr;
};

TEST_F(GameRecaps, ShowsThePlayedGameAndItsDefaults) {
  ASSERT_EQ(app.League->ResultCount, 1);
  const GameRecord result = app.League->Results[1];
  ASSERT_EQ(Trim(result.BoxFile.Text()), "BOX1.BOX");
  Recaps([&](RkGameRecaps& r) {
    EXPECT_EQ(r.Caption(), "Game Recaps");
    EXPECT_EQ(r.RecapText.Text(), "Recap-Fixture-" + ComputerDateText());
    EXPECT_EQ(r.FileExtLabel.Caption(), ".txt");
    std::vector<std::string> teams;
    for (int i = 0; i < r.TeamList.ListCount(); ++i) teams.push_back(r.TeamList.List(i));
    EXPECT_EQ(teams, (std::vector<std::string>{"All Teams", "Eastgate", "Harbor City", "Northfield", "Pine Ridge"}));
    EXPECT_EQ(r.TeamList.ListIndex(), 0);
    ASSERT_EQ(r.BoxList.ListCount(), 1);
    // The scores are taken from the result, because the test does not fix how the played game
    // ends.
    EXPECT_EQ(r.BoxList.List(0), "October  5 Harbor City" + Str(static_cast<int>(result.Score(1))) + " Northfield" +
                                     Str(static_cast<int>(result.Score(2))));
    // A fresh league's rules: stars on, goals and box off.
    EXPECT_EQ(r.LeadersCheck.Value(), 1);
    EXPECT_EQ(r.GameScoringPlaysCheck.Value(), 0);
    EXPECT_EQ(r.BoxScoreCheck.Value(), 0);
    for (const auto& [control, text] : std::vector<std::pair<ui::CommandButton*, std::string>>{
             {&r.SelectAllCommand, "Select All"},
             {&r.ClearCommand, "Clear"},
             {&r.CreateRecapReportCommand, "Create Recap Report"},
             {&r.ExitCommand, "Exit"}})
      EXPECT_EQ(control->Caption(), text);
    driver.Click(r, "SelectAllCommand");
    EXPECT_TRUE(r.BoxList.Selected(0));
    ASSERT_TRUE(driver.SavePng(r, OutPath("game-recaps.png")));
    EXPECT_EQ(driver.ColorAt(r, 5820, 5000), ui::Rgb(28, 44, 72));  // the window's own blue
    EXPECT_NE(driver.ColorAt(r, 600, 2200), ui::Rgb(28, 44, 72));   // the game list
    // The stars come from the schedule's entry of the game.
    const GameRecord& scheduled = app.League->Schedule.at(1);
    ASSERT_EQ(scheduled.Status.Text(), "P");
    Name(r, "stars");
    driver.Click(r, "CreateRecapReportCommand");
    const std::string text = ReadTextFile(LeaguePath("stars.txt"));
    // Raw keeps the padding of the star fields, so this also checks that the names are written at
    // full width on neighbouring lines.
    EXPECT_NE(text.find(scheduled.Star(1).Raw() + "\r\n" + scheduled.Star(2).Raw()), std::string::npos) << text;
    driver.SelectItem(r, "TeamList", -1, 1);  // Eastgate played no game
    EXPECT_EQ(r.BoxList.ListCount(), 0);
    // With an empty list there is nothing to select, and the window answers with a beep instead of
    // a message.
    driver.Click(r, "SelectAllCommand");
    EXPECT_EQ(driver.Log().back(), "Beep");
    driver.SelectItem(r, "TeamList", -1, 3);  // Northfield, the home side
    EXPECT_EQ(r.BoxList.ListCount(), 1);
  });
}

TEST_F(GameRecaps, RecapNamesAreBareNamesOfTheLeagueFolder) {
  struct Case {
    const char* name;
    std::string message;  // "" when the recap is written
    std::string file;
  };
  const std::string invalid =
      "MsgBox: Invalid File Name! | Invalid file name or missing box file! Path not required. Text file name only!";
  // Names are measured without their outer blanks: "  ab  " counts as two characters and is too
  // short, "abc" is just long enough. Path separators and a drive prefix bring the other message.
  const Case cases[] = {
      {"ab", "MsgBox: Please specify a recap file name! | Please specify a recap file name!", ""},
      {"  ab  ", "MsgBox: Please specify a recap file name! | Please specify a recap file name!", ""},
      {"abc", "", "abc.txt"},
      {"..\\outside", invalid, ""},
      {"sub/inner", invalid, ""},
      {"C:recap", invalid, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launches->Args.clear();
    Recaps([&](RkGameRecaps& r) {
      driver.Click(r, "SelectAllCommand");
      Name(r, c.name);
      // Taken after the typing, so what is compared below is the create click alone.
      const std::size_t logged = driver.Log().size();
      if (!c.message.empty()) driver.AnswerMsgBox(ui::vbOK);
      driver.Click(r, "CreateRecapReportCommand");
      if (c.message.empty()) {
        EXPECT_EQ(driver.Log().size(), logged);
        ASSERT_EQ(launches->Args.size(), 1u);
        // The launcher's last argument is the path of the recap to open.
        EXPECT_EQ(std::filesystem::path(launches->Args[0].back()).filename(), c.file);
        EXPECT_TRUE(std::filesystem::exists(LeaguePath(c.file)));
        EXPECT_EQ(app.Windows->RecapsFromMenu, 1);
        // The opened recap hands the focus back: that activation leaves the window as it is.
        r.Activate();
        EXPECT_EQ(app.Windows->RecapsFromMenu, 0);
        EXPECT_EQ(r.RecapText.Text(), c.name);
        // With the flag used up by the first activation, the second one fills in the default name
        // again.
        r.Activate();
        EXPECT_EQ(r.RecapText.Text(), "Recap-Fixture-" + ComputerDateText());
      } else {
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_TRUE(launches->Args.empty());
      }
      if (c.message == invalid) {
        // After a refused name the window offers the league name from the rules, followed by a
        // blank and the date; the default on opening has a dash there.
        EXPECT_EQ(r.RecapText.Text(), "Recap-" + Trim(app.League->Rules.LeagueName.Text()) + " " + ComputerDateText());
      }
    });
  }
  // The path is not stripped to leave "outside" as a file of the league folder either.
  EXPECT_FALSE(std::filesystem::exists(LeaguePath("outside.txt")));
  // No game chosen.
  Recaps([&](RkGameRecaps& r) {
    driver.Click(r, "ClearCommand");
    driver.AnswerMsgBox(ui::vbOK);
    driver.Click(r, "CreateRecapReportCommand");
    EXPECT_EQ(LastMessage(), "MsgBox: Invalid Selection! | You must select at least one game!");
  });
}

TEST_F(GameRecaps, HtmlRecapEscapesWhatItCopiesAndListsTheOldestGameFirst) {
  // BOX2 is made before BOX1 gets its own first line, and the markup in its text is there to be
  // escaped.
  AddGame("BOX2.BOX", "<b>Second & last</b>", 6);
  CopyBox("BOX1.BOX", "first game", 5);
  Recaps([&](RkGameRecaps& r) {
    driver.SelectItem(r, "RecapFileTypeList", -1, 1);
    EXPECT_EQ(r.FileExtLabel.Caption(), ".htm");
    ASSERT_EQ(r.BoxList.ListCount(), 2);
    // The list and the written recap run in opposite orders; the last two checks of this test
    // compare positions in the file.
    EXPECT_EQ(r.BoxList.List(0).substr(0, 10), "October  6");  // the latest first
    driver.Click(r, "SelectAllCommand");
    Name(r, "night");
    driver.Click(r, "CreateRecapReportCommand");
  });
  // The file type is kept in the set-up at once.
  LoadSetup(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.Setup->Setup.RecapFileType, 1);

  const std::string text = ReadTextFile(LeaguePath("night.htm"));
  // rfind with position 0 tries the very start alone, so this is a test for a prefix.
  EXPECT_EQ(text.rfind("<HTML>\r\n<HEAD>\r\n<BASEFONT FACE=COURIER NEW>\r\n</HEAD>\r\n<BODY>\r\n<PRE>\r\n\r\n", 0), 0u);
  // Each of the two closing tags takes 7 characters and a line end of 2, which makes 18.
  EXPECT_EQ(text.substr(text.size() - 18), "</BODY>\r\n</HTML>\r\n");
  EXPECT_EQ(text.find("</PRE>"), std::string::npos);
  EXPECT_EQ(text.find("<b>"), std::string::npos);
  const std::size_t second = text.find("&lt;b&gt;Second &amp; last&lt;/b&gt;");
  ASSERT_NE(second, std::string::npos);
  const std::size_t oldest = text.find("first game");
  ASSERT_NE(oldest, std::string::npos);
  EXPECT_LT(oldest, second);
}

TEST_F(GameRecaps, MissingBoxFileAndOverwrite) {
  AddGame("BOX2.BOX", "second game", 6);
  // The game stays in the results list, so it can still be selected although its box is gone.
  std::filesystem::remove(LeaguePath("BOX2.BOX"));
  // A league name other than "Fixture" lets the name offered after the failure be told from the
  // default on opening.
  app.League->Rules.LeagueName = "Fixture League";
  SaveRules(app.Files, *app.League);
  Recaps([&](RkGameRecaps& r) {
    // Both games are selected, and the one missing box is enough to fail the recap.
    driver.Click(r, "SelectAllCommand");
    Name(r, "broken");
    driver.AnswerMsgBox(ui::vbOK);
    driver.Click(r, "CreateRecapReportCommand");
    EXPECT_EQ(LastMessage(),
              "MsgBox: Invalid File Name! | Invalid file name or missing box file! Path not required. Text file name only!");
    EXPECT_EQ(r.RecapText.Text(), "Recap-Fixture League " + ComputerDateText());
    // The pointer must be back to normal on the failing path as well.
    EXPECT_EQ(r.MousePointer(), ui::vbDefault);
  });
  EXPECT_TRUE(launches->Args.empty());

  WriteTextFile(LeaguePath("kept.txt"), "older recap");
  // "No" comes first and must leave the viewer unopened: the count after the loop is one launch
  // for both answers.
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(answer);
    Recaps([&](RkGameRecaps& r) {
      // The latest game is at index 0, and that is the one whose box was removed.
      driver.SelectItem(r, "BoxList", -1, 1);  // the played game only
      Name(r, "kept");
      driver.AnswerMsgBox(answer);
      driver.Click(r, "CreateRecapReportCommand");
      EXPECT_EQ(LastMessage(), "MsgBox: Overwrite existing file? | Overwrite existing file?");
    });
  }
  const std::string text = ReadTextFile(LeaguePath("kept.txt"));
  // The file now starts like a new recap, so the older text was replaced, not added to.
  EXPECT_EQ(text.rfind("\r\n" + kRule + "\r\n", 0), 0u);
  EXPECT_EQ(launches->Args.size(), 1u);
}

TEST_F(GameRecaps, BoxFromAnotherComputerIsReadWithinItsRanges) {
  AddGame("BOX2.BOX", "from elsewhere", 6);
  // The box file alone is rewritten; the results entry keeps its valid teams, so the game can
  // still be listed and chosen.
  CopyBox("BOX2.BOX", "from elsewhere", 6, [](BoxGameRecord& box) {
    box.Team(1) = 250;  // no team of this league
    box.Team(2) = 0;
    box.ReportLineCount = 32000;
    for (int i = 7; i <= 150; ++i) box.ReportLines(i) = "elsewhere " + std::to_string(i);
  });
  Recaps([&](RkGameRecaps& r) {
    r.BoxScoreCheck.SetValue(1);
    driver.SelectItem(r, "BoxList", -1, 0);
    Name(r, "elsewhere");
    driver.Click(r, "CreateRecapReportCommand");
  });
  const std::vector<std::string> lines = ReadTextLines(LeaguePath("elsewhere.txt"));
  ASSERT_EQ(lines.size(), 2u + 6u + 144u + 2u);
  EXPECT_EQ(Trim(lines[2]), "from elsewhere");
  EXPECT_EQ(Trim(lines[lines.size() - 3]), "elsewhere 150");
  // The team numbers of the box reach the game state as stored, so code that reads SideTeam
  // afterwards can meet 250 or 0.
  EXPECT_EQ(app.State->SideTeam(1), 250);
  EXPECT_EQ(app.State->SideTeam(2), 0);
}

TEST_F(GameRecaps, ChoicesAreKeptWithTheRulesOnExit) {
  Recaps([&](RkGameRecaps& r) {
    driver.SelectItem(r, "TeamList", -1, 2);  // Harbor City
    // A click toggles the box, so from the defaults the box score goes on and the stars go off,
    // while the goals stay off untouched.
    driver.Click(r, "BoxScoreCheck");
    driver.Click(r, "LeadersCheck");
  });
  // Reading the rules back from the file shows that Exit saved them and did not just change them
  // in memory.
  LoadRules(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.League->Rules.RecapTeam, 2);
  EXPECT_EQ(app.League->Rules.RecapBoxScore, 1);
  EXPECT_EQ(app.League->Rules.RecapGameStars, 0);
  EXPECT_EQ(app.League->Rules.RecapGoals, 0);
  Recaps([&](RkGameRecaps& r) {
    EXPECT_EQ(r.TeamList.ListIndex(), 2);
    EXPECT_EQ(r.BoxList.ListCount(), 1);
    EXPECT_EQ(r.BoxScoreCheck.Value(), 1);
    EXPECT_EQ(r.LeadersCheck.Value(), 0);
  });
  // A position beyond the list starts at "All Teams".
  app.League->Rules.RecapTeam = 9;
  SaveRules(app.Files, *app.League);
  Recaps(
      [&](RkGameRecaps& r) {
        EXPECT_EQ(r.TeamList.ListIndex(), 0);
        EXPECT_EQ(app.League->Rules.RecapTeam, 0);
      },
      false);
}

}  // namespace
}  // namespace kvx::test
