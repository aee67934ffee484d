// Printing and rich-text export of the preview window. Every loop is one
// print job; a sheet goes to it only when it was drawn whole (an item with
// every sub-page). The first sheet that fails to draw stops the loop with
// the message of whatever failed, and nothing of that sheet is printed or
// written; what was printed before it stays printed.

#include <algorithm>

#include "common/app.h"
#include "platform/host.h"
#include "platform/print_rtf.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "platform/workbook_save.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/output_folder.h"
#include "report/page_furniture.h"
#include "report/report_catalogue.h"

namespace {

constexpr const char* kProblem = "问题提示";
// The sheet on view is empty: its drawing failed and said why.
constexpr const char* kNotDrawn = "本页没有排好，没有打印。";

struct PrinterFailed : std::runtime_error {
  PrinterFailed() : std::runtime_error("printer") {}
};

// One print job, begun with its first pages and ended when done or left. A
// PDF file the person chose for it marks the folder the next report file
// starts in.
class Job {
 public:
  Job(App& app, ui::Host& host, std::string title)
      : app_(app), host_(host), title_(std::move(title)) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (begun_) host_.EndPrintJob();
  }
  // Prints each document in turn; the first print starts the job.
  void Print(std::vector<print::PrintDocument>& docs) {
    if (!begun_) {
      if (!host_.BeginPrintJob(title_, report::ProposedPdf(app_, title_))) throw PrinterFailed();
      begun_ = true;
    }
    for (print::PrintDocument& doc : docs)
      if (!host_.PrintPages(doc)) {
        begun_ = false;  // the job is over
        throw PrinterFailed();
      }
  }
  void Finish() {
    if (!begun_) return;
    begun_ = false;
    if (!host_.EndPrintJob()) throw PrinterFailed();
    if (const std::string pdf = host_.ChosenPdf(); !pdf.empty())
      report::RememberOutputFolder(app_, pdf);
  }

 private:
  App& app_;
  ui::Host& host_;
  std::string title_;
  bool begun_ = false;
};

}  // namespace

std::optional<std::vector<print::PrintDocument>> frmdyyl::SheetPages() {
  if (!drawn_) return std::nullopt;
  std::vector<print::PrintDocument> docs{vp.doc};
  if (report::HasSubPages(app_.pub.CurrentReportId)) {
    const int count = SubPageCount;
    for (int i = 2; i <= count; ++i) {
      if (!NextSubPage()) return std::nullopt;
      docs.push_back(vp.doc);
    }
  }
  return docs;
}

bool frmdyyl::PrintSheet() {
  return ui::Trap(*host(), report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    if (!DrawSheet()) return;
    auto docs = SheetPages();
    if (!docs) return;
    Job job(app_, *host(), Report().Combo11.Text());
    job.Print(*docs);
    job.Finish();
  });
}

void frmdyyl::Command13_Click() {
  ui::Trap(*host(), report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    if (!drawn_) {
      host()->MsgBox(kNotDrawn, ui::MsgButtons::OK, ui::MsgIcon::Information, kProblem);
      return;
    }
    Job job(app_, *host(), Report().Combo11.Text());
    std::vector<print::PrintDocument> docs{vp.doc};
    job.Print(docs);
    job.Finish();
  });
}

void frmdyyl::Command15_Click() {
  ui::Quietly([&] {
    if (Num(Text1) == 1 && Num(Text3) == 1 && Num(Text4) == Num(Text2))
      Qbdy();
    else
      Subfbdy();
  });
}

bool frmdyyl::Qbdy() {
  return ui::Trap(*host(), "在打印全部文件时出错，请您检查后再试", "出错提示",
                  ui::MsgIcon::Information, [&] {
                    app_.pub.ReportPaging[0] = 1;
                    Text1.SetText("1");
                    Command9.SetEnabled(false);
                    Command10.SetEnabled(Num(Text2) > 1);
                    if (!DrawSheet()) return;
                    const int count = Num(Text2);
                    Job job(app_, *host(), Report().Combo11.Text());
                    for (int n = 1; n <= count; ++n) {
                      auto docs = SheetPages();
                      if (!docs) return;
                      job.Print(*docs);
                      if (n < count && !NextSheet()) return;
                    }
                    job.Finish();
                  });
}

