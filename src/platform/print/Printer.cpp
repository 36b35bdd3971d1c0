/*
 * Prints lines of text from top to bottom as one document, on the default printer or into a PDF
 * file. The first Print opens the job through Begin, later ones reuse it and track the height used
 * on the page, and EndDoc closes it, returns the result and leaves the object ready for a new
 * document.
 */
#include "platform/print/Printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include "platform/shell/UserFolders.h"
#include "platform/text/Basic.h"
#include "platform/ui/Context.h"

namespace kvx::print {

// The painter is declared after the printer so that it is destroyed first, before the device it
// paints on.
struct Printer::Job {
  QPrinter printer{QPrinter::HighResolution};
  QPainter painter;
  double y = 0;
  int pages = 1;
};

Printer::Printer(ui::UiContext& ui, PrinterOutput output) : ui_(ui), output_(std::move(output)) {}

Printer::~Printer() {
  if (job_ && job_->painter.isActive()) job_->painter.end();
}

bool Printer::Begin() {
  // After a failed start the job stays, so further lines are dropped without a retry until EndDoc.
  if (job_) return job_->painter.isActive();
  ui_.Backend();  // the toolkit application must exist for fonts and printing
  job_ = std::make_unique<Job>();
  QPrinter& p = job_->printer;
  p.setDocName(QString::fromStdString(output_.DocumentName));
  const QPrinterInfo system = output_.PdfOnly ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
  if (!system.isNull()) {
    p.setPrinterName(system.printerName());
    result_.Destination = system.printerName().toStdString();
  } else {
    std::filesystem::path pdf = output_.PdfFile;
    if (pdf.empty()) pdf = shell::DownloadsFolder() / (output_.DocumentName + ".pdf");
    std::error_code ec;
    std::filesystem::create_directories(pdf.parent_path(), ec);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf.string()));
    result_.Destination = pdf.string();
    result_.ToPdf = true;
  }
  if (!job_->painter.begin(&p)) {
    result_.Ok = false;
    result_.Problem = "The printer could not start the document";
    return false;
  }
  return true;
}

void Printer::Print(const std::string& line) {
  if (!Begin()) return;
  Job& j = *job_;
  QFont font(QString::fromStdString(ui_.ResolveFont(fontName_)));
  font.setPointSizeF(fontSize_ > 0 ? fontSize_ : 10);
  font.setBold(bold_);
  font.setUnderline(underline_);
  j.painter.setFont(font);
  const QFontMetricsF metrics(font, &j.printer);
  const double pageHeight = j.printer.pageLayout().paintRectPixels(j.printer.resolution()).height();
  // With a page height of 1000 and 60 per line, 16 lines reach 960 and the 17th starts a new page.
  // A line at the top is printed whatever its height.
  if (j.y > 0 && j.y + metrics.height() > pageHeight) {
    j.printer.newPage();
    ++j.pages;
    j.y = 0;
  }
  j.painter.drawText(QPointF(0, j.y + metrics.ascent()), QString::fromUtf8(Cp1252ToUtf8(line).c_str()));
  j.y += metrics.lineSpacing();
}

PrintResult Printer::EndDoc() {
  PrintResult r = result_;
  if (job_) {
    // A job that failed to start keeps Pages at 0 and the problem Begin noted.
    if (job_->painter.isActive()) {
      if (!job_->painter.end()) {
        r.Ok = false;
        r.Problem = "The document could not be finished";
      }
      r.Pages = job_->pages;
    }
  } else {
    r.Destination.clear();
  }
  job_.reset();
  result_ = PrintResult{};
  return r;
}

}  // namespace kvx::print
