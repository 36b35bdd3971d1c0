/*
 * Shows the current report in a scrolling window and prints it or saves it as text or HTML.
 * Activation reads the file into the shared line table, and ShowReport then places the header and
 * rows and fills the rows with the lines from topLine_ on. ReportFlagB chooses the amount of work:
 * 1 redraws only the text, as scrolling does, and any other value lays out the page again. The
 * loading flag holds back drawing while the rows are still being created. Printing and saving work
 * from the same line table, so they need a report that has been read.
 */
#include "reports/StatReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "league/Setup.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"
#include "reports/ReportFile.h"
#include "reports/SaveFileDialog.h"

namespace kvx {

namespace {
// Besides sizing the bar, this width is kept free at the right by the rows, the second logo and
// the header frame.
constexpr double kScrollWidth = 295;
}

RKSTATREPORT::RKSTATREPORT(ui::UiContext& ui, App& app) : Form(ui, "RKSTATREPORT"), app_(app) {
  SetCaption("Korvex Hockey Stat Report");
  SetBackColor(ui::kWhite);
  StatLabel(1).SetFontName("Courier New");
  StatLabel(1).SetBackStyle(1);
  StatLabel(1).SetBackColor(ui::kWhite);
  StatLabel(1).SetForeColor(ui::kBlack);
  StatLabel.Handlers([this](ui::Label& l, int) { l.Click = [this] { CloseViewer(); }; });
  ArrowCommand(0).SetCaption("<");
  ArrowCommand(1).SetCaption(">");
  ArrowCommand.Handlers([this](ui::CommandButton& b, int i) { b.Click = [this, i] { ArrowCommand_Click(i); }; });
  SearchFrame.SetVisible(false);
  SearchText.Change = [this] {
    // ShowReport moves the focus to WheelList, so it is handed back here for the next keystroke.
    ShowReport();
    SearchText.SetFocus();
  };
  HeadlineLabel.SetFont(ui::Font{"Arial", 16, true});
  HeadlineLabel.SetAutoSize(true);
  HeadlineLabel.SetBackStyle(0);
  HeaderShape.SetBorderColor(ui::Rgb(40, 40, 40));
  HeaderSpaceLine.SetVisible(false);
  ArenaImage.SetVisible(false);
  EXITCommand.SetCaption("EXIT");
  EXITCommand.Click = [this] { CloseViewer(); };

  FILEMENU.SetCaption("File");
  PRINTREPORT.SetCaption("Print");
  PRINTREPORT.Click = [this] { RKStatReportPrint(); };
  DISKPRINT.SetCaption("Disk");
  DISKPRINT.Click = [this] {
    SaveReportAsText();
    WheelList.SetFocus();
  };
  HTMLREPORTMENU.SetCaption("Html");
  HTMLREPORTMENU.Click = [this] { HtmlStatReportChoice(); };
  BoxFontSizeMenu.SetCaption("Box Font Size");
  static const char* const kBoxSizes[] = {"Small", "Medium", "Large"};
  BoxFontMenu.Handlers([this](ui::Menu& m, int i) {
    m.SetCaption(kBoxSizes[i]);
    m.Click = [this, i] {
      // The menu index itself is the stored setting: 0 small, 1 medium, 2 large.
      app_.Setup->Setup.BoxFontSize = static_cast<std::uint8_t>(i);
      SaveSetup(app_.Files, *app_.Setup, *app_.League);
      BoxFontMenu.ForEach([i](ui::Menu& item, int k) { item.SetChecked(k == i); });
    };
  });
  ReportFontSizeMenu.SetCaption("Report Font Size");
  FontSizeSetting.Handlers([this](ui::Menu& m, int k) {
    // Item k stands for size k + 5, so item 2 reads 7 and item 9 reads 14.
    m.SetCaption(std::to_string(k + 5));
    m.Click = [this, k] {
      app_.Setup->Setup.ReportFontSize = static_cast<std::uint8_t>(k + 5);
      SaveSetup(app_.Files, *app_.Setup, *app_.League);
      // The new size changes the row heights, so the flag is cleared to make ShowReport lay out
      // the rows and not just refill them.
      app_.Windows->ReportFlagB = 0;
      ShowReport();
      WheelList.SetFocus();
    };
  });
  BoxInfoMenu.SetCaption("Box Info");
  BoxInfoMenu.Click = [this] { Ui().MsgBox("Box Info is not available yet.", ui::vbInformation, "Not Available Yet!"); };
  EXITPRINT.SetCaption("Exit");
  EXITPRINT.Click = [this] { CloseViewer(); };

  VScroll1.Change = [this] { ScrollTo(VScroll1.Value()); };
  VScroll1.Scroll = [this] { ScrollTo(VScroll1.Value()); };
  WheelList.SetStyle(2);
  WheelList.Click = [this] { WheelList_Click(); };
  MouseDown = [this](int button, int, double, double) {
    if (button == ui::vbRightButton) CloseViewer();
  };
  Resize = [this] {
    // Form_Load moves the window itself; a resize raised by that must not draw before loading is
    // finished.
    if (!Loaded() || loading_) return;
    PlaceScrollBar();
    ShowReport();
  };
  QueryUnload = [this](int& cancel, int) {
    cancel = 0;
    WindowsState& w = *app_.Windows;
    w.ReportFlagA = w.ReportFlagB = w.ReportShown = 0;
    reloadAtNextShow_ = true;  // the close box unloads: the next report loads the window afresh
  };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RKSTATREPORT::Form_Load() {
  loading_ = true;
  HeadlineLabel.SetVisible(false);
  HeaderShape.SetVisible(false);
  TeamImage(1).SetVisible(false);
  TeamImage(2).SetVisible(false);
  // The list sits far outside the window yet takes the focus in ShowReport. Its 51 entries, 0 to
  // 50, serve as scroll positions for WheelList_Click.
  WheelList.Move(-99999, -99999, 600);
  WheelList.Clear();
  for (int i = 0; i <= 50; ++i) WheelList.AddItem(std::to_string(i));
  EXITCommand.SetLeft(-3000);
  StatLabel(1).SetCaption("");
  StatLabel(1).SetLeft(100);
  // Loading can run again after the close box was used, so a row is created only if it does not
  // exist yet. Each row is placed directly under the one before it, which is why the order counts
  // upwards.
  for (int i = 2; i <= 299; ++i) {
    if (!StatLabel.Exists(i)) StatLabel.Load(i);
    ui::Label& l = StatLabel(i);
    l.SetCaption("");
    l.Move(StatLabel(i - 1).Left(), StatLabel(i - 1).Top() + StatLabel(i - 1).Height());
    l.SetVisible(true);
  }
  for (int k = 2; k <= 9; ++k)
    if (!FontSizeSetting.Exists(k)) FontSizeSetting.Load(k);
  topLine_ = 1;
  Move(0, 0, 0.95 * Ui().ScreenWidth(), 0.91 * Ui().ScreenHeight());
  loading_ = false;
}

void RKSTATREPORT::ReadReport() {
  WindowsState& w = *app_.Windows;
  std::vector<std::string> lines = ReadReportFile(app_.Files, *app_.League);
  // Index 0 gets an empty string so that report line n sits at index n. The assignment also drops
  // the lines of the previous report. Drawing is bounded by linesRead_, printing and saving by
  // ReportLineLoop, and both get the same count here.
  w.ReportLines.assign(1, std::string());
  w.ReportLines.insert(w.ReportLines.end(), lines.begin(), lines.end());
  linesRead_ = static_cast<int>(lines.size());
  w.ReportLineLoop = linesRead_;
}

void RKSTATREPORT::Form_Activate() {
  if (reloadAtNextShow_) {
    reloadAtNextShow_ = false;
    Form_Load();
  }
  WindowsState& w = *app_.Windows;
  SetupRecord& setup = app_.Setup->Setup;
  // The arrows step through the box list of the window the box score came from.
  ui::ListBox* list = w.BoxListSource ? w.BoxListSource() : nullptr;
  // The arrows need a list to step through, so they are hidden without one, during a game in
  // progress and in scores report mode 1.
  const bool arrows = app_.State->GameInProgress != "Y" && list != nullptr && w.ScoresReportMode != 1;
  ArrowCommand(0).SetVisible(arrows);
  ArrowCommand(1).SetVisible(arrows);
  BoxFontMenu.ForEach([&](ui::Menu& m, int i) { m.SetChecked(i == setup.BoxFontSize); });
  // Sections 1 to 9 are kept; 0 or anything higher falls back to 2.
  if (setup.BoxSection == 0 || setup.BoxSection > 9) setup.BoxSection = 2;
  w.ReportFlagB = 0;
  w.ReportShown = 1;
  if (IsBoxKind(w.CurrentReport)) {
    BoxInfoMenu.SetEnabled(app_.Services->Results().Records->Box.VersionMarker == 199);
  } else {
    ArenaImage.SetVisible(false);
    BoxInfoMenu.SetEnabled(false);
  }
  ReadReport();
  topLine_ = 0;
  // The maximum is at least 1, so an empty report still leaves the bar a range.
  VScroll1.SetMax(std::max(1, linesRead_));
  VScroll1.SetValue(0);
  topLine_ = 0;
  w.ReportFlagB = 0;
  PlaceScrollBar();
  ShowReport();
}

void RKSTATREPORT::PlaceScrollBar() {
  VScroll1.Move(ScaleWidth() - kScrollWidth, 0, kScrollWidth, ScaleHeight());
}

void RKSTATREPORT::ScrollTo(int value) {
  if (loading_) return;
  // Flag 1 skips the header and the row layout, which do not change while scrolling.
  app_.Windows->ReportFlagB = 1;
  topLine_ = value;
  ShowReport();
}

void RKSTATREPORT::WheelList_Click() {
  const int index = WheelList.ListIndex();
  if (index < 0) return;
  const int max = VScroll1.Max();
  const int m = std::clamp(max, 1, 50);
  int position = static_cast<int>(Int(static_cast<double>(max) * index / m));
  if (position == 0) position = 1;
  if (position > max) position = max;
  VScroll1.SetValue(position);
  // If SetValue already ran ScrollTo, the ShowReport in it has cleared the flag, so it is set
  // again to avoid a full layout.
  app_.Windows->ReportFlagB = 1;
  topLine_ = position;
  ShowReport();
}

void RKSTATREPORT::ShowReport() {
  if (loading_ || !Loaded()) return;
  WindowsState& w = *app_.Windows;
  WheelList.SetFocus();
  PlaceScrollBar();
  const double fontSize = app_.Setup->Setup.ReportFontSize + 2;
  // The other rows copy this height in LayOutRows. A font setting of 8 gives a size of 10 and a
  // height of 262.
  StatLabel(1).SetHeight(26 * fontSize + 2);
  const bool box = IsBoxKind(w.CurrentReport);
  w.ReportFlagA = box ? 1 : 0;
  if (w.ReportFlagB != 1) {
    SearchFrame.SetVisible(false);
    if (!box) {
      TeamImage(1).SetVisible(false);
      TeamImage(2).SetVisible(false);
      HeadlineLabel.SetVisible(false);
      HeaderShape.SetVisible(false);
      StatLabel(1).SetTop(100);
    } else {
      BoxHeader();
    }
    // The layout must follow the branch above, because the rows hang from the top of row 1, which
    // is 100 for a plain report and below the logos for a box score.
    LayOutRows();
  }
  DrawRows();
  // PLACEHOLDER: the graphical box score arrives with the box-score work; until
  // then a box score shows as its text under the box header.
  w.ReportFlagB = 0;
}

void RKSTATREPORT::BoxHeader() {
  GameState& s = *app_.State;
  const LeagueData& league = *app_.League;
  BoxGameRecord& box = app_.Services->Results().Records->Box;
  // Sides without a team are found from the box's team lines by city.
  for (int side = 1; side <= 2; ++side) {
    if (s.SideTeam(side) != 0) continue;
    const int lineNo = side == 1 ? 2 : 3;
    const std::string text = kvx::Left(LTrim(box.ReportLines(lineNo).Text()), 15);
    // The search goes on after a match, so of several teams with the same first 15 characters the
    // highest number wins. Without a match the side stays 0 and gets neither logo nor city name.
    for (int t = 1; t <= 255; ++t) {
      if (kvx::Left(league.Teams(t).City.Text(), 15) == text) {
        s.SideTeam(side) = t;
        box.Team(side) = static_cast<std::uint8_t>(t);
      }
    }
  }
  if (app_.Windows->InternetClient == "Y") {
    for (int side = 1; side <= 2; ++side) {
      // The record's fields are one byte wide, so values are limited before the cast: 300 is
      // stored as 255 and does not wrap to 44.
      box.Team(side) = static_cast<std::uint8_t>(std::clamp(s.SideTeam(side), 0, 255));
      box.Goals(side) = static_cast<std::uint8_t>(std::clamp(s.Score(side), 0, 255));
    }
    box.PeriodsPlayed = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
  }
  const double scroll = kScrollWidth;
  for (int side = 1; side <= 2; ++side) {
    ui::Image& logo = TeamImage(side);
    bool shown = false;
    const int team = s.SideTeam(side);
    if (team >= 1 && team <= kMaxTeams) {
      const std::string stored = league.Teams(team).LogoFile.Text();
      const std::string name = Trim(stored);
      const std::string upper = UCase(name);
      const bool picture = upper.ends_with(".JPG") || upper.ends_with(".BMP") || upper.ends_with(".GIF") ||
                           upper.ends_with(".WMF") || upper.ends_with(".JPEG");
      // The name needs at least six characters, so "ab.jpg" passes and "a.jpg" does not. It must
      // also be a bare file name, because it is appended to the logo folder.
      if (picture && name.size() >= 6 && !stored.empty() && stored[0] != ' ' && HostPaths::IsBareFileName(name)) {
        // A logo that cannot be resolved or loaded is simply hidden; the exception must not stop
        // the box score from showing.
        try {
          const auto path = app_.Files.ToHost(app_.Setup->LogoFolder + name);
          std::error_code ec;
          if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) >= 50)
            shown = logo.LoadFile(app_.Setup->LogoFolder + name);
        } catch (const std::exception&) {
          shown = false;
        }
      }
    }
    logo.SetVisible(shown);
  }
  TeamImage(1).Move(100, 100);
  // The second logo is aligned by its right edge, so this must come after loading, when its width
  // is known.
  TeamImage(2).Move(ScaleWidth() - scroll - TeamImage(2).Width(), 100);
  // Only the first logo decides the header height; when it is hidden, 600 is used and the rows
  // start at 700.
  const double logoBottom = TeamImage(1).Visible() ? TeamImage(1).Top() + TeamImage(1).Height() : 600;
  StatLabel(1).SetTop(logoBottom + 100);
  auto city = [&](int side) {
    const int team = s.SideTeam(side);
    return team >= 1 && team <= kMaxTeams ? Trim(league.Teams(team).City.Text()) : std::string();
  };
  int goals[3] = {0, s.Score(1), s.Score(2)};
  const int winner = app_.Services->Results().BoxMarker;
  // The shootout winner gets one more goal in the headline alone: 3 to 3 with winner 2 shows 3 and
  // 4, while the stored scores stay as they are.
  if (s.ShootoutRound > 1 && (winner == 1 || winner == 2)) ++goals[winner];
  HeadlineLabel.SetCaption(city(1) + Str(goals[1]) + " " + city(2) + Str(goals[2]));
  // The label sizes itself to its caption, so the caption is set before the width is used for
  // centring.
  HeadlineLabel.SetLeft((ScaleWidth() - scroll - 100) / 2 - HeadlineLabel.Width() / 2);
  HeadlineLabel.SetTop(logoBottom / 2 - HeadlineLabel.Height() / 2 + 50);
  HeadlineLabel.SetVisible(true);
  HeaderShape.Move(10, 10, ScaleWidth() - scroll - 40, logoBottom + 40);
  HeaderShape.SetVisible(true);
}

