// The sheet's double click, cursor, key and edit events.

#include <exception>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "sheet/cell_rules.h"

namespace {

constexpr long kHighlight = 8438015;                 // light orange RGB(255, 192, 128)
constexpr long kCalculatorBorder = 255 + 128 * 256;  // orange RGB(255, 128, 0)
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kSpace = 32;
constexpr int kContextMenuKey = 93;

}  // namespace

void frmzhuct::RequestWindow(std::string_view name, shell::WindowShow how) {
  Windows.Request(name, how);
}

void frmzhuct::WireSheetEvents() {
  ui::Grid& g = VSFlexGrid1.grid;
  g.DblClick.connect([this] { VSFlexGrid1_DblClick(); });
  g.BeforeRowColChange.connect(
      [this](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
        VSFlexGrid1_BeforeRowColChange(oldRow, oldCol, newRow, newCol, cancel);
      });
  g.AfterRowColChange.connect([this](int oldRow, int oldCol, int newRow, int newCol) {
    VSFlexGrid1_AfterRowColChange(oldRow, oldCol, newRow, newCol);
  });
  g.BeforeMoveRow.connect(
      [this](int row, int& position) { VSFlexGrid1_BeforeMoveRow(row, position); });
  g.AfterMoveRow.connect(
      [this](int row, int position) { VSFlexGrid1_AfterMoveRow(row, position); });
  g.KeyDown.connect([this](int& key, int shift) { VSFlexGrid1_KeyDown(key, shift); });
  g.KeyPress.connect([this](int& key) { VSFlexGrid1_KeyPress(key); });
  g.KeyDownEdit.connect([this](int row, int col, int& key, int shift) {
    VSFlexGrid1_KeyDownEdit(row, col, key, shift);
  });
  g.BeforeEdit.connect(
      [this](int row, int col, bool& cancel) { VSFlexGrid1_BeforeEdit(row, col, cancel); });
  g.MouseUp.connect([this](int button, int shift, double x, double y) {
    VSFlexGrid1_MouseUp(button, shift, x, y);
  });
  g.MouseMove.connect([this](int button, int shift, double x, double y) {
    VSFlexGrid1_MouseMove(button, shift, x, y);
  });
  g.Click.connect([this] { VSFlexGrid1_Click(); });
}

// ---- double click ----

