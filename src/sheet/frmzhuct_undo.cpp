// Row deletion with its undo and redo, and the level styling that the undo
// and the pastes give the rows they fill.

#include <algorithm>
#include <string>
#include <utility>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/protected_rows.h"

namespace {

constexpr int kSlots = 10;
constexpr int kUndoButton = 32;
constexpr int kRedoButton = 33;

using Stack = vb::Array<DeletionEntry, 0, 10>;

// The newest entry: the highest filled slot; 0 when the stack is empty.
int NewestSlot(const Stack& s) {
  for (int i = kSlots; i >= 1; --i)
    if (!s[i].empty()) return i;
  return 0;
}

// Stores the entry in the first free slot; a full stack drops its oldest.
void Push(Stack& s, DeletionEntry entry) {
  if (!s[kSlots].empty()) {
    for (int i = 1; i < kSlots; ++i) s[i] = std::move(s[i + 1]);
    s[kSlots].clear();
  }
  for (int i = 1; i <= kSlots; ++i) {
    if (s[i].empty()) {
      s[i] = std::move(entry);
      return;
    }
  }
}

// Row r as an entry: its texts, and the notes and looks a save would write.
DeletionEntry EntryOf(const ui::Grid& g, int r) {
  DeletionEntry entry;
  entry.row = r;
  entry.cells.reserve(static_cast<size_t>(g.Cols()));
  for (int c = 0; c < g.Cols(); ++c) entry.cells.push_back(g.TextMatrix(r, c));
  const bool notes = g.RowHasCellData(r), looks = g.RowHasFontStyleOrBackColor(r);
  if (!notes && !looks) return entry;
  for (int c = 0; c < g.Cols(); ++c) {
    DeletedCellLooks cell;
    cell.col = c;
    cell.hasNote = notes && g.HasCellData(r, c);
    if (cell.hasNote) cell.note = g.CellData(r, c);
    if (looks) {
      cell.bold = g.CellBold(r, c);
      cell.italic = g.CellItalic(r, c);
      cell.underline = g.CellUnderline(r, c);
      // The first column's colour marks the cursor's row, nothing of the row's own.
      if (c > 0) cell.backColour = g.CellBackColor(r, c);
    }
    if (cell.hasNote || cell.bold || cell.italic || cell.underline || cell.backColour != 0)
      entry.looks.push_back(std::move(cell));
  }
  return entry;
}

void PutBackLooks(ui::Grid& g, int r, const DeletionEntry& entry) {
  for (const DeletedCellLooks& cell : entry.looks) {
    if (cell.col >= g.Cols()) continue;
    if (cell.hasNote) {
      g.SetCellData(r, cell.col, cell.note);
      g.SetCellPicture(r, cell.col, projectfile::kNotePicture);
      g.SetCellPictureAlignment(r, cell.col, ui::kAlignRightTop);
    }
    if (cell.bold) g.SetCellBold(r, cell.col, true);
    if (cell.italic) g.SetCellItalic(r, cell.col, true);
    if (cell.underline) g.SetCellUnderline(r, cell.col, true);
    if (cell.backColour != 0) g.SetCellBackColor(r, cell.col, cell.backColour);
  }
}

}  // namespace

