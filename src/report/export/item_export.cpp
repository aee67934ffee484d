#include "report/export/item_export.h"

#include <algorithm>
#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "report/export/export_kit.h"
#include "report/export/printed_page.h"
#include "report/frmdywj.h"

namespace report::xl {

namespace {

constexpr int kMaxPages = 250;

enum class Pages { Shown, All, None };

Pages Ask(frmdywj& w, int count) {
  if (count < 2) return Pages::Shown;
  const std::string prompt = "本表格共有：" + std::to_string(count) +
                             "页；输出本页请按是，全部输出请按否（最大250页）。\r\n"
                             "全部导出到Excel较慢，请等待。";
  switch (
      w.host()->MsgBox(prompt, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Information, "问题提示")) {
    case ui::MsgAnswer::Yes:
      return Pages::Shown;
    case ui::MsgAnswer::No:
      return Pages::All;
    default:
      return Pages::None;
  }
}

}  // namespace

std::string CellText(frmdywj& w, int r, int c) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  return r >= 0 && r < g.Rows() && c >= 0 && c < g.Cols() ? g.TextMatrix(r, c) : std::string();
}

bool ExportItems(frmdywj& w, xls::Workbook& book, const ItemExport& e) {
  const ModPubVar& pub = w.app().pub;
  const Pages pages = Ask(w, pub.ReportPaging[1]);
  if (pages == Pages::None) return false;
  return TrapExport(w, [&] {
    const bool all = pages == Pages::All;
    const int first = all ? 1 : pub.ReportPaging[0];
    const int last = all ? std::min<int>(pub.ReportPaging[1], kMaxPages) : first;
    // Only the sheets that get a page.
    for (int p = first; p <= last; ++p) book.SheetsAdd();
    for (int p = first; p <= last; ++p) {
      xls::Worksheet& s = book.Worksheets(p - first + 1);
      const int rebuilds = w.ItemRebuilds();
      if (all) e.list.SetText(e.list.List((p - 1) * e.entriesPerPage));
      // An item that failed before is built again, to say why now.
      if (!w.ItemBuilt() && w.ItemRebuilds() == rebuilds) w.RebuildShownItem();
      // A page whose item did not build has said so; no sheet shows it.
      if (!w.ItemBuilt()) return false;
      s.Name(std::to_string(p));
      if (!e.write(s, w)) return false;
      PageOptions item;
      item.itemSheet = true;
      item.cornersInHeader = e.cornersInHeader;
      PrintAsThePage(s, w, PagesOf(pub.CurrentReportId, w.VSFlexGrid1.grid.Rows(), e.rowOffset),
                     item);
    }
    return true;
  });
}

}  // namespace report::xl
