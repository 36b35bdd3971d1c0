// The game-finished dialog after a played fixture game: score and stars, the
// e-mail buttons' enabling, the hand-off of the two results e-mails to the mail
// client (recipients, subject, attachment) and their failures, the report
// buttons, and the OK step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "ResultsGame.h"
#include "fixtures/TestPictures.h"
#include "league/AddressBook.h"
#include "league/PlayerRepairs.h"
#include "platform/files/RecordFile.h"
#include "reports/ReportFile.h"
#include "reports/StatReport.h"
#include "presentation/GameScreenDisplay.h"
#include "resultswindows/GameDone.h"
#include "resultswindows/ResultsWindows.h"
#include "resultswindows/PhotosGeneric.h"

namespace kvx::test {
namespace {

// Plays a fixture game for each GameDone test, pins its result to 3-2 in the shared game state and
// then works the modal dialog through a scripted driver. A handler given to OnModal runs while its
// form is open, so it has to be registered before the call that opens the form; the report viewer
// nested inside the dialog follows the same order. E-mails are judged by the recorded launches,
// which hold the program and its arguments. Pressing OK changes the game state and reloads the
// teams, so values are set again before another showing.
bool Has(const std::vector<std::string>& v, const std::string& x) { return std::find(v.begin(), v.end(), x) != v.end(); }
// An absent option and an option that ends the list both give "(none)", so a failed comparison
// prints readable text and the end of the vector is not dereferenced.
std::string After(const std::vector<std::string>& v, const std::string& option) {
  const auto it = std::find(v.begin(), v.end(), option);
  return it == v.end() || it + 1 == v.end() ? std::string("(none)") : *(it + 1);
}

// The two flags are independent: a member with both set is expected among the recipients of both
// e-mails.
struct Member {
  const char* name;
  const char* email;
  int autoReport;
  int statistician;
};

class GameDone : public ResultsGameTest {
 protected:
  GameDone() {
    StartMain();
    PlayGame();
    // The played result is overwritten so the tests can name fixed scores and titles. Kind "L"
    // with client "N" is the pair for which the mail buttons are enabled, and round 1 adds no
    // shootout goal to the labels.
    GameState& s = *app.State;
    s.Score(1) = 3;
    s.Score(2) = 2;
    s.ShootoutRound = 1;
    s.CurrentGameKind = "L";
    s.InternetClient = "N";
    s.GameInProgress = "Y";
  }
  void WriteBook(const std::vector<Member>& members) {
    AddressBook& book = app.League->LeagueAddressBook;
    // Starting from an empty book keeps members of an earlier case from staying behind in higher
    // slots when the next list is shorter.
    book = AddressBook{};
    int k = 0;
    for (const Member& m : members) {
      // Slots count from 1, so the first member of the list lands in slot 1.
      ++k;
      book.SlotUsed(k) = 1;
      book.MemberName(k) = std::string(m.name);
      book.MemberEmail(k) = std::string(m.email);
      book.AutoReport(k) = static_cast<std::uint8_t>(m.autoReport);
      book.LeagueStatistician(k) = static_cast<std::uint8_t>(m.statistician);
    }
    // The file is written once all slots are filled, so the book on disk and the one in memory
    // agree.
    SaveAddressBook(app.Files, *app.League);
  }
  // The cities in memory (OK reloads the teams from their files).
  void NameCities() {
    app.League->Teams(1).City = "Boston";
    app.League->Teams(2).City = "Montreal";
  }
  // Shows the dialog for the finished game, runs `inside`, then presses OK.
  void Show(const std::function<void(RKGAMEDONE&)>& inside) {
    // Repeated at each showing because the OK of the previous one replaced the city names with
    // those of the team files.
    NameCities();
    driver.OnModal("RKGAMEDONE", [&](ui::Form& f) {
      inside(static_cast<RKGAMEDONE&>(f));
      // `inside` may already have closed the form; pressing OK is left out then.
      if (f.Visible()) driver.Click(f, "Command1");
    });
    ShowGameDoneDialog(ui, app);
  }
  // Opens the box score in the viewer and closes it, leaving the game's box file.
  void OpenBox(RKGAMEDONE& d) {
    // The viewer opens during the Command2 click below, so its handler has to be waiting by then.
    driver.OnModal("RKSTATREPORT", [&](ui::Form& v) { driver.ClickMenu(v, "EXITPRINT"); });
    driver.Click(d, "Command2");
  }
};

TEST_F(GameDone, ScoreLabelsAndMailButtonsFollowKindClientAndShootout) {
  struct Case {
    const char* kind;
    const char* client;
    int shootoutRound, shootout1, shootout2, score1, score2;
    bool mail;
    const char* points1;
    const char* points2;
  };
  // Rows four and five are tied games decided in a shootout: at 2-2 with shootout goals 1 and 2,
  // the second label shows 2 + 1 = 3; at 12-12 with 3 and 1, the first shows 13. Captions are
  // right-aligned in four characters.
  const Case cases[] = {
      {"L", "N", 1, 0, 0, 3, 2, true, "   3", "   2"},
      {"E", "N", 1, 0, 0, 3, 2, false, "   3", "   2"},  // exhibition
      {"L", "Y", 1, 0, 0, 3, 2, false, "   3", "   2"},  // internet client
      {"L", "N", 4, 1, 2, 2, 2, true, "   2", "   3"},  // home side won the shootout
      {"L", "N", 4, 3, 1, 12, 12, true, "  13", "  12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.client + std::to_string(c.shootoutRound) + std::to_string(c.score1));
    // All the fields a case depends on are set again, because OK of the previous case has changed
    // the state; it puts InternetClient back to "N", for example.
    GameState& s = *app.State;
    s.CurrentGameKind = c.kind;
    s.InternetClient = c.client;
    s.ShootoutRound = c.shootoutRound;
    s.ShootoutGoals(1) = c.shootout1;
    s.ShootoutGoals(2) = c.shootout2;
    s.Score(1) = c.score1;
    s.Score(2) = c.score2;
    Show([&](RKGAMEDONE& d) {
      EXPECT_EQ(d.TeamLabel(1).Caption(), " Boston");
      EXPECT_EQ(d.TeamLabel(2).Caption(), " Montreal");
      EXPECT_EQ(d.PointsLabel(1).Caption(), c.points1);
      EXPECT_EQ(d.PointsLabel(2).Caption(), c.points2);
      EXPECT_EQ(d.EmailFrame.Enabled(), c.mail);
      EXPECT_EQ(d.SendBoxScoreCommand.Enabled(), c.mail);
      EXPECT_EQ(d.StatisticianCommand.Enabled(), c.mail);
      EXPECT_EQ(app.Windows->ResultsShown, 1);
      // The labels take the home colours of their own team, for the second side as well as the
      // first.
      EXPECT_EQ(d.PointsLabel(1).ForeColor(), app.League->Teams(1).HomeForeColor);
      EXPECT_EQ(d.PointsLabel(2).BackColor(), app.League->Teams(2).HomeBackColor);
    });
    // The title of the e-mails keeps the score without the shootout goal.
    NameCities();
    // Str puts a blank before a number that is not negative, so 3 and 2 give "Boston 3 Montreal
    // 2". A 2-2 game won in the shootout stays "Boston 2 Montreal 2" here although its label shows
    // 3.
    EXPECT_EQ(GameTitle(*app.League, s), "Boston" + Str(c.score1) + " Montreal" + Str(c.score2));
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (c.client == std::string("Y")) {
      EXPECT_EQ(s.GameOver, "N");
    }
  }
}

TEST(PhotoNames, UsableNamesAndTheStandardName) {
  struct Case {
    const char* name;
    bool usable;
  };
  // Upper-case extensions pass. "x.jpg" has one character before the dot and fails, while the two
  // of "A1" and "9x" are enough; a leading 0 or underscore, a slash and a .png extension are
  // refused.
  const Case cases[] = {
      {"lee_ann.jpg", true}, {"A1.JPEG", true},   {"9x.bmp", true},     {"face.gif", true},  {"clip.WMF", true},
      {"x.jpg", false},      {"0abc.jpg", false}, {"a/b.jpg", false},   {"ab.png", false},   {"_ab.jpg", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsablePhotoName(c.name), c.usable) << c.name;
  PlayerRecord p;
  p.LastName = std::string("Lindqvist");
  p.FirstName = std::string("Annika");
  EXPECT_EQ(StandardPhotoName(p), "Lindqvist_Annika.jpg");
  // The parts come to 15 + 1 + 5 + 4 = 25 characters: the last name stays whole and the first name
  // is cut to "Chris" to make room for the underscore and ".jpg".
  p.LastName = std::string("Vanderhoeven-Ba");
  p.FirstName = std::string("Christophersen");
  // A long name keeps its extension inside the 25 characters of the field.
  EXPECT_EQ(StandardPhotoName(p), "Vanderhoeven-Ba_Chris.jpg");
}

TEST_F(GameDone, StarPhotosFallBackToTheGenericPictureAndRenameOnlyInMemory) {
  struct Case {
    const char* photo;
    int bytes;  // of the file written under that name; -1 none, 0 the small picture
    bool own;   // the player's own picture is shown
    bool renamed;
  };
  // Renaming depends on the name, not on whether a picture loads: "short.bmp" and "missing.bmp"
  // are usable names and stay, whereas "x.bmp" has a good picture on disk and still gets the
  // standard name and the generic picture.
  const Case cases[] = {
      {"star.bmp", 0, true, false},   {"short.bmp", 19, false, false}, {"missing.bmp", -1, false, false},
      {"a/b.bmp", 0, false, true},    {"x.bmp", 0, false, true},        {"0star.bmp", 0, false, true},
  };
  GameState& s = *app.State;
  // Side and slot count from 1, so a star must have been chosen before they can index the players
  // below.
  ASSERT_GE(s.StarSide(1), 1);
  ASSERT_GE(s.StarSlot(1), 1);
  // A reference into the game state, so the photo name set here is the one the dialog reads, and
  // its rename can be seen afterwards.
  PlayerRecord& star = s.SidePlayers(s.StarSide(1), s.StarSlot(1));
  // Size and write time are both kept, so a file rewritten at the same length can still show up.
  // The iterator does not descend into subfolders.
  auto folderState = [&] {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& e : std::filesystem::directory_iterator(LeagueFile(app.Files, *app.League, "KVX.txt").parent_path()))
      if (e.is_regular_file()) files[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
    return files;
  };
  const auto before = folderState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.photo);
    star.PhotoFile = std::string(c.photo);
    // No file is made for "a/b.bmp", whose slash would name a subfolder, nor for the case with -1.
    if (c.bytes >= 0 && std::string(c.photo).find('/') == std::string::npos) {
      const auto path = app.Files.ToHost(app.Setup->PhotoFolder + c.photo);
      std::filesystem::create_directories(path.parent_path());
      std::vector<std::uint8_t> bytes = c.bytes == 0 ? Bmp(10, 10, ui::Rgb(200, 0, 0)) : std::vector<std::uint8_t>(c.bytes, 'B');
      // The temporary stream is closed at the end of this statement, so the file is complete
      // before the dialog opens.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    }
    Show([&](RKGAMEDONE& d) {
      EXPECT_EQ(d.StarLabel(1).Caption(), Trim(star.LastName.Text()));
      ASSERT_TRUE(d.StarPicture(1).Visible());
      // The test picture is 10 pixels wide, and that width is how it is told from a generic one.
      EXPECT_EQ(d.StarPicture(1).Picture().PixelWidth() == 10, c.own);
      if (!c.own) {
        // A player whose Position(4) is 1 gets generic picture 4, and the others get picture 1.
        const int kind = star.Position(4) == 1 ? 4 : 1;
        EXPECT_EQ(d.StarPicture(1).Picture().PixelWidth(),
                  ui.Get<RkPhotosGeneric>().GenericImage(kind).Picture().PixelWidth());
      }
      EXPECT_NEAR(d.StarPicture(1).Width(), 0.666 * d.StarPicture(1).Height(), 1);
    });
    EXPECT_EQ(Trim(star.PhotoFile.Text()), c.renamed ? StandardPhotoName(star) : std::string(c.photo));
  }
  // Nothing of the league was written: the player file keeps the photo name it had.
  EXPECT_EQ(folderState(), before);
}

TEST_F(GameDone, MailsTheBoxToAutomaticReportMembersAndTheGameFileToTheStatistician) {
  // Bo and Cy have the report flag but are left out for a too short address or name. Eve has both
  // flags and belongs in both e-mails, Fay has neither.
  WriteBook({{"Ann Lee", "ann@league.org", 1, 0},
             {"Bo Ek", "b@c.de", 1, 0},             // e-mail of 6 characters
             {"Cy", "cy@league.org", 1, 0},          // name of 2 characters
             {"Dee Stat", "stats@league.org", 0, 1},
             {"Eve Ray", "eve@league.org", 1, 1},
             {"Fay Off", "fay@league.org", 0, 0}});
  Show([&](RKGAMEDONE& d) {
    // The box has to be opened first: that leaves the box file which the game file is later
    // compared with.
    OpenBox(d);
    EXPECT_EQ(app.Windows->CurrentReport, "BOX");
    EXPECT_EQ(app.State->BoxFileName, "BOX-EX.box");
    driver.Click(d, "SendBoxScoreCommand");
    ASSERT_EQ(launches->Args.size(), 1u);
    const auto& box = launches->Args[0];
    EXPECT_EQ(launches->Programs[0], "xdg-email");
    EXPECT_EQ(After(box, "--subject"), "Boston 3 Montreal 2");
    EXPECT_TRUE(Has(box, "ann@league.org"));
    EXPECT_TRUE(Has(box, "eve@league.org"));
    for (const char* not_ : {"b@c.de", "cy@league.org", "stats@league.org", "fay@league.org"})
      EXPECT_FALSE(Has(box, not_)) << not_;
    // Recipients follow the order of the slots: Ann is in slot 1, Eve in slot 5.
    EXPECT_LT(std::find(box.begin(), box.end(), "ann@league.org"), std::find(box.begin(), box.end(), "eve@league.org"));
    EXPECT_FALSE(Has(box, "--attach"));
    // The body is the report file, each line after a line break.
    EXPECT_NE(After(box, "--body").find(ReadReportFile(app.Files, *app.League).at(0)), std::string::npos);
    EXPECT_FALSE(d.SendBoxScoreCommand.Enabled());

    driver.Click(d, "StatisticianCommand");
    // Launches add up while the dialog is open, so the second e-mail is found at index 1.
    ASSERT_EQ(launches->Args.size(), 2u);
    const auto& data = launches->Args[1];
    EXPECT_EQ(After(data, "--subject"), "Boston 3 Montreal 2 .RKX game file");
    EXPECT_EQ(After(data, "--body"), "Attached please find the following .RKX file in zipped format:\nBoston 3 Montreal 2    ");
    const auto archive = LeagueFile(app.Files, *app.League, "Boston 3 Montreal 2.zip");
    // The attachment is given as an absolute path, which does not depend on the working folder of
    // the program that opens it.
    EXPECT_EQ(After(data, "--attach"), std::filesystem::absolute(archive).string());
    EXPECT_TRUE(Has(data, "stats@league.org"));
    EXPECT_TRUE(Has(data, "eve@league.org"));
    EXPECT_FALSE(Has(data, "ann@league.org"));
    const auto gameFile = ReadAllBytes(LeagueFile(app.Files, *app.League, "Boston 3 Montreal 2.RKX"));
    const auto boxFile = ReadAllBytes(LeagueFile(app.Files, *app.League, "BOX-EX.box"));
    ASSERT_EQ(gameFile.size(), 120000u);
    // The game file equals the first 120000 bytes of the box file.
    EXPECT_TRUE(std::equal(gameFile.begin(), gameFile.end(), boxFile.begin()));
    // A zip archive without entries takes 22 bytes, so the bound rules out an empty one.
    EXPECT_GT(std::filesystem::file_size(archive), 100u);
    EXPECT_FALSE(d.StatisticianCommand.Enabled());
    ASSERT_TRUE(driver.SavePng(d, OutPath("game-done.png")));
    EXPECT_EQ(driver.ColorAt(d, d.PointsLabel(1).Left() + 30, d.PointsLabel(1).Top() + 30),
              app.League->Teams(1).HomeBackColor);
  });
  // The next game's dialog offers both buttons again.
  Show([&](RKGAMEDONE& d) {
    EXPECT_TRUE(d.SendBoxScoreCommand.Enabled());
    EXPECT_TRUE(d.StatisticianCommand.Enabled());
  });
}

TEST_F(GameDone, FailuresSayUnableToSendAndAreNeverTakenAsSent) {
  struct Case {
    const char* what;
    std::vector<Member> book;
    bool launcherWorks;
    const char* button;
    const char* message;  // "" none
    int launches;
    bool enabledAfter;
  };
  // A launch count of 0 means the e-mail was stopped before any program was started. The button
  // stays enabled when there is nobody to send to, but is disabled after a failed attempt, so the
  // message is what tells failure from success.
  const Case cases[] = {
      {"no mail client, box", {{"Ann Lee", "ann@league.org", 1, 1}}, false, "SendBoxScoreCommand", "Unable to send boxscore!", 1, false},
      {"no mail client, data", {{"Ann Lee", "ann@league.org", 1, 1}}, false, "StatisticianCommand", "Unable to send boxscore!", 1, false},
      {"address that is an option", {{"Ann Lee", "-x@league.org", 1, 0}}, true, "SendBoxScoreCommand", "Unable to send boxscore!", 0, false},
      {"nobody takes reports", {{"Ann Lee", "ann@league.org", 0, 1}}, true, "SendBoxScoreCommand", "", 0, true},
      {"no statistician", {{"Ann Lee", "ann@league.org", 1, 0}}, true, "StatisticianCommand",
       "You must specify a statistician in your league address book!", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBook(c.book);
    launches->Works = c.launcherWorks;
    launches->Args.clear();
    // The log runs on through all cases; entries from this position on belong to the current one.
    const std::size_t logged = driver.Log().size();
    if (*c.message) driver.AnswerMsgBox(ui::vbOK);
    Show([&](RKGAMEDONE& d) {
      OpenBox(d);
      driver.Click(d, c.button);
      EXPECT_EQ(static_cast<int>(launches->Args.size()), c.launches);
      auto& button = std::string(c.button) == "SendBoxScoreCommand" ? d.SendBoxScoreCommand : d.StatisticianCommand;
      EXPECT_EQ(button.Enabled(), c.enabledAfter);
    });
    std::vector<std::string> boxes;
    for (std::size_t i = logged; i < driver.Log().size(); ++i)
      if (driver.Log()[i].rfind("MsgBox", 0) == 0) boxes.push_back(driver.Log()[i]);
    if (*c.message) {
      ASSERT_EQ(boxes.size(), 1u);
      // The log puts the title before the bar and the text after it; this dialog uses the same
      // words for both.
      EXPECT_EQ(boxes[0], std::string("MsgBox: ") + c.message + " | " + c.message);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(GameDone, OkEndsTheGameAndGivesTheMenusBackWhileTheCloseBoxDoesNot) {
  RKMAINMENU& main = *ui.Peek<RKMAINMENU>();
  // The menus are disabled first, so that enabling them again can be seen.
  for (const char* m : {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu"}) main.FindItem(m)->SetEnabled(false);
  driver.OnModal("RKGAMEDONE", [&](ui::Form& f) { f.Close(); });
  NameCities();
  ShowGameDoneDialog(ui, app);
  EXPECT_EQ(app.State->GameInProgress, "Y");
  EXPECT_FALSE(main.FindItem("PlayMenu")->Enabled());

  // Set to "Y" so that the "N" expected after OK has to come from OK itself.
  app.State->InternetClient = "Y";
  Show([&](RKGAMEDONE&) {});
  EXPECT_EQ(app.State->GameInProgress, "N");
  EXPECT_EQ(app.State->InternetClient, "N");
  EXPECT_EQ(app.State->NewsDirty, "Y");
  for (const char* m : {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu"})
    EXPECT_TRUE(main.FindItem(m)->Enabled()) << m;
  EXPECT_FALSE(ui.Peek<RKGAMEDONE>()->Visible());
}

TEST_F(GameDone, TheGameScreenDisplayOpensTheDialogWhenTheEngineAsks) {
  GameScreenDisplay display(ui);
  UseResultsWindows(display, ui, app);
  NameCities();
  // The expectation inside the handler would never run if the dialog stayed closed; this flag
  // makes that a failure.
  bool shown = false;
  driver.OnModal("RKGAMEDONE", [&](ui::Form& f) {
    shown = true;
    EXPECT_EQ(static_cast<RKGAMEDONE&>(f).TeamLabel(2).Caption(), " Montreal");
    driver.Click(f, "Command1");
  });
  static_cast<GameDisplay&>(display).ShowGameDoneWindow();
  EXPECT_TRUE(shown);
}

TEST_F(GameDone, SummaryAndPlayByPlayGoToTheReportRouter) {
  app.Setup->Setup.ReportOutput = 0;  // reports in the viewer
  struct Case {
    const char* button;
    const char* kind;
  };
  for (const Case c : {Case{"Command3", "FINEPRINTz"}, Case{"PlayByPlayCommand", "PLAYBYPLAY"}}) {
    Show([&](RKGAMEDONE& d) {
      driver.OnModal("RKSTATREPORT", [&](ui::Form& v) {
        EXPECT_EQ(app.Windows->CurrentReport, c.kind);
        EXPECT_FALSE(ReadReportFile(app.Files, *app.League).empty());
        driver.ClickMenu(v, "EXITPRINT");
      });
      driver.Click(d, c.button);
      // The report kind is still set after the viewer has closed.
      EXPECT_EQ(app.Windows->CurrentReport, c.kind);
    });
  }
}

}  // namespace
}  // namespace kvx::test