void frmzhuct::StyleRowLevel(int r, bool itemByValue) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  const int last = g.Cols() - 1;
  const bool part = !g.TextView(r, MainSheet::PartNo).empty();
  const bool item = itemByValue ? vb::Val(g.TextView(r, MainSheet::ItemNo)) != 0
                                : !g.TextView(r, MainSheet::ItemNo).empty();
  const bool section = !g.TextView(r, MainSheet::SectionNo).empty();
  if (part) {
    g.SetCellForeColor(r, 0, r, last, p.LevelColour1);
    g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign1);
  }
  if (item) {
    g.SetCellForeColor(r, 0, r, last, p.LevelColour2);
    g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign2);
  }
  if (section) {
    g.SetCellForeColor(r, 0, r, last, p.LevelColour3);
    g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign3);
  }
  if (g.TextView(r, MainSheet::PartNo).empty() && g.TextView(r, MainSheet::ItemNo).empty() &&
      g.TextView(r, MainSheet::SectionNo).empty())
    g.SetCellAlignment(r, MainSheet::Name, 1);
  if (vb::Val(g.TextView(r, MainSheet::QuotaNo)) >= 10000) {
    g.SetCellForeColor(r, 0, r, last, p.LevelColour4);
    g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign4);
    std::string name = vb::Trim(g.TextMatrix(r, MainSheet::Name));
    // An indent that is not made of blanks must not pile up either.
    while (!p.QuotaNameIndent.empty() && name.starts_with(p.QuotaNameIndent))
      name = vb::Trim(name.substr(p.QuotaNameIndent.size()));
    g.SetTextMatrix(r, MainSheet::Name, p.QuotaNameIndent + name);
  }
}

void frmzhuct::Shchh() {
  const RowsChange change(*this);
  auto& p = app.pub;
  const bool tree = TreeView4.Visible();
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    ui::Node* node = nullptr;
    if (tree) {
      node = TreeView4.SelectedItem();
      if (node && node->Children() > 0) {
        app.host.MsgBox("请选定本节点下的子节点后再定额。", ui::MsgButtons::OK,
                        ui::MsgIcon::Information, "信息提示");
        return;
      }
      p.TreeSyncEdit = 1;
      if (node) {
        const long id = preset::RowIdValue(node->Key());
        for (int r = 1; r < g.Rows(); ++r) {
          if (preset::RowIdValue(g.TextView(r, MainSheet::RowId)) == id) {
            g.SetRowCol(r, MainSheet::Name);
            break;
          }
        }
      }
    }
    const int row = g.Row();
    // The header row is no row of the project.
    if (row < 1 || row >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(row);
    const long id = preset::RowIdValue(g.TextView(row, MainSheet::RowId));
    if (preset::IsProtected(preset::RowCommand::Delete, p.ProjectKind, p.ProjectSubKind, id))
      return;
    if (p.ProjectKind == 3 && p.ProjectSubKind == 88 && g.Rows() <= 2) return;

    for (int i = 1; i <= kSlots; ++i) p.RedoStack[i].clear();
    cdhuif.SetEnabled(false);
    Toolbar1.Buttons(kRedoButton).SetEnabled(false);
    Push(p.UndoStack, EntryOf(g, row));
    cdchex.SetEnabled(true);
    Toolbar1.Buttons(kUndoButton).SetEnabled(true);
    g.RemoveItem(row);
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
    if (tree && node) TreeView4.Remove(*node);
  });
  if (tree) p.TreeSyncEdit = 0;
}

int frmzhuct::RowsDeletable(int first, int last) const {
  const auto& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  int n = 0;
  for (int r = std::max(first, 1); r <= last && r < g.Rows(); ++r) {
    const long id = preset::RowIdValue(g.TextView(r, MainSheet::RowId));
    if (!preset::IsProtected(preset::RowCommand::Delete, p.ProjectKind, p.ProjectSubKind, id)) ++n;
  }
  return n;
}

bool frmzhuct::AskBeforeDeletingRows(int rows) {
  if (rows <= kSlots) return true;
  return app.host.MsgBox("本次要删除" + std::to_string(rows) + "行，撤消只能恢复最后删除的" +
                             std::to_string(kSlots) + "行。\r\n\r\n按是继续删除、否则不删除。",
                         ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                         "问题提示") == ui::MsgAnswer::Yes;
}

