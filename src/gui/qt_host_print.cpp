// Printing of the Qt host: the printer dialog and print jobs on the printer
// the dialogs chose, drawn by the print renderer. Without a printer
// installed a job asks where to write its PDF file.

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "gui/convert.h"
#include "gui/pdf_file.h"
#include "gui/print_render.h"
#include "gui/qt_host.h"
#include "platform/file_names.h"
#include "platform/print_document.h"

namespace gui {

namespace {

// The host's printing state, kept as properties of the host object.
constexpr const char* kFixedFile = "qelmoPrintFileFixed";  // SetPrintToFile's file serves every job
constexpr const char* kDestinationChosen =
    "qelmoPrintChosen";  // the dialog was answered for the next job

bool Flag(const QObject& o, const char* name) {
  return o.property(name).toBool();
}

// The printer writes a PDF to `path`; an empty path sends it to the printer.
void SetPdfFile(QPrinter& printer, const QString& path) {
  if (path.isEmpty()) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
  }
}

// The dialogs that choose a printer for later jobs print no range of their
// own: they offer none.
void OfferNoRange(QPrintDialog& dialog) {
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
}

}  // namespace

QPrinter& QtHost::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // A job that failed leaves its printer active for good: the next job and
  // every dialog get a fresh one with the same destination.
  if (!jobPainter_ && printer_->printerState() != QPrinter::Idle) {
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
      SetPdfFile(*fresh, printer_->outputFileName());
    } else if (!printer_->printerName().isEmpty()) {
      fresh->setPrinterName(printer_->printerName());
    }
    printer_ = std::move(fresh);
  }
  return *printer_;
}

void QtHost::SetPrintToFile(const std::string& path) {
  setProperty(kFixedFile, !path.empty());
  SetPdfFile(Printer(), Q(path));
}

bool QtHost::PrinterSetup() {
  const Interaction interaction(*this);
  if (answerer_) {
    const bool ok = answerer_->Answer(DialogRequest(DialogRequest::Kind::PrinterSetup)).accepted;
    setProperty(kDestinationChosen, ok);
    return ok;
  }
  QPrintDialog dialog(&Printer(), ActiveWindow());
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  OfferNoRange(dialog);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  setProperty(kDestinationChosen, chosen);
  return chosen;
}

namespace {

// The file the caller proposes; a caller that proposes none gets the job's
// title in the home folder.
QString ProposedPdf(const std::string& proposed, const std::string& title) {
  if (!proposed.empty()) return Q(proposed);
  const std::string name = platform::FileNameOfTitle(title, "报表") + ".pdf";
  return QDir(QDir::homePath()).filePath(Q(name));
}

// Qt's print dialog writes its file under the name as typed: a name without
// an extension gets ".pdf", and a file already there under that name is
// asked about, as the dialog asked about the name typed. False when the
// person keeps that file.
bool NamePdfFile(QtHost& host, QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return true;
  const std::string typed = S(printer.outputFileName());
  const std::string named = platform::WithDefaultExt(typed, "pdf");
  if (named == typed) return true;
  if (QFileInfo::exists(Q(named)) &&
      host.MsgBox("该文件已经存在，覆盖它？", ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                  "问题提示") != ui::MsgAnswer::Yes)
    return false;
  printer.setOutputFileName(Q(named));
  return true;
}

// The printer dialog with print to file, proposing `pdf`, over the job's
// `pages`; false when cancelled. `range` gets the first and last page chosen.
bool ChooseDestination(QtHost& host, QPrinter& printer, QWidget* parent, const QString& pdf,
                       int pages, std::pair<int, int>& range) {
  SetPdfFile(printer, pdf);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(1, pages);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, pages);
  dialog.setWindowTitle(QStringLiteral("打印"));
  const bool chosen = dialog.exec() == QDialog::Accepted && NamePdfFile(host, printer);
  range = printer.printRange() == QPrinter::PageRange
              ? std::pair{printer.fromPage(), printer.toPage()}
              : std::pair{1, pages};
  // The next job starts from every page again.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  if (!chosen) SetPdfFile(printer, QString());
  return chosen;
}

}  // namespace

std::optional<int> QtHost::PrintDialog(const std::string& proposedPdf) {
  const Interaction interaction(*this);
  chosenPdf_.clear();
  if (answerer_) {
    DialogRequest request(DialogRequest::Kind::Print);
    request.defaultText = proposedPdf;
    const DialogReply reply = answerer_->Answer(request);
    if (!reply.accepted) return std::nullopt;
    setProperty(kDestinationChosen, true);
    return reply.copies;
  }
  QPrinter& printer = Printer();
  // Without a printer the dialog's file is the only destination: it starts
  // where the report files go, not wherever the program was started.
  if (!Flag(*this, kFixedFile) && QPrinterInfo::availablePrinterNames().isEmpty())
    SetPdfFile(printer, ProposedPdf(proposedPdf, {}));
  QPrintDialog dialog(&printer, ActiveWindow());
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // The copies are of the page shown.
  OfferNoRange(dialog);
  if (dialog.exec() != QDialog::Accepted || !NamePdfFile(*this, printer)) return std::nullopt;
  setProperty(kDestinationChosen, true);
  if (printer.outputFormat() == QPrinter::PdfFormat) chosenPdf_ = S(printer.outputFileName());
  // The copies are made by the caller's print calls, one page at a time.
  const int copies = printer.copyCount();
  printer.setCopyCount(1);
  return copies;
}

