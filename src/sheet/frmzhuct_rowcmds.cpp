// Row commands of the Edit and right-click menus: several rows inserted,
// a row duplicated, a quota row moved up or down, and the drag modes.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/protected_rows.h"

namespace {

constexpr long kLargestRowId = 32767;
constexpr const char* kRowLimit = "表格的行数或标识号已达到上限，不能再插入行。";

// The default colours of the levels, whatever the colour settings say.
constexpr long kPartColour = 12582912;  // RGB(0, 0, 192)
constexpr long kItemColour = 32768;     // RGB(0, 128, 0)
constexpr long kSectionColour = 16512;  // RGB(128, 64, 0)

long RowId(const ui::Grid& g, int r) {
  return preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId));
}

// Whether n more rows still fit under the limits of the row insertion.
bool RowsFit(const ui::Grid& g, long n) {
  double m = 80;
  for (int r = 1; r < g.Rows(); ++r) m = std::max(m, vb::Val(g.TextMatrix(r, MainSheet::RowId)));
  return std::floor(m + 0.5) + static_cast<double>(n) <= kLargestRowId &&
         static_cast<double>(g.Rows()) + static_cast<double>(n) - 1 <= projectfile::kMostSheetRows;
}

}  // namespace

void frmzhuct::chrdh_Click() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  const RowsChange change(*this);
  ui::Trap(app.host, "在插入多行时出错，请再试试。", [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int cursor = g.Row();
    p.CurrentRow = vb::CInt16(cursor + 1);
    if (TreeView4.Visible() && p.TreeSyncEdit == 0) {
      app.host.MsgBox("请转换到表格状态下插入行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
      return;
    }
    if (cursor < 1 || cursor >= g.Rows()) return;
    if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind,
                            RowId(g, cursor)))
      return;
    if (cursor + 1 < g.Rows() && preset::IsProtected(preset::RowCommand::InsertAbove, p.ProjectKind,
                                                     p.ProjectSubKind, RowId(g, cursor + 1)))
      return;
    p.InputDialogMode = 2;
    app.host.ShowModal(app.Frmsrkl());
    const double v = vb::Val(p.InputDialogText);
    const long n = std::fabs(v) < 1e9 ? vb::ToIntegerOrFail<long>(std::nearbyint(v)) : 0;
    // The rows hidden by the display filters show again, as the rows go in.
    for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, p.RowHeightSetting);
    if (n < 1) return;  // nothing to insert: the undo history stays
    if (!RowsFit(g, n)) {
      app.host.MsgBox(kRowLimit, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    for (long i = 0; i < n; ++i) {
      g.SetRow(cursor);
      if (!Chrh().inserted) break;
      p.ProjectModified = 1;
    }
    g.SetRow(cursor);
  });
}

void frmzhuct::fzhih_Click() {
  const RowsChange change(*this);
  ui::Trap(app.host, "在复制行时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    if (TreeView4.Visible()) {
      app.host.MsgBox("请转换到表格状态下复制行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
      return;
    }
    const int source = g.Row();
    if (source < 1 || source >= g.Rows()) return;
    if (preset::IsProtected(preset::RowCommand::Duplicate, p.ProjectKind, p.ProjectSubKind,
                            RowId(g, source)))
      return;
    std::vector<std::string> copy;
    for (int c = 0; c < g.Cols(); ++c) copy.push_back(vb::Trim(g.TextMatrix(source, c)));
    if (const placement::Refusal no = placement::Check(
            placement::Change(g).Insert(source + 1, placement::RowCells::FromTexts(copy)),
            p.ProjectKind, p.ProjectSubKind)) {
      app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    const InsertedRow added = Chrh();
    // Never into an existing row: a refused insertion ends the duplicate.
    if (!added.inserted) return;
    const int r = added.row;
    for (int c = 0; c < g.Cols(); ++c) {
      if (c == MainSheet::SerialNo || c == MainSheet::RowId) continue;
      g.SetTextMatrix(r, c, vb::Trim(g.TextMatrix(source, c)));
    }
    const int last = g.Cols() - 1;
    if (MainSheet::IsQuotaRow(g, source)) {
      g.SetTextMatrix(r, MainSheet::Name,
                      p.QuotaNameIndent + vb::Trim(g.TextMatrix(source, MainSheet::Name)));
      for (int c : {MainSheet::QuotaSource, MainSheet::MeasureRate, MainSheet::SiteRate,
                    MainSheet::IndirectRate, MainSheet::QuotaQuantity})
        g.SetTextMatrix(r, c, g.TextMatrix(source, c));
      g.SetCellAlignment(r, MainSheet::Name, ui::kAlignLeftCenter);
      g.SetCellForeColor(r, MainSheet::Name, r, last, p.LevelColour4);
      p.ResourcesScreened = 0;
      MarkRowsUsed(r, r);
    }
    auto paint = [&](bool holds, long colour) {
      if (!holds) return;
      g.SetCellForeColor(r, 0, r, last, colour);
      g.SetCellAlignment(r, MainSheet::Name, ui::kAlignLeftCenter);
    };
    auto numbered = [&](int c) { return vb::Val(g.TextMatrix(r, c)) != 0; };
    paint(!g.TextMatrix(r, MainSheet::PartNo).empty(), kPartColour);
    paint(numbered(MainSheet::ItemNo), kItemColour);
    paint(p.ProjectKind == 3 ? !g.TextMatrix(r, MainSheet::SectionNo).empty()
                             : numbered(MainSheet::SectionNo),
          kSectionColour);
    p.ProjectModified = 1;
  });
}

namespace {

// Exchanges row r with row r + step, texts, formats and notes together; the
// cursor stays on its row number.
void MoveQuotaRow(frmzhuct& f, int step) {
  // The cursor stays on its row number, which now shows the other row.
  const frmzhuct::RowsChange change(f);
  ui::Quietly([&] {
    ui::Grid& g = f.app.MainSheet();
    const int r = g.Row();
    const int other = r + step;
    if (r < 1 || other < 1 || other >= g.Rows()) return;
    // Quota rows move among quota rows only, as the menu offers.
    if (!MainSheet::IsQuotaRow(g, r) || !MainSheet::IsQuotaRow(g, other)) return;
    const auto& p = f.app.pub;
    if (const placement::Refusal no = placement::Check(placement::Change(g).Move(r, other),
                                                       p.ProjectKind, p.ProjectSubKind)) {
      f.app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    g.RowPosition(r, other);
    f.app.pub.ProjectModified = 1;
    // Undo entries name row positions, which the move has changed.
    f.ClearRowUndo();
  });
}

void DragMode(frmzhuct& f, int fixedCols, ui::SelectionMode mode) {
  ui::Quietly([&] {
    ui::Grid& g = f.app.MainSheet();
    g.SetFixedCols(fixedCols);
    g.SetSelectionMode(mode);
  });
}

}  // namespace

void frmzhuct::cddesy_Click() {
  MoveQuotaRow(*this, -1);
}

void frmzhuct::cddexy_Click() {
  MoveQuotaRow(*this, 1);
}

void frmzhuct::cdtddh_Click() {
  DragMode(*this, 1, ui::SelectionMode::Free);
}

void frmzhuct::cdtddoh_Click() {
  DragMode(*this, 1, ui::SelectionMode::ListBox);
}

void frmzhuct::cdqxtd_Click() {
  DragMode(*this, 0, ui::SelectionMode::Free);
}