void frmzhuct::VSFlexGrid1_DblClick() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    const int c = g.Col();
    p.CurrentRow = vb::CInt16(r);
    auto cell = [&](int col) -> std::string { return g.TextMatrix(r, col); };

    if (c == MainSheet::Quantity) {
      g.SetCellBorder(r, c, r, c, kCalculatorBorder);
      RequestWindow("frmjsq", shell::WindowShow::Modeless);
      return;
    }
    if (cell(MainSheet::Name).empty() && c == MainSheet::Name) {
      if (p.ProjectKind == 1) return RequestWindow("frmxmjm");
      if (p.ProjectKind == 3) return RequestWindow("frmgclqd");
    }
    if (MainSheet::IsQuotaRow(g, r)) {
      if (c == MainSheet::QuotaNo || c == MainSheet::PartNo) return cdtjxm_Click();
      if (c == MainSheet::ItemNo) {
        // Replace the row's quota.
        p.AddQuotaMode = 2;
        shell::WindowRequest q;
        q.name = "frmgcxm";
        q.caption = "定额编号名称  " + vb::Trim(cell(MainSheet::QuotaNo)) + "  " +
                    vb::Trim(cell(MainSheet::Name));
        q.controls = {{"Command1.Visible", false}, {"Command2.Visible", true}};
        return Windows.Request(std::move(q));
      }
      return RequestWindow("frmdetz");
    }

    const long n = preset::RowIdValue(cell(MainSheet::RowId));
    const bool unitPriceRow = vb::Trim(cell(MainSheet::AdjustState)) == "DJ";
    const bool otherCostMark = vb::Val(cell(MainSheet::BudgetPrice)) == 111;
    if (p.ProjectKind == 1) {
      if (!unitPriceRow) {
        // A user row under the first item of part three is an other cost.
        for (int up = r - 1; up >= 1; --up) {
          const long id = preset::RowIdValue(g.TextMatrix(up, MainSheet::RowId));
          if (id == 93 && n > 97) return RequestWindow("frmqtfy", shell::WindowShow::Modeless);
          if (id <= 12) break;
        }
      }
      if (n > 80 && !unitPriceRow) {
        if (c == MainSheet::QuotaNo) return OpenQuotaBrowserToAdd(false);
        return RequestWindow("frmxmjm");
      }
      if (n > 80) return RequestWindow("frmdjcsl", shell::WindowShow::Modeless);
      if (n >= 80) return RequestWindow("frmxmjm");
      if (otherCostMark) RequestWindow("frmqtfy", shell::WindowShow::Modeless);
      return;
    }
    if (p.ProjectKind == 3) {
      const double adjust = vb::Val(cell(MainSheet::AdjustState));
      const bool insurance = adjust == 8001 || adjust == 8002;
      const bool part = !cell(MainSheet::PartNo).empty();
      const bool item = !cell(MainSheet::ItemNo).empty();
      const bool section = !cell(MainSheet::SectionNo).empty();
      if (!unitPriceRow && (n < 8 || n > 16) && !insurance) {
        if ((part && c == MainSheet::PartNo) || (item && c != MainSheet::QuotaNo) ||
            (section && c != MainSheet::QuotaNo))
          return RequestWindow("frmgclqd");
        if ((section && c != MainSheet::PartNo) || c == MainSheet::QuotaNo)
          return OpenQuotaBrowserToAdd(false);
      }
      if (unitPriceRow) return RequestWindow("frmdjcsl", shell::WindowShow::Modeless);
      if (insurance || n == 15) return RequestWindow("frmbxf");
      if (p.ProjectSubKind != 88 && otherCostMark) RequestWindow("frmqtfy");
    }
  });
}

// ---- cursor ----

void frmzhuct::VSFlexGrid1_BeforeRowColChange(int oldRow, int oldCol, int, int, bool&) {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    if (oldRow < 0 || oldCol < 0) return;  // a grid that had no current cell
    // Only a painted cell is reset: a format for every row passed costs memory.
    if (g.CellBackColor(oldRow, 0) != 0) g.SetCellBackColor(oldRow, 0, 0);
    g.SetCellBackColor(0, oldCol, ui::kSysButtonFace);
  });
}

void frmzhuct::VSFlexGrid1_AfterRowColChange(int, int, int, int) {
  TakeUpCursorRow();
}

void frmzhuct::TakeUpCursorRow() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    if (g.FixedCols() >= 1) g.SetCellBackColor(g.Row(), 0, kHighlight);
    g.SetCellBackColor(0, g.Col(), kHighlight);
    // Keys only: a double-click on the sheet runs a command of its own.
    g.SetEditMode(
        sheet::CellEditable(g, g.Row(), g.Col(), app.pub.ProjectKind, app.pub.ProjectSubKind)
            ? ui::EditMode::Keyboard
            : ui::EditMode::None);
    if (RowRefresh) {
      RowRefresh();
      return;
    }
    app.pub.CurrentRow = vb::CInt16(g.Row());
    ActiveRow = g.Row();
    ActiveCol = g.Col();
  });
}

// ---- dragged rows ----

namespace {

// The sheet the drag of the selected rows leaves, as the moves below make it.
placement::Change DraggedBlock(const ui::Grid& g, int row, int position) {
  placement::Change change(g);
  const std::vector<int> selected = g.SelectedRowList();
  int target = position;
  const int k = static_cast<int>(selected.size());
  for (int i = 0; i < k; ++i) {
    const int s = selected[static_cast<size_t>(i)] - i;
    change.Move(s, change.Rows() - 1);
    if (s < target) --target;
  }
  if (row < target) ++target;
  for (int i = 0; i < k; ++i) change.Move(change.Rows() - 1, target);
  return change;
}

}  // namespace