bool QtHost::BeginPrintJob(const std::string& title, const std::string& proposedPdf) {
  if (jobPainter_) return false;
  // With no printer installed every job asks for its file, unless the
  // printer dialog was just answered for it or a file was set for good.
  const bool chosen = Flag(*this, kDestinationChosen);
  setProperty(kDestinationChosen, false);
  const bool ask =
      !Flag(*this, kFixedFile) && !chosen && QPrinterInfo::availablePrinterNames().isEmpty();
  if (!chosen) chosenPdf_.clear();
  // Asked at its end, when its pages are known.
  holding_ = ask;
  heldPages_.clear();
  heldProposal_ = ProposedPdf(proposedPdf, title);
  QPrinter& printer = Printer();
  printer.setDocName(Q(title));
  printer.setFullPage(true);
  jobPainter_ = std::make_unique<QPainter>();
  jobHasPage_ = false;
  jobPdf_.reset();
  return true;
}

bool QtHost::PrintPages(print::PrintDocument& doc) {
  if (!jobPainter_) return false;
  doc.Layout(jobPages_);
  if (holding_) {
    heldPages_.insert(heldPages_.end(), jobPages_.begin(), jobPages_.end());
    return true;
  }
  return OutputPages(jobPages_);
}

bool QtHost::OutputPages(const std::vector<print::Page>& pages) {
  if (pages.empty()) return true;
  QPrinter& printer = Printer();
  bool firstIsCurrent = false;
  if (!jobHasPage_) {
    jobHasPage_ = true;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      jobPdf_ = std::make_unique<PdfFile>(printer.outputFileName(), printer.docName());
    } else {
      // The painter starts on the first page, in that page's layout.
      printer.setPageLayout(PageLayoutOf(pages.front()));
      if (!jobPainter_->begin(&printer)) {
        jobPainter_.reset();
        return false;
      }
      firstIsCurrent = true;
    }
  }
  if (jobPdf_) {
    if (jobPdf_->Add(pages)) return true;
    jobPdf_.reset();
    jobPainter_.reset();
    return false;
  }
  if (!PaintPages(*jobPainter_, printer, pages, firstIsCurrent)) {
    jobPainter_->end();
    jobPainter_.reset();
    return false;
  }
  return true;
}

bool QtHost::EndHeldJob() {
  holding_ = false;
  const std::vector<print::Page> pages = std::move(heldPages_);
  heldPages_.clear();
  if (!jobPainter_) return false;
  const int count = static_cast<int>(pages.size());
  if (count == 0) {
    jobPainter_.reset();
    return true;
  }
  bool chosen = false;
  std::pair<int, int> range{1, count};
  {
    const Interaction interaction(*this);
    if (answerer_) {
      DialogRequest request(DialogRequest::Kind::Print, "打印");
      request.defaultText = S(heldProposal_);
      request.pages = count;
      const DialogReply reply = answerer_->Answer(request);
      chosen = reply.accepted;
      if (chosen) {
        const std::string file =
            platform::WithDefaultExt(reply.text.empty() ? request.defaultText : reply.text, "pdf");
        SetPdfFile(Printer(), Q(file));
        if (reply.fromPage > 0) range = {reply.fromPage, reply.toPage > 0 ? reply.toPage : count};
      }
    } else {
      chosen = ChooseDestination(*this, Printer(), ActiveWindow(), heldProposal_, count, range);
    }
  }
  if (!chosen) {
    // A cancelled dialog prints nothing and says nothing.
    chosenPdf_.clear();
    jobPainter_.reset();
    return true;
  }
  if (Printer().outputFormat() == QPrinter::PdfFormat) chosenPdf_ = S(Printer().outputFileName());
  const int first = std::clamp(range.first, 1, count);
  const int last = std::clamp(range.second, first, count);
  OutputPages({pages.begin() + (first - 1), pages.begin() + last});
  return EndPrintJob();
}

bool QtHost::EndPrintJob() {
  if (holding_) return EndHeldJob();
  jobPages_ = std::vector<print::Page>();
  if (!jobPainter_) return false;
  if (jobPdf_) {
    const bool ok = jobPdf_->Finish();
    jobPdf_.reset();
    jobPainter_.reset();
    return ok;
  }
  const bool painted = jobPainter_->isActive();
  const bool ok = !painted || jobPainter_->end();
  jobPainter_.reset();
  return ok;
}

}  // namespace gui