void RKSTATREPORT::LayOutRows() {
  const double fontSize = app_.Setup->Setup.ReportFontSize + 2;
  ui::Label& first = StatLabel(1);
  first.SetWidth(ScaleWidth() - kScrollWidth - 100);
  first.SetFontSize(fontSize);
  for (int r = 2; r <= kPageRows; ++r) {
    ui::Label& row = StatLabel(r);
    const ui::Label& above = StatLabel(r - 1);
    // Rows are chained downwards from row 1, so its top and height must be set before this runs.
    row.Move(first.Left(), above.Top() + above.Height(), above.Width(), first.Height());
    row.SetFontSize(fontSize);
    row.SetForeColor(ui::kBlack);
  }
}

void RKSTATREPORT::DrawRows() {
  const WindowsState& w = *app_.Windows;
  const double fontSize = app_.Setup->Setup.ReportFontSize + 2;
  for (int r = 1; r <= kPageRows; ++r) {
    const int n = topLine_ + r - 1;
    const std::string line = n >= 1 && n <= linesRead_ ? w.ReportLines[static_cast<std::size_t>(n)] : std::string();
    ui::Label& row = StatLabel(r);
    if (!line.empty() && line[0] == '.') {
      // A line starting with a dot leaves its row empty but still uses it, unlike the HTML page,
      // where such a line takes no space.
      row.SetCaption("");
    } else {
      const LineStyle style = n >= 1 ? ReportLineStyle(w.CurrentReport, n, line, ReportMedium::Viewer)
                                     : LineStyle::Plain;
      const bool inverted = style != LineStyle::Plain;
      row.SetBackStyle(1);
      row.SetFontSize(fontSize);
      row.SetBackColor(inverted ? ui::kBlack : ui::kWhite);
      row.SetForeColor(inverted ? ui::kWhite : ui::kBlack);
      // One blank goes in front and 110 behind: an 80-character line makes a caption of 191. The
      // limit of 250 starts to cut report text only beyond 249 characters.
      row.SetCaption(kvx::Left(" " + line + Space(110), 250));
    }
    row.SetVisible(true);
  }
}

