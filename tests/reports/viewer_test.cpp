// The report viewer: its rows (the empty row of position 0, the inverted first
// line, long lines, hidden lines), scrolling and font size, printing, and the
// save rules; the picture of a report.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowFixture.h"
#include "platform/text/TextFile.h"
#include "reports/ReportFile.h"
#include "reports/ReportRouter.h"
#include "reports/SaveFileDialog.h"
#include "reports/StatReport.h"

namespace kvx::test {
namespace {

// Opens reports in the viewer through the normal routing. Output 0 selects the viewer, and
// STANDINGS is a kind that follows this general setting rather than the box one.
class Viewer : public MainWindowTest {
 protected:
  Viewer() {
    StartMain();
    app.Setup->Setup.ReportOutput = 0;
    app.Windows->CurrentReport = "STANDINGS";
  }
  // Routes the report and runs `inside` while the viewer is open, then closes it
  // with its Exit menu.
  void View(const std::vector<std::string>& lines, const std::function<void(RKSTATREPORT&)>& inside) {
    WriteReportFile(app.Files, *app.League, lines);
    // The handler has to be in place before StatReportXXX is called, since that call returns only
    // once the viewer is closed.
    driver.OnModal("RKSTATREPORT", [&](ui::Form& f) {
      auto& v = static_cast<RKSTATREPORT&>(f);
      inside(v);
      // Without this click the viewer would stay open and the routing call would not return.
      driver.ClickMenu(v, "EXITPRINT");
    });
    StatReportXXX(ui, app);
  }
  static bool Inverted(const ui::Label& row) { return row.BackColor() == ui::kBlack && row.ForeColor() == ui::kWhite; }
};

TEST_F(Viewer, RowsShowPositionZeroEmptyLineOneInvertedAndCutLongLines) {
  const std::string longLine(300, 'L');
  View({"Standings", "Team     W  L  Last 10", "Harbor City 1 0", longLine, ".hidden", "last"}, [&](RKSTATREPORT& v) {
    EXPECT_EQ(app.Windows->ReportShown, 1);
    EXPECT_EQ(v.VScroll1.Max(), 6);
    EXPECT_EQ(v.TopLine(), 0);
    EXPECT_EQ(Trim(v.StatLabel(1).Caption()), "");
    EXPECT_FALSE(Inverted(v.StatLabel(1)));
    EXPECT_EQ(kvx::Left(v.StatLabel(2).Caption(), 10), " Standings");
    EXPECT_TRUE(Inverted(v.StatLabel(2)));
    EXPECT_TRUE(Inverted(v.StatLabel(3)));  // the standings header ends with "Last 10"
    EXPECT_FALSE(Inverted(v.StatLabel(4)));
    // A row holds 250 characters including its leading space, so 249 of the 300 letters are shown.
    EXPECT_EQ(v.StatLabel(5).Caption().size(), 250u);
    EXPECT_EQ(v.StatLabel(5).Caption(), " " + longLine.substr(0, 249));
    EXPECT_EQ(v.StatLabel(6).Caption(), "");  // a line beginning with "." is not shown
    EXPECT_EQ(Trim(v.StatLabel(7).Caption()), "last");
    ASSERT_TRUE(driver.SavePng(v, OutPath("report-viewer.png")));
    // Samples the drawn picture near the left edge of the row at half its height, to check that
    // the inversion reaches the screen and not only the label's properties.
    EXPECT_EQ(driver.ColorAt(v, v.StatLabel(2).Left() + 30, v.StatLabel(2).Top() + v.StatLabel(2).Height() / 2),
              ui::kBlack);
    // Scrolling by the bar and by the wheel list moves the page.
    v.VScroll1.SetValue(1);
    EXPECT_EQ(kvx::Left(v.StatLabel(1).Caption(), 10), " Standings");
    // 50 is far past the end of the report. The page stops at 6, where the last line is in the top
    // row.
    v.WheelList.SetListIndex(50);
    EXPECT_EQ(v.TopLine(), 6);
    EXPECT_EQ(Trim(v.StatLabel(1).Caption()), "last");
  });
  EXPECT_EQ(app.Windows->ReportShown, 0);
}

TEST_F(Viewer, EmptyReportGivesScrollMaximumOneAndEmptyRows) {
  View({}, [&](RKSTATREPORT& v) {
    // The maximum is 1 and not 0 when there are no lines.
    EXPECT_EQ(v.VScroll1.Max(), 1);
    for (int r = 1; r <= RKSTATREPORT::kPageRows; ++r) EXPECT_EQ(Trim(v.StatLabel(r).Caption()), "") << r;
  });
}

TEST_F(Viewer, FontSizeChangeIsSavedAndRowsKeepTheirHeightWhileScrolling) {
  View({"Title", "a", "b"}, [&](RKSTATREPORT& v) {
    driver.ClickMenu(v, "FontSizeSetting", 3);  // "8"
    EXPECT_EQ(app.Setup->Setup.ReportFontSize, 8);
    // The height is 26 * 10 + 2 = 262 after the change. It is checked again after scrolling
    // because refilling the rows must not resize them.
    EXPECT_DOUBLE_EQ(v.StatLabel(1).Height(), 26 * 10 + 2);
    v.VScroll1.SetValue(2);
    EXPECT_DOUBLE_EQ(v.StatLabel(5).Height(), 26 * 10 + 2);
  });
  // Reading the setup back from disk shows that the new size was saved and not just held in
  // memory.
  LoadSetup(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.Setup->Setup.ReportFontSize, 8);
}

TEST_F(Viewer, PrintsTheReportToAPdfWhenAsked) {
  const std::string pdf = OutPath("viewer-print.pdf");
  // A PDF left by an earlier run would satisfy the check for existence below.
  std::filesystem::remove(pdf);
  app.PrintTo.PdfOnly = true;
  app.PrintTo.PdfFile = pdf;
  View({"Title", "Team     W  L  Last 10", "Harbor City 1 0"}, [&](RKSTATREPORT& v) { driver.ClickMenu(v, "PRINTREPORT"); });
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The size limit rules out a file that was created but has next to nothing in it.
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

TEST_F(Viewer, SaveRulesForNamesAndExistingFiles) {
  struct Case {
    const char* typed;
    const char* file;
    int existingBytes;  // -1: no file
    const char* answer;  // the button of the question, "" when no question is expected
    std::string expected;
  };
  const std::string report = "Title\r\nline\r\n";
  // Names are put in capitals and ".TXT" is added even when the typed name has it, so "x.txt"
  // becomes "X.TXT.TXT". A file of 19 bytes is replaced without asking; from 20 bytes the user is
  // asked. Appending keeps the 20 old bytes, adds two line breaks and then the report.
  const Case cases[] = {
      {"report", "REPORT.TXT", -1, "", report},
      {"x.txt", "X.TXT.TXT", -1, "", report},
      {"short", "SHORT.TXT", 19, "", report},
      {"over", "OVER.TXT", 20, "OverwriteCommand", report},
      {"add", "ADD.TXT", 20, "AppendCommand", std::string(20, 'z') + "\r\n\r\n" + report},
      {"keep", "KEEP.TXT", 20, "CancelCommand", std::string(20, 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto target = LeagueFile(app.Files, *app.League, c.file);
    std::filesystem::remove(target);
    if (c.existingBytes >= 0) WriteTextFile(target, std::string(static_cast<std::size_t>(c.existingBytes), 'z'));
    // The handlers are nested in the order the forms open: the viewer, the save dialog, then the
    // question. The inner ones must be registered before the DISKPRINT click that opens their
    // forms.
    driver.OnModal("RKSTATREPORT", [&](ui::Form& f) {
      driver.OnModal("RkOrvoSaveFile", [&](ui::Form& d) {
        static_cast<RkOrvoSaveFile&>(d).FileNameText.SetText("");  // the box keeps the last name
        driver.Type(d, "FileNameText", -1, c.typed);
        driver.Click(d, "SaveCommand");
      });
      // Registered only where a question is expected, which are the cases with 20 existing bytes.
      if (*c.answer) driver.OnModal("RKDISKCHOICE", [&](ui::Form& d) { driver.Click(d, c.answer); });
      driver.ClickMenu(f, "DISKPRINT");
      driver.ClickMenu(f, "EXITPRINT");
    });
    WriteReportFile(app.Files, *app.League, {"Title", "line"});
    StatReportXXX(ui, app);
    EXPECT_EQ(ReadTextFile(target), c.expected);
  }
}

TEST_F(Viewer, CancelledSaveWritesNothing) {
  View({"Title"}, [&](RKSTATREPORT& v) {
    // The HTML menu item asks for a name through the same dialog as the text save. After Cancel
    // both the name and the folder must be empty.
    driver.OnModal("RkOrvoSaveFile", [&](ui::Form& d) { driver.Click(d, "CancelCommand"); });
    driver.ClickMenu(v, "HTMLREPORTMENU");
  });
  EXPECT_EQ(app.Windows->SaveFileName, "");
  EXPECT_EQ(app.Windows->SaveFolder, "");
}

}  // namespace
}  // namespace kvx::test
