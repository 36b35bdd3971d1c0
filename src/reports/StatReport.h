#pragma once
// The report viewer RKSTATREPORT ("Korvex Hockey Stat Report"): the report file
// as a page of text rows with the header lines of its kind inverted, a scroll
// bar and the mouse wheel, printing, saving as text or as an HTML page, and the
// box-score header (logos and score line) for box scores. It reads the report
// file at every activation; every way of closing it hides it.

#include <string>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RKSTATREPORT : public ui::Form {
 public:
  RKSTATREPORT(ui::UiContext& ui, App& app);

  // ---- public methods ----
  void ShowReport();
  void RKStatReportPrint();
  void HtmlStatReportChoice();
  void SaveReportAsText();
  // Writes the HTML page of ReportLines(1..HtmlLineCount) to a host file.
  void HtmlStatReport(const std::string& windowsPath);

  int TopLine() const { return topLine_; }
  static constexpr int kPageRows = 100;

  // ---- controls ----
  ui::ControlArray<ui::Label> StatLabel{"StatLabel", {1}, *this};
  ui::VScrollBar VScroll1{*this, "VScroll1"};
  ui::ComboBox WheelList{*this, "WheelList"};
  ui::ControlArray<ui::CommandButton> ArrowCommand{"ArrowCommand", {0, 1}, *this};
  ui::Frame SearchFrame{*this, "SearchFrame"};
  ui::TextBox SearchText{SearchFrame, "SearchText"};
  ui::ControlArray<ui::Image> TeamImage{"TeamImage", {1, 2}, *this};
  ui::Label HeadlineLabel{*this, "HeadlineLabel"};
  ui::Shape HeaderShape{*this, "HeaderShape"};
  ui::Line HeaderSpaceLine{*this, "HeaderSpaceLine"};
  ui::Image ArenaImage{*this, "ArenaImage"};
  ui::CommandButton EXITCommand{*this, "EXITCommand"};
  ui::Menu FILEMENU{*this, "FILEMENU"};
  ui::Menu PRINTREPORT{FILEMENU, "PRINTREPORT"};
  ui::Menu DISKPRINT{FILEMENU, "DISKPRINT"};
  ui::Menu HTMLREPORTMENU{FILEMENU, "HTMLREPORTMENU"};
  ui::Menu BoxFontSizeMenu{FILEMENU, "BoxFontSizeMenu"};
  ui::ControlArray<ui::Menu> BoxFontMenu{"BoxFontMenu", {0, 1, 2}, BoxFontSizeMenu};
  ui::Menu ReportFontSizeMenu{FILEMENU, "ReportFontSizeMenu"};
  ui::ControlArray<ui::Menu> FontSizeSetting{"FontSizeSetting", {1}, ReportFontSizeMenu};
  ui::Menu BoxInfoMenu{*this, "BoxInfoMenu"};
  ui::Menu EXITPRINT{*this, "EXITPRINT"};

 private:
  void Form_Load();
  void Form_Activate();
  void CloseViewer();
  void LayOutRows();
  void DrawRows();
  void BoxHeader();
  void PlaceScrollBar();
  void WheelList_Click();
  void ScrollTo(int value);
  void ArrowCommand_Click(int index);
  void ReadReport();

  App& app_;
  int topLine_ = 1;
  int linesRead_ = 0;
  bool loading_ = false;
  bool reloadAtNextShow_ = false;
};

}  // namespace kvx