void RKSTATREPORT::CloseViewer() {
  WindowsState& w = *app_.Windows;
  // The window is hidden, not unloaded, so unlike the close box this does not ask for a reload at
  // the next showing.
  w.ReportFlagA = w.ReportFlagB = w.ReportShown = 0;
  Hide();
}

void RKSTATREPORT::ArrowCommand_Click(int index) {
  WindowsState& w = *app_.Windows;
  ui::ListBox* list = w.BoxListSource ? w.BoxListSource() : nullptr;
  if (list == nullptr) return;
  const int at = list->ListIndex();
  // At either end of the list the arrows beep and change nothing. With no selection the index is
  // -1: back beeps, while forward goes to the first entry if there is one.
  if (index == 1 && (list->ListCount() == 0 || at >= list->ListCount() - 1)) {
    Ui().Beep();
    return;
  }
  if (index == 0 && at <= 0) {
    Ui().Beep();
    return;
  }
  list->SetListIndex(index == 1 ? at + 1 : at - 1);
  // PLACEHOLDER: loading the stepped game's box file arrives with the box-score
  // windows; the list that owns the games does that through the hook.
  if (w.StepToBox) w.StepToBox(list->ListIndex());
  ReadReport();
  ShowReport();
}

// ---------------------------------------------------------------- printing and saving

