/*
 * Prints through Printer into PDF files and checks the result both from the returned PrintResult
 * and from the file itself. Font settings apply to the lines printed after them, and EndDoc
 * finishes the document and reports success, page count and destination. The PDF is read back with
 * the command-line tools pdfinfo, pdftotext and pdffonts, which must be installed for the report
 * test to pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/print/Printer.h"
#include "platform/ui/Context.h"

namespace kvx::print {
namespace {
namespace fs = std::filesystem;

// Returns what the command writes to standard output. The exit status is dropped, so a failed tool
// shows up as missing text in the caller's checks.
std::string RunTool(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kvx-print-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  ui::UiContext ui;
};

TEST_F(PrinterTest, ReportLinesBecomePdfPagesInTheirFonts) {
  // SetUp does not create the "out" folder, so printing has to.
  const fs::path pdf = root / "out" / "report.pdf";
  Printer printer(ui, {.PdfOnly = true, .PdfFile = pdf, .DocumentName = "KVX"});
  printer.SetFontName("COURIER NEW");
  printer.SetFontSize(9);
  for (int i = 1; i <= 150; ++i) {
    const bool header = i % 50 == 1;
    printer.SetFontBold(header);
    printer.SetFontUnderline(header);
    printer.Print(" Line " + std::to_string(i) + (header ? " PLAYER STATISTICS" : " Montr\xe9" "al 3  Boston 2"));
    // Switched off after each line, so a header's style cannot carry over to the next one.
    printer.SetFontBold(false);
    printer.SetFontUnderline(false);
  }
  const PrintResult r = printer.EndDoc();
  ASSERT_TRUE(r.Ok) << r.Problem;
  EXPECT_TRUE(r.ToPdf);
  EXPECT_EQ(r.Destination, pdf.string());
  ASSERT_TRUE(fs::exists(pdf));

  // 150 lines of 9 points do not fit one page; the printer breaks them itself.
  EXPECT_GE(r.Pages, 2);
  const std::string info = RunTool("pdfinfo '" + pdf.string() + "'");
  const auto pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // Skips the six characters of "Pages:"; stoi passes over the blanks before the number.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), r.Pages);
  const std::string text = RunTool("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Line 1 PLAYER STATISTICS"), std::string::npos);
  // The one-byte é given to Print must be extracted as UTF-8, and the last line proves that the
  // text reaches the end.
  EXPECT_NE(text.find("Line 150 Montr\xc3\xa9" "al 3"), std::string::npos) << text.substr(text.size() - 300);
  const std::string fonts = RunTool("pdffonts '" + pdf.string() + "'");
  EXPECT_NE(fonts.find("Mono"), std::string::npos) << "Courier New prints in a fixed-pitch face: " << fonts;
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
  // Renders the first page as an image for viewing; nothing checks it. The macro must be a string
  // literal, since it is joined to its neighbours at compile time.
  RunTool("pdftoppm -png -r 50 -f 1 -l 1 '" + pdf.string() + "' '" KVX_PRINT_TEST_OUT "/printed-report'");
}

TEST_F(PrinterTest, ADocumentWithoutLinesPrintsNothing) {
  Printer printer(ui, {.PdfOnly = true, .PdfFile = root / "empty.pdf"});
  const PrintResult r = printer.EndDoc();
  // An empty document counts as success, but with no pages and no file.
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Pages, 0);
  EXPECT_FALSE(fs::exists(root / "empty.pdf"));
}

TEST_F(PrinterTest, AnUnwritablePdfIsReportedNotClaimed) {
  // A regular file stands where the path needs a folder, so creating the PDF fails whatever rights
  // the user has.
  std::ofstream(root / "file") << "x";
  Printer printer(ui, {.PdfOnly = true, .PdfFile = root / "file" / "under-a-file.pdf"});
  printer.Print(" a line");
  const PrintResult r = printer.EndDoc();
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Problem.empty());
}

}  // namespace
}  // namespace kvx::print
