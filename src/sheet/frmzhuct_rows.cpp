// Row insertion: the one way a row enters the project sheet.

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_screening.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/protected_rows.h"

namespace {

constexpr int kLargestRowId = 32767;
// Below the reserved identifiers of the preset rows.
constexpr double kFirstUserRowId = 80;

double LargestRowId(const ui::Grid& g) {
  double m = kFirstUserRowId;
  for (int r = 1; r < g.Rows(); ++r) m = std::max(m, vb::Val(g.TextMatrix(r, MainSheet::RowId)));
  return m;
}

}  // namespace

void frmzhuct::ClearRowUndo() {
  cdchex.SetEnabled(false);
  cdhuif.SetEnabled(false);
  Toolbar1.Buttons(32).SetEnabled(false);
  Toolbar1.Buttons(33).SetEnabled(false);
  for (int i = 1; i <= 10; ++i) {
    app.pub.RedoStack[i].clear();
    app.pub.UndoStack[i].clear();
  }
}

void frmzhuct::MarkRowsUsed(int first, int last) {
  ui::Quietly([&] { calc::MarkRowsResources(app, first, last); });
}

frmzhuct::InsertedRow frmzhuct::Chrh() {
  const RowsChange change(*this);
  InsertedRow result;
  const bool keepUndo = UndoReinsert != 0;
  // A refused insertion must not let the flag spare the history of a later one.
  UndoReinsert = 0;
  ui::Trap(app.host, "在插入后一行时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    p.CurrentRow = vb::CInt16(g.Row());
    const long t = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
    if (TreeView4.Visible() && p.TreeSyncEdit == 0) {
      app.host.MsgBox("请转换到表格状态下插入行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
      return;
    }
    if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind, t))
      return;
    // Row numbers and identifiers are 16-bit, and a saved sheet must open
    // again: refuse before the sheet changes.
    const double m = std::floor(LargestRowId(g) + 0.5);
    if (m + 1 > kLargestRowId || g.Rows() > projectfile::kMostSheetRows) {
      app.host.MsgBox("表格的行数或标识号已达到上限，不能再插入行。", ui::MsgButtons::OK,
                      ui::MsgIcon::Information, "问题提示");
      return;
    }

    const int id = vb::ToIntegerOrFail<int>(m) + 1;
    const int at = p.CurrentRow + 1;
    g.AddItem("", at);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::SerialNo, std::to_string(r));
    g.SetTextMatrix(at, MainSheet::RowId, std::to_string(id));
    g.SetRowHeight(at, p.RowHeightSetting);
    if (!keepUndo) ClearRowUndo();
    result = {true, at};
  });
  return result;
}

bool frmzhuct::QuotaRowsMayGoBelow(int below, int count, const char* underUnitPrice) {
  const auto& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  if (count < 1 || below < 0 || below >= g.Rows()) return true;
  std::vector<placement::RowCells> rows(static_cast<size_t>(count),
                                        placement::RowCells::Quota("10001"));
  const placement::Refusal no = placement::Check(
      placement::Change(g).Insert(below + 1, std::move(rows)), p.ProjectKind, p.ProjectSubKind);
  if (!no) return true;
  const bool own = underUnitPrice && (no.rule == placement::Rule::QuotaUnderUnitPrice ||
                                      no.rule == placement::Rule::QuotaBelowUnitPriceMark);
  app.host.MsgBox(own ? underUnitPrice : no.message, ui::MsgButtons::OK, ui::MsgIcon::Information,
                  "问题提示");
  return false;
}