void RKSTATREPORT::RKStatReportPrint() {
  const WindowsState& w = *app_.Windows;
  SetMousePointer(ui::vbHourglass);
  print::Printer printer(Ui(), app_.PrintTo);
  printer.SetFontName("COURIER NEW");
  // One size is chosen for the whole report from its longest line, so the columns stay aligned
  // from line to line.
  printer.SetFontSize(PrintFontSize(w.ReportLines, w.ReportLineLoop));
  for (int i = 1; i <= w.ReportLineLoop && i < int(w.ReportLines.size()); ++i) {
    const std::string& line = w.ReportLines[static_cast<std::size_t>(i)];
    const LineStyle style = ReportLineStyle(w.CurrentReport, i, line, ReportMedium::Paper);
    // Bold and header lines both print bold, and the underline sets headers apart. Lines starting
    // with a dot are printed too.
    printer.SetFontBold(style != LineStyle::Plain);
    printer.SetFontUnderline(style == LineStyle::Header);
    printer.Print(" " + line);
    printer.SetFontBold(false);
    printer.SetFontUnderline(false);
  }
  printer.EndDoc();  // failures are not reported: the report is then partly printed or not at all
  SetMousePointer(ui::vbDefault);
}

namespace {

// The size of a file, -1 when it does not exist.
std::intmax_t FileSize(const std::filesystem::path& path) {
  // The error_code form does not throw for a missing file; a failure gives -1, which the save
  // routines treat as nothing to overwrite.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<std::intmax_t>(size);
}

}  // namespace

