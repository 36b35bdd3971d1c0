#pragma once
// The system printer as the report viewer uses it: a font (name, size, bold,
// underline) for the lines that follow, one line at a time, then the end of the
// document. Pages break by themselves; a line wider than the page is cut at its
// edge. With no printer on the system the pages go to a PDF file instead.

#include <filesystem>
#include <memory>
#include <string>

namespace kvx::ui {
class UiContext;
}

namespace kvx::print {

struct PrinterOutput {
  // Always write the PDF file, even when a printer is there.
  bool PdfOnly = false;
  // The PDF file used when there is no printer (or with PdfOnly); empty: the
  // document's name with ".pdf" in the user's Downloads folder.
  std::filesystem::path PdfFile;
  std::string DocumentName = "Korvex Hockey";
};

struct PrintResult {
  bool Ok = true;
  int Pages = 0;
  // The printer's name, or the PDF file's path.
  std::string Destination;
  bool ToPdf = false;
  std::string Problem;
};

class Printer {
 public:
  explicit Printer(ui::UiContext& ui, PrinterOutput output = {});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::string& FontName() const { return fontName_; }
  void SetFontName(const std::string& name) { fontName_ = name; }
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points) { fontSize_ = points; }
  bool FontBold() const { return bold_; }
  void SetFontBold(bool b) { bold_ = b; }
  bool FontUnderline() const { return underline_; }
  void SetFontUnderline(bool u) { underline_ = u; }

  // Prints one line (code page 1252) under the last one, in the current font.
  void Print(const std::string& line);
  // Ends the document and sends it. A document without lines prints nothing.
  PrintResult EndDoc();

 private:
  struct Job;
  bool Begin();

  ui::UiContext& ui_;
  PrinterOutput output_;
  std::string fontName_ = "Arial";
  double fontSize_ = 10;
  bool bold_ = false;
  bool underline_ = false;
  std::unique_ptr<Job> job_;
  PrintResult result_;
};

}  // namespace kvx::print