void frmzhuct::cdshdh() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  const RowsChange change(*this);
  auto& p = app.pub;
  ui::Trap(app.host, "在删除多行时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    if (TreeView4.Visible()) {
      app.host.MsgBox("请转换到表格状态下删除多行。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
      return;
    }
    p.InputDialogMode = 4;
    app.host.ShowModal(app.Frmsrkl());
    const int n = vb::CInt16(vb::Val(p.InputDialogText));
    ui::Grid& g = app.MainSheet();
    const int from = g.Row();
    // The rows go from the current row down to the first one that stays.
    int going = 0;
    while (going < n && from + going < g.Rows() && RowsDeletable(from + going, from + going) == 1)
      ++going;
    if (!AskBeforeDeletingRows(going)) return;
    for (int i = 0; i < n; ++i) {
      const int rows = g.Rows();
      Shchh();
      // A kept row ends the run, and so does the end of the sheet: the
      // rows go from the current row downward, never above it.
      if (g.Rows() == rows || from >= g.Rows()) break;
      g.SetRowCol(from, g.Col());
    }
  });
}

void frmzhuct::subchex() {
  // The row count and the row's details: the cursor may not move, so no
  // cursor event tells them.
  const RowsChange change(*this);
  auto& p = app.pub;
  ui::Trap(app.host, "在撤消时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    ui::Grid& g = app.MainSheet();
    const int slot = NewestSlot(p.UndoStack);
    if (slot == 0) {
      cdchex.SetEnabled(false);
      Toolbar1.Buttons(kUndoButton).SetEnabled(false);
      return;
    }
    const DeletionEntry entry = p.UndoStack[slot];
    if (entry.row < 1 || entry.row > g.Rows()) throw vb::RuntimeError("undo position");
    // The row comes back only where a row of its kind may stand now; the
    // entry waits for the rows around it to change.
    placement::RowCells back = placement::RowCells::FromTexts(entry.cells);
    back.rowId = entry.cells.size() > MainSheet::RowId ? entry.cells[MainSheet::RowId] : "";
    if (const placement::Refusal no =
            placement::Check(placement::Change(g).Insert(entry.row, std::move(back)), p.ProjectKind,
                             p.ProjectSubKind)) {
      app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    g.SetRowCol(entry.row - 1, g.Col());
    UndoReinsert = 1;
    const InsertedRow added = Chrh();
    if (!added.inserted) return;  // the entry waits; nothing changed
    const int r = added.row;
    for (int c = 0; c < g.Cols() && c < static_cast<int>(entry.cells.size()); ++c)
      g.SetTextMatrix(r, c, entry.cells[c]);
    StyleRowLevel(r, true);
    PutBackLooks(g, r, entry);
    // The screening since the deletion may have let go of what the row uses.
    MarkRowsUsed(r, r);
    // Not the header row: the cursor stays on a row of the project.
    if (g.Row() < 1) g.SetRowCol(r, g.Col());
    Push(p.RedoStack, entry);
    cdhuif.SetEnabled(true);
    Toolbar1.Buttons(kRedoButton).SetEnabled(true);
    p.UndoStack[slot].clear();
    if (NewestSlot(p.UndoStack) == 0) {
      cdchex.SetEnabled(false);
      Toolbar1.Buttons(kUndoButton).SetEnabled(false);
    }
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
  });
}

void frmzhuct::subhuif() {
  const RowsChange change(*this);
  auto& p = app.pub;
  ui::Trap(app.host, "在恢复时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    ui::Grid& g = app.MainSheet();
    const int slot = NewestSlot(p.RedoStack);
    if (slot != 0) {
      const int r = p.RedoStack[slot].row;
      if (r < 1 || r >= g.Rows()) throw vb::RuntimeError("redo position");
      g.SetRowCol(r, g.Col());
      // The row as it stands now: a note given it since the undo comes back too.
      Push(p.UndoStack, EntryOf(g, r));
      cdchex.SetEnabled(true);
      Toolbar1.Buttons(kUndoButton).SetEnabled(true);
      g.RemoveItem(r);
      p.RedoStack[slot].clear();
      p.ProjectModified = 1;
      p.ResourcesScreened = 0;
    }
    if (p.RedoStack[1].empty()) {
      cdhuif.SetEnabled(false);
      Toolbar1.Buttons(kRedoButton).SetEnabled(false);
    }
  });
}