void RKSTATREPORT::SaveReportAsText() {
  WindowsState& w = *app_.Windows;
  // The dialog reads the extension when it is activated, so it must be set before Show.
  w.ExportExtension = ".txt";
  Ui().Get<RkOrvoSaveFile>(app_).Show(true);
  if (w.SaveFolder.empty() || w.SaveFileName.empty()) return;
  // The file name is stored in capitals, so "week1.txt" becomes "WEEK1.TXT" and already passes the
  // extension test below.
  std::string path = w.SaveFolder + "\\" + UCase(RTrim(w.SaveFileName));
  if (!path.ends_with(".TXT")) path += ".TXT";
  const auto host = app_.Files.ToHost(path);
  std::string mode = "OUTPUT";
  // The question is asked from 20 bytes on; a smaller file is overwritten without asking.
  if (FileSize(host) >= 20) {
    Ui().Beep();
    Ui().Get<RKDISKCHOICE>(app_).Show(true);
    mode = w.DiskChoice;
    if (mode == "CANCEL") {
      ShowReport();
      return;
    }
  }
  // An added report starts after two line breaks, to set it apart from the text already in the
  // file.
  std::string text = mode == "APPEND" ? "\r\n\r\n" : "";
  for (int i = 1; i <= w.ReportLineLoop && i < int(w.ReportLines.size()); ++i)
    text += w.ReportLines[static_cast<std::size_t>(i)] + "\r\n";
  if (mode == "APPEND")
    AppendTextFile(host, text);
  else
    WriteTextFile(host, text);
  ShowReport();
}

