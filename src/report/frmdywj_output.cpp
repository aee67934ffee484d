// The output buttons of the report window and its opener in the main window.

#include <algorithm>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/host.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "platform/workbook_save.h"
#include "report/frmdjchxsh.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/output_folder.h"
#include "report/page_furniture.h"
#include "report/report_catalogue.h"
#include "report/report_procedures.h"
#include "report/report_window.h"

namespace {
constexpr const char* kProblem = "问题提示";
}  // namespace

// A report whose build failed has said why, and its half-built table is not
// output; an item report's commands build the item shown again and say why
// themselves.
bool frmdywj::OutputAllowed() {
  return reportBuilt_ || ItemList() != nullptr;
}

void frmdywj::Command3_Click() {
  if (!OutputAllowed()) return;
  ui::Trap(app_.host, "在打印预览时发生错误，请重新试试。", kProblem, ui::MsgIcon::Information, [&] {
    EndMarginEdit();
    host()->ShowModal(app_.NewFrmdyyl());
  });
}

void frmdywj::Command2_Click() {
  if (!OutputAllowed()) return;
  ui::Trap(app_.host, report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    EndMarginEdit();
    frmdyyl& preview = app_.NewFrmdyyl();
    preview.LoadToPrint();
    host()->Load(preview);
    preview.Qbdy();
    host()->Unload(preview);
  });
}

void frmdywj::Command5_Click() {
  if (!OutputAllowed()) return;
  ui::Trap(app_.host, report::kPrintFailed, kProblem, ui::MsgIcon::Information, [&] {
    EndMarginEdit();
    const int16_t sheet = app_.pub.ReportPaging[0];
    frmdyyl& preview = app_.NewFrmdyyl();
    preview.LoadToPrint();
    host()->Load(preview);
    // The sheet the table's page indicator names, in the form the preview
    // shows; an item report prints every sub-page of its item.
    preview.Text1.SetText(std::to_string(std::max<int>(1, sheet)));
    preview.PrintSheet();
    host()->Unload(preview);
  });
}

std::string frmdywj::ClipboardText() {
  const int id = app_.pub.CurrentReportId;
  int d = 0;
  if (id == 3 || id == 26 || id == 31 || id == 51 || id == 52) d = 1;
  if (id == 21) d = 2;
  const ui::Grid& g = VSFlexGrid1.grid;
  std::string out = Label2.Caption() + "\r\n";
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c <= g.Cols() - 1 - d; ++c) {
      if (c > 0) out += '\\';
      out += g.TextView(r, c);
    }
    out += "\r\n";
  }
  return out;
}

void frmdywj::Command4_Click() {
  ui::Trap(app_.host, "在复制数据到剪切板时出错", kProblem, ui::MsgIcon::Information, [&] {
    const std::string text = ClipboardText();
    host()->ClearClipboard();
    host()->SetClipboardText(text);
    host()->MsgBox("表格中数据已复制到剪切板，您可粘贴到其他程序中。", ui::MsgButtons::OK,
                   ui::MsgIcon::Information, kProblem);
  });
}

void frmdywj::Command6_Click() {
  if (!OutputAllowed()) return;
  // An item shown that failed is built again to say why before anything is
  // asked; when it fails again nothing more follows.
  if (ItemList() != nullptr && !ItemBuilt()) {
    RebuildShownItem();
    if (!ItemBuilt()) return;
  }
  constexpr const char* kFailed = "打印到EXCEL出错，因EXCEL版本问题或打印机未安装。";
  const std::string title = vb::Trim(Combo11.Text());
  const xls::MemoryReturnedAfter returned;
  xls::Workbook book;
  bool exported = false;
  ui::Trap(app_.host, kFailed, kProblem, ui::MsgIcon::Information, [&] {
    const std::string name = report::ExporterOf(app_.pub.CurrentReportId);
    if (const auto* e = app_.ReportProcs().FindExporter(name)) {
      exported = (*e)(*this, book);
      return;
    }
    app_.ReportProcs().Record("frmdywj." + name);
    book.Worksheets(1).Name(title);
    exported = true;
  });
  if (!exported) return;
  xls::SaveOptions options;
  options.name = title;
  // A workbook that cannot be saved is no spreadsheet program's fault: the
  // cause alone is said.
  options.failureTitle = kProblem;
  options.initialDir = report::OutputFolder(app_);
  std::string saved;
  if (xls::SaveWorkbook(app_.host, book, options, &saved) == xls::SaveOutcome::Saved)
    report::RememberOutputFolder(app_, saved);
}

void frmdywj::Command9_Click() {
  ui::Trap(app_.host, "在启动单价×系数窗体时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             frmdjchxsh dialog(app_.host, VSFlexGrid1.grid, Label16.Caption(), [this] { b1ydbh(); });
             host()->ShowModal(dialog);
           });
}

namespace report {

void OpenReportWindow(App& app) {
  if (app.pub.ResourcesScreened == 0) {
    // Closing without a word would leave the user guessing.
    app.host.MsgBox("工程计算没有完成，不能打印报表。请检查工程数据后再试。", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, kProblem);
    return;
  }
  app.host.ShowModal(app.NewFrmdywj());
}

void RegisterReportWindow(App& app) {
  app.Frmzhuct().Windows.SetOpener("frmdywj",
                                   [&app](const shell::WindowRequest&) { OpenReportWindow(app); });
}

}  // namespace report
