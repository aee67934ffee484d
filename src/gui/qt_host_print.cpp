// Printing of the Qt host: the printer dialog and print jobs on the printer
// the dialogs chose, drawn by the print renderer.

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "gui/convert.h"
#include "gui/print_render.h"
#include "gui/qt_host.h"
#include "platform/print_document.h"

namespace gui {

QPrinter& QtHost::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void QtHost::SetPrintToFile(const std::string& path) {
  QPrinter& printer = Printer();
  if (path.empty()) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(path));
  }
}

std::optional<int> QtHost::PrintDialog() {
  if (answerer_) {
    const DialogReply reply = answerer_->Answer(DialogRequest(DialogRequest::Kind::Print));
    if (!reply.accepted) return std::nullopt;
    return reply.copies;
  }
  QPrinter& printer = Printer();
  QPrintDialog dialog(&printer, ActiveWindow());
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The copies are made by the caller's print calls, one page at a time.
  const int copies = printer.copyCount();
  printer.setCopyCount(1);
  return copies;
}

bool QtHost::BeginPrintJob(const std::string& title) {
  if (jobPainter_) return false;
  Printer().setDocName(Q(title));
  Printer().setFullPage(true);
  jobPainter_ = std::make_unique<QPainter>();
  jobHasPage_ = false;
  return true;
}

bool QtHost::PrintPages(print::PrintDocument& doc) {
  if (!jobPainter_) return false;
  const std::vector<print::Page> pages = doc.Layout();
  if (pages.empty()) return true;
  QPrinter& printer = Printer();
  bool firstIsCurrent = false;
  if (!jobHasPage_) {
    // The painter starts on the first page, in that page's layout.
    printer.setPageLayout(PageLayoutOf(pages.front()));
    if (!jobPainter_->begin(&printer)) {
      jobPainter_.reset();
      return false;
    }
    jobHasPage_ = true;
    firstIsCurrent = true;
  }
  if (!PaintPages(*jobPainter_, printer, pages, firstIsCurrent)) {
    jobPainter_->end();
    jobPainter_.reset();
    return false;
  }
  return true;
}

bool QtHost::EndPrintJob() {
  if (!jobPainter_) return false;
  bool ok = !jobPainter_->isActive() || jobPainter_->end();
  jobPainter_.reset();
  return ok;
}

}  // namespace gui