// Straight to the sheet: the sheets before a range are not printed, so they
// are not laid out on the way either.
bool frmdyyl::BringToSheet(int sheet) {
  Text1.SetText(std::to_string(sheet));
  SheetButtons();
  return DrawSheet();
}

bool frmdyyl::PrintLoop(int parity, const char* message, const char* title) {
  return ui::Trap(*host(), message, title, ui::MsgIcon::Information, [&] {
    const int first = Num(Text3), last = Num(Text4);
    if (first > last) {
      host()->MsgBox("开始页大于结束页，没有可打印的页。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, title);
      return;
    }
    if (!BringToSheet(first)) return;
    Job job(app_, *host(), Report().Combo11.Text());
    for (int n = first; n <= last; ++n) {
      if (parity == 0 || (parity == 1) == (n % 2 == 1)) {
        auto docs = SheetPages();
        if (!docs) return;
        job.Print(*docs);
      }
      if (n < last && !NextSheet()) return;
    }
    job.Finish();
  });
}

bool frmdyyl::Subfbdy() {
  return PrintLoop(0, "在打印全部文件时出错，请您检查后再试", "出错提示");
}

void frmdyyl::Cdbgdyjs_Click() {
  PrintLoop(1, "在打印奇数页时出错，请再试试。", "信息提示");
}

void frmdyyl::Cdbgdyos_Click() {
  PrintLoop(2, "在打印偶数页时出错，请再试试。", "信息提示");
}

void frmdyyl::cdbgdysz_Click() {
  std::optional<int> copies;
  ui::Quietly([&] { copies = host()->PrintDialog(report::ProposedPdf(app_, Report().Combo11.Text())); });
  if (!copies || *copies < 1) return;
  ui::Trap(*host(), report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    if (!drawn_) {
      host()->MsgBox(kNotDrawn, ui::MsgButtons::OK, ui::MsgIcon::Information, kProblem);
      return;
    }
    Job job(app_, *host(), Report().Combo11.Text());
    std::vector<print::PrintDocument> docs(*copies, vp.doc);
    job.Print(docs);
    job.Finish();
  });
}

void frmdyyl::munrtf_Click() {
  ui::FileDialogOptions o;
  o.filter = "rtf files(*.rtf)|*.rtf|all files(*.*)|*.*";
  o.filterIndex = 1;
  o.fileName = report::ProposedRtf(app_.pub.CurrentReportId, Text1.Text());
  // Sound forms: the extension is added and a file there is replaced only when the user says so.
  o.defaultExt = "rtf";
  o.overwritePrompt = true;
  o.initialDir = report::OutputFolder(app_);
  std::optional<std::string> path;
  ui::Quietly([&] { path = host()->SaveFile(o); });
  if (!path || path->empty()) return;
  bool written = false;
  ui::Trap(*host(), "在导出到rtf文件格式时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             const int id = app_.pub.CurrentReportId;
             // A sheet that does not draw whole is not written; its failure has said why.
             if (!(report::HasSubPages(id) ? FirstSubPage() : RunLayout(LayoutName()))) return;
             platform::Result r = print::WriteRtfFile(vp.doc, *path);
             if (!r.ok) throw std::runtime_error(r.message);
             written = true;
           });
  if (!written) return;
  report::RememberOutputFolder(app_, *path);
  // As 到Excel says where its workbook went.
  host()->MsgBox(xls::SavedMessage(*path), ui::MsgButtons::OK, ui::MsgIcon::Information,
                 "信息提示");
}