void frmzhuct::VSFlexGrid1_BeforeMoveRow(int row, int& position) {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const long n = preset::RowIdValue(g.TextMatrix(g.Row(), MainSheet::RowId));
    // One row, or a current row that moves no block: the grid's own move.
    const bool block =
        g.GetSelectionMode() == ui::SelectionMode::ListBox &&
        !preset::IsProtected(preset::RowCommand::DragRows, p.ProjectKind, p.ProjectSubKind, n);
    if (const placement::Refusal no = placement::Check(
            block ? DraggedBlock(g, row, position) : placement::Change(g).Move(row, position),
            p.ProjectKind, p.ProjectSubKind)) {
      app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      position = row;
      return;
    }
    if (!block) return;

    int target = position;
    const int k = g.SelectedRows();
    // Park the selected rows at the end in their order, then bring them back
    // together at the target.
    for (int i = 0; i < k; ++i) {
      const int s = g.SelectedRowList().front();
      g.RowPosition(s, g.Rows() - 1);
      if (s < target) --target;
    }
    if (row < target) ++target;
    for (int i = 0; i < k; ++i) g.RowPosition(g.Rows() - 1, target);
    position = row;
    p.ProjectModified = 1;
    // Undo entries hold row positions, which the move has made stale.
    ClearRowUndo();
  });
}

void frmzhuct::VSFlexGrid1_AfterMoveRow(int row, int position) {
  const RowsChange change(*this);
  // The grid's own single-row move changes the project as much as a block move.
  if (row == position) return;
  app.pub.ProjectModified = 1;
  ui::Quietly([&] { ClearRowUndo(); });
}

// ---- keys ----

void frmzhuct::VSFlexGrid1_KeyDown(int& keyCode, int) {
  if (keyCode == kContextMenuKey) SheetContextMenuKey();
  FormulaDigits.clear();
}

void frmzhuct::VSFlexGrid1_KeyPress(int& keyAscii) {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    if (keyAscii == kEnter && g.Col() == MainSheet::QuotaNo) {
      // Ready for the next quota number on a fresh row; a refused insertion
      // leaves the cursor where it is.
      const InsertedRow added = Chrh();
      if (!added.inserted) return;
      g.SetRowCol(added.row, MainSheet::QuotaNo);
      if (VSFlexGrid1.CanFocus()) VSFlexGrid1.SetFocus();
      return;
    }
    if ((keyAscii == kSpace || keyAscii == kEnter) && g.Col() == MainSheet::Quantity) {
      FormulaDigits.clear();
      const std::string& f = g.TextMatrix(p.CurrentRow, MainSheet::QuantityFormula);
      if (vb::Trim(f).empty()) return;
      std::string e = vb::Trim(f);
      if (const long colon = vb::InStr(e, ":"); colon > 0) {
        FormulaDigits = vb::Trim(vb::Mid(e, colon + 1));
        e = vb::Left(e, colon - 1);
      }
      g.SetTextMatrix(p.CurrentRow, MainSheet::Quantity, "=" + e);
    }
  });
}

void frmzhuct::VSFlexGrid1_KeyDownEdit(int row, int col, int& keyCode, int) {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    if (col == MainSheet::Quantity && (keyCode == kEsc || keyCode == kEnter)) FormulaDigits.clear();
    if (col != MainSheet::QuotaNo && keyCode == kEnter && row < g.Rows() - 1) {
      // A refused figure keeps the editor and has said so once: the Enter is spent.
      if (!g.EndEdit(true)) {
        keyCode = 0;
        return;
      }
      g.SetRow(row + 1);
    }
    if (col == MainSheet::QuotaNo && (keyCode == kEsc || keyCode == kEnter))
      List5.SetVisible(false);
  });
}

void frmzhuct::VSFlexGrid1_BeforeEdit(int row, int col, bool&) {
  ui::Quietly([&] {
    if ((col == MainSheet::Remark || col <= MainSheet::Unit) && Toolbar1.Buttons(35).Value())
      app.host.SendKeys("^{ }");  // the input method on for text cells
    // Never a number left over from another row's edit.
    if (col == MainSheet::QuotaNo) QuotaNoBeforeEdit = QuotaBeforeEntry(row);
  });
}
