// Printing and rich-text export of the preview window: every loop is one
// print job, one print call per sheet or sub-page; a layout that fails stops
// the loop, so a half-drawn sheet is never printed or written.

#include <algorithm>

#include "app/app.h"
#include "platform/host.h"
#include "platform/print_rtf.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/page_furniture.h"

namespace {

constexpr const char* kProblem = "问题提示";

struct LayoutFailed : std::runtime_error {
  LayoutFailed() : std::runtime_error("layout") {}
};
struct PrinterFailed : std::runtime_error {
  PrinterFailed() : std::runtime_error("printer") {}
};

bool SubPaged(int id) {
  for (int i : {12, 23, 28, 41, 42, 43, 52})
    if (i == id) return true;
  return false;
}

}  // namespace

// Prints the sheet shown (an item report all its sub-pages) into the job.
bool frmdyyl::PrintShown() {
  ui::Host& h = *host();
  if (SubPaged(app_.pub.CurrentReportId)) {
    const int count = SubPageCount;
    for (int i = 0; i < count; ++i) {
      if (!h.PrintPages(vp.doc)) throw PrinterFailed();
      Command1_Click();
    }
    return true;
  }
  if (!h.PrintPages(vp.doc)) throw PrinterFailed();
  return true;
}

namespace {

// One job around `body`; the job ends whatever happens inside.
template <class Body>
void InOneJob(ui::Host& h, const std::string& title, Body&& body) {
  if (!h.BeginPrintJob(title)) throw PrinterFailed();
  try {
    body();
  } catch (...) {
    h.EndPrintJob();
    throw;
  }
  if (!h.EndPrintJob()) throw PrinterFailed();
}

}  // namespace

void frmdyyl::Command13_Click() {
  ui::Trap(*host(), report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    if (vp.doc.Empty()) throw LayoutFailed();
    InOneJob(*host(), Report().Combo11.Text(), [&] {
      if (!host()->PrintPages(vp.doc)) throw PrinterFailed();
    });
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
                    if (!DrawSheet()) throw LayoutFailed();
                    const int count = Num(Text2);
                    InOneJob(*host(), Report().Combo11.Text(), [&] {
                      for (int n = 1; n <= count; ++n) {
                        PrintShown();
                        if (n < count) {
                          Command10_Click();
                          if (vp.doc.Empty()) throw LayoutFailed();
                        }
                      }
                    });
                  });
}

void frmdyyl::BringToSheet(int sheet) {
  const int shown = Num(Text1);
  if (shown > sheet)
    for (int i = 0; i < shown - sheet; ++i) Command9_Click();
  else if (shown < sheet)
    for (int i = 0; i < sheet - shown; ++i) Command10_Click();
  else
    DrawSheet();
}

bool frmdyyl::PrintLoop(int parity, const char* message, const char* title) {
  return ui::Trap(*host(), message, title, ui::MsgIcon::Information, [&] {
    const int first = Num(Text3), last = Num(Text4);
    if (first > last) {
      host()->MsgBox("开始页大于结束页，没有可打印的页。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, title);
      return;
    }
    BringToSheet(first);
    InOneJob(*host(), Report().Combo11.Text(), [&] {
      for (int n = first; n <= last; ++n) {
        if (parity == 0 || (parity == 1) == (n % 2 == 1)) PrintShown();
        if (n < last) Command10_Click();
      }
    });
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
  ui::Quietly([&] { copies = host()->PrintDialog(); });
  if (!copies || *copies < 1) return;
  ui::Trap(*host(), report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    if (vp.doc.Empty()) throw LayoutFailed();
    InOneJob(*host(), Report().Combo11.Text(), [&] {
      for (int i = 0; i < *copies; ++i)
        if (!host()->PrintPages(vp.doc)) throw PrinterFailed();
    });
  });
}

void frmdyyl::munrtf_Click() {
  ui::FileDialogOptions o;
  o.filter = "rtf files(*.rtf)|*.rtf|all files(*.*)|*.*";
  o.filterIndex = 1;
  o.fileName = std::to_string(app_.pub.CurrentReportId) + "表 " + Text1.Text();
  // Sound forms: the extension is added and a file there is replaced only when the user says so.
  o.defaultExt = "rtf";
  o.overwritePrompt = true;
  std::optional<std::string> path;
  ui::Quietly([&] { path = host()->SaveFile(o); });
  if (!path || path->empty()) return;
  ui::Trap(*host(), "在导出到rtf文件格式时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             const int id = app_.pub.CurrentReportId;
             const bool drawn = SubPaged(id) ? FirstSubPage() : RunLayout(LayoutName());
             if (!drawn || vp.doc.Empty()) throw LayoutFailed();
             platform::Result r = print::WriteRtfFile(vp.doc, *path);
             if (!r.ok) throw std::runtime_error(r.message);
           });
}
