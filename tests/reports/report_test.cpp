// The report file protocol: line styles by kind, the HTML page and the team page
// name, the printer's font size, and the router by kind and preference.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowFixture.h"
#include "platform/text/TextFile.h"
#include "reports/ReportFile.h"
#include "reports/ReportRouter.h"
#include "reports/StatReport.h"

namespace kvx::test {
namespace {

// Each sample line is classified twice, for the screen and for paper, because the two media do not
// mark the same lines. A BOX total is plain in the viewer and bold on paper, while the DATABASE
// line with "FO%" is a header in the viewer and plain on paper.
TEST(ReportLineStyle, KindsMarkTheirHeaderAndBoldLines) {
  struct Case {
    const char* kind;
    int n;
    const char* line;
    LineStyle viewer;
    LineStyle paper;
  };
  using L = LineStyle;
  const Case cases[] = {
      {"DATA", 1, "Title", L::Bold, L::Plain},  // the viewer always inverts line 1
      {"DATA", 2, "Anything EV", L::Plain, L::Plain},
      {"BOX", 5, "  Player       G A P  TOI  ", L::Header, L::Header},
      {"BOXSCORE", 5, "Scoring Summary", L::Header, L::Header},
      {"BOX", 6, "Player   G A SOG 1  ", L::Header, L::Header},  // the last five characters begin with "SOG"
      {"BOX", 7, "  Shootout", L::Header, L::Header},
      {"BOX", 8, "  TOTAL      3 5", L::Plain, L::Bold},
      {"DATABASE", 1, "Power", L::Header, L::Header},
      {"DATABASE", 3, "  C   FO%", L::Header, L::Plain},
      {"STANDINGS", 2, "Team  W  L  Last 10   ", L::Header, L::Header},
      {"RECORDS", 4, "most goals (season)", L::Bold, L::Bold},
      {"RECORDS", 4, "  Most assists in a game)  ", L::Bold, L::Bold},
      {"LEADERS", 1, "Leaders", L::Bold, L::Bold},
      {"LEADERS", 2, "Points", L::Plain, L::Plain},
      {"QUICKLEAGUEREPORT", 3, "Power Rankings", L::Header, L::Plain},
      {"REALVSREPLAY", 3, " Name  PROD ", L::Header, L::Header},
      {"PLAYERREPORT", 3, "  Ratings: 7", L::Header, L::Header},
      {"GAMEPLAN", 3, " Rotation", L::Header, L::Header},
      {"TEAMREPORT", 3, "Name   Age", L::Header, L::Header},
      {"TEAMREPORT", 3, "Name    FO%", L::Header, L::Header},
      {"PLAYBYPLAY", 3, "Shot (save)", L::Plain, L::Plain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportLineStyle(c.kind, c.n, c.line, ReportMedium::Viewer), c.viewer) << c.kind << " " << c.line;
    EXPECT_EQ(ReportLineStyle(c.kind, c.n, c.line, ReportMedium::Paper), c.paper) << c.kind << " " << c.line;
  }
}

TEST(HtmlPage, OpeningAndClosingLinesBoldFirstLineAndEscapedText) {
  const std::string open = "<HTML>\r\n<HEAD>\r\n<BASEFONT FACE=COURIER NEW>\r\n<BODY>\r\n<PRE>\r\n";
  const std::string close = "</PRE>\r\n</BODY>\r\n</HEAD>\r\n</HTML>\r\n";
  // Element 0 of the lines is a placeholder; the report starts at element 1 and the second
  // argument is its line count. With a count of 0 only the fixed opening and closing remain.
  EXPECT_EQ(HtmlStatReportPage({""}, 0), open + close);
  EXPECT_EQ(HtmlStatReportPage({"", "Title", ".hidden", "A & B <i>\"x\"</i>"}, 3),
            open + "<B>Title\r\n" + "</B>A &amp; B &lt;i&gt;&quot;x&quot;&lt;/i&gt;\r\n" + close);
  // A report whose first line is hidden has no bold opening at all.
  EXPECT_EQ(HtmlStatReportPage({"", ".x", "Line"}, 2), open + "</B>Line\r\n" + close);
}

TEST(HtmlPage, TeamPageNameKeepsOnlySafeCharacters) {
  // Outer spaces, dots, slashes, backslashes and colons are dropped, while a space inside the name
  // stays: "St. Louis/East" becomes "St LouisEast". When nothing is left, as with "///", the page
  // falls back to TEMPKVX.htm.
  const std::pair<const char*, const char*> cases[] = {
      {"  Harbor City   ", "Harbor City.htm"},
      {"..\\..\\evil", "evil.htm"},
      {"St. Louis/East", "St LouisEast.htm"},
      {"C:", "C.htm"},
      {"///", "TEMPKVX.htm"},
  };
  for (const auto& [city, page] : cases) EXPECT_EQ(TeamPageName(city), page) << city;
}

TEST(PrintSize, SeventyOneCharactersSwitchTheWholeReportToEight) {
  const std::string seventy(70, 'x');
  // 70 characters is the longest line that still prints at size 9; one more anywhere in the report
  // gives 8.
  EXPECT_EQ(PrintFontSize({"", seventy, "short"}, 2), 9);
  EXPECT_EQ(PrintFontSize({"", "short", seventy + "y"}, 2), 8);
  EXPECT_EQ(PrintFontSize({"", "short", seventy + "y"}, 1), 9);  // only the lines the report holds count
}

// Records what would be started instead of starting it.
struct RecordingLauncher : shell::Launcher {
  // One element for each start: the program first, then its arguments in order. Tests read the
  // program as the first item and the opened file as the last.
  std::vector<std::vector<std::string>> Calls;
  bool Start(const std::string& program, const std::vector<std::string>& args) override {
    std::vector<std::string> call{program};
    call.insert(call.end(), args.begin(), args.end());
    Calls.push_back(call);
    // Reports success, so the code under test takes the path of a program that did start.
    return true;
  }
};

class ReportRouter : public MainWindowTest {
 protected:
  ReportRouter() {
    auto launcher = std::make_unique<RecordingLauncher>();
    // The plain pointer is taken before ownership moves to app. It stays valid only while app
    // keeps this launcher.
    launches = launcher.get();
    app.Launcher = std::move(launcher);
  }
  RecordingLauncher* launches;
};

TEST_F(ReportRouter, RoutesByKindAndPreference) {
  // The two output settings, the route expected from them, and the file that should be opened,
  // empty when no program is to be started.
  struct Case {
    const char* kind;
    int reportOutput, boxOutput;
    int mode;
    const char* opened;
  };
  // BOX and BOXSCORE follow the box setting and the other kinds follow the general one: BOXSCORE
  // with 0 and 2 takes route 2, the HTML page. Route 0 is the viewer, 1 the text file, and 3 does
  // nothing.
  const Case cases[] = {
      {"BOX", 1, 0, 0, ""},  // the defaults: box scores to the viewer, the rest to the editor
      {"DATA", 1, 0, 1, "KVX.txt"},
      {"BOXSCORE", 0, 2, 2, "TEMPKVX.htm"},
      {"STANDINGS", 2, 0, 2, "TEMPKVX.htm"},
      {"DATA", 3, 0, 3, ""},  // shows nothing
  };
  StartMain();
  WriteReportFile(app.Files, *app.League, {"Title", "a < b"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.reportOutput));
    app.Setup->Setup.ReportOutput = static_cast<std::uint8_t>(c.reportOutput);
    app.Setup->Setup.BoxReportOutput = static_cast<std::uint8_t>(c.boxOutput);
    app.Windows->CurrentReport = c.kind;
    // These start with values other than the reset ones, so the checks below can tell that each
    // route clears them, including the one that shows nothing.
    app.State->PlayUntil = "GOAL";
    app.Windows->ReportFlagA = app.Windows->ReportFlagB = 1;
    bool viewerShown = false;
    // The handler is registered only for the viewer route. Hiding the form ends the modal display,
    // so that StatReportXXX can return.
    if (c.mode == 0) driver.OnModal("RKSTATREPORT", [&](ui::Form& f) {
      viewerShown = true;
      f.Hide();
    });
    // The launcher is shared by all the cases; without this the count of 1 below would include
    // earlier starts.
    launches->Calls.clear();
    const RouteResult r = StatReportXXX(ui, app);
    EXPECT_EQ(r.Mode, c.mode);
    EXPECT_EQ(viewerShown, c.mode == 0);
    EXPECT_EQ(app.State->PlayUntil, "NONE");
    EXPECT_EQ(app.Windows->ReportFlagA, 0);
    EXPECT_EQ(app.Windows->ReportFlagB, 0);
    if (std::string(c.opened).empty()) {
      EXPECT_TRUE(launches->Calls.empty());
      continue;
    }
    ASSERT_EQ(launches->Calls.size(), 1u);
    EXPECT_EQ(launches->Calls[0][0], "xdg-open");
    const auto expected = LeagueFile(app.Files, *app.League, c.opened);
    // The last argument has to be the full path in the league folder, not the bare name from the
    // table.
    EXPECT_EQ(launches->Calls[0].back(), expected.string());
    if (c.mode == 2) {
      EXPECT_EQ(ReadTextFile(expected),
                "<HTML>\r\n<HEAD>\r\n<BASEFONT FACE=COURIER NEW>\r\n<BODY>\r\n<PRE>\r\n<B>Title\r\n</B>a &lt; b\r\n"
                "</PRE>\r\n</BODY>\r\n</HEAD>\r\n</HTML>\r\n");
    }
  }
}

TEST_F(ReportRouter, OneTeamPageStaysInTheLeagueFolder) {
  StartMain();
  WriteReportFile(app.Files, *app.League, {"Team report"});
  app.Setup->Setup.ReportOutput = 2;
  app.Windows->CurrentReport = "TEAMREPORT";
  app.State->TeamNo = 1;
  // Used unchanged, this city name would put the page one folder up. The dots and the slash are
  // dropped, which leaves "Harbor City.htm".
  app.League->Teams(1).City = "../Harbor City";
  // Stands in for the question put to the user and answers for a single team, so the page is named
  // after the city of team 1 instead of TEMPKVX.htm.
  app.Windows->TeamReportOneTeam = [] { return true; };
  StatReportXXX(ui, app);
  EXPECT_EQ(app.Windows->HtmlReportFile, "Harbor City.htm");
  EXPECT_TRUE(std::filesystem::exists(LeagueFile(app.Files, *app.League, "Harbor City.htm")));
}

}  // namespace
}  // namespace kvx::test