void RKSTATREPORT::HtmlStatReport(const std::string& windowsPath) {
  const WindowsState& w = *app_.Windows;
  // HtmlLineCount is used as it stands, so the caller must have set it for the report now in
  // ReportLines.
  WriteTextFile(app_.Files.ToHost(windowsPath), HtmlStatReportPage(w.ReportLines, w.HtmlLineCount));
}

void RKSTATREPORT::HtmlStatReportChoice() {
  WindowsState& w = *app_.Windows;
  w.ExportExtension = ".htm";
  Ui().Get<RkOrvoSaveFile>(app_).Show(true);
  if (w.SaveFolder.empty() || w.SaveFileName.empty()) return;
  std::string path = w.SaveFolder + "\\" + UCase(RTrim(w.SaveFileName));
  if (!UCase(path).ends_with(".HTM")) path += ".htm";
  const auto host = app_.Files.ToHost(path);
  std::string mode = "OUTPUT";
  if (FileSize(host) >= 20) {
    Ui().Get<RKDISKCHOICE>(app_).Show(true);
    mode = w.DiskChoice;
    if (mode == "CANCEL") return;
  }
  // The count is taken over only after both dialogs, so cancelling leaves the earlier value
  // untouched.
  w.HtmlLineCount = w.ReportLineLoop;
  const std::string page = HtmlStatReportPage(w.ReportLines, w.HtmlLineCount);
  // Adding puts a second complete page, with its own opening and closing tags, behind the first.
  if (mode == "APPEND")
    AppendTextFile(host, "\r\n\r\n" + page);
  else
    WriteTextFile(host, page);
}

}  // namespace kvx
