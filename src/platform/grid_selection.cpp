// The grid's current cell, selection, scrolling and geometry, and its in-cell editor.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_storage.h"

namespace ui {

using griddetail::CheckSize;

// ---- Current cell and selection

// Sets the list-box selection to exactly rows r1..r2; tells whether it changed.
bool Grid::SelectListRows(int r1, int r2) {
  const int lo = std::min(r1, r2), hi = std::max(r1, r2);
  bool changed = false;
  for (int i = 0; i < Rows(); ++i) {
    const bool want = i >= lo && i <= hi;
    bool& selected = Row(i).selected;
    if (selected != want) {
      selected = want;
      changed = true;
    }
  }
  return changed;
}

bool Grid::MoveCurrent(int r, int c, SelUpdate how, int rowSel, int colSel) {
  CheckCell(r, c);
  if (how == SelUpdate::Block) CheckCell(rowSel, colSel);
  // The edit belongs to the cell being left: commit it while it is still current.
  if (editing_ && !EndEdit(true)) return false;
  CheckCell(r, c);  // the commit's handlers may have reshaped the grid

  const int oldRow = row_, oldCol = col_;
  const bool moves = r != oldRow || c != oldCol;
  if (moves) {
    bool cancel = false;
    BeforeRowColChange(oldRow, oldCol, r, c, cancel);
    if (cancel) return false;
  }
  const int oldRowSel = rowSel_, oldColSel = colSel_;
  row_ = r;
  col_ = c;
  bool listChanged = false;
  const bool listBox = selectionMode_ == SelectionMode::ListBox;
  if (how == SelUpdate::Collapse) {
    rowSel_ = r;
    colSel_ = c;
    if (listBox) listChanged = SelectListRows(r, r);
  } else if (how == SelUpdate::Block) {
    rowSel_ = rowSel;
    colSel_ = colSel;
    if (listBox) listChanged = SelectListRows(r, rowSel);
  }
  const bool selChanged = moves || listChanged || rowSel_ != oldRowSel || colSel_ != oldColSel;
  if (selChanged) NotifyCurrent();
  if (moves) {
    AfterRowColChange(oldRow, oldCol, r, c);
    RowColChange();
  }
  if (selChanged) SelChange();
  return true;
}

bool Grid::SetRowCol(int r, int c, bool keepSelection) {
  return MoveCurrent(r, c, keepSelection ? SelUpdate::Keep : SelUpdate::Collapse, r, c);
}

bool Grid::Select(int r1, int c1, int r2, int c2) {
  return MoveCurrent(r1, c1, SelUpdate::Block, r2, c2);
}

void Grid::SetRowSel(int r) {
  CheckRow(r);
  bool changed = r != rowSel_;
  rowSel_ = r;
  if (selectionMode_ == SelectionMode::ListBox && row_ >= 0)
    changed = SelectListRows(row_, r) || changed;
  if (!changed) return;
  NotifyCurrent();
  SelChange();
}

void Grid::SetColSel(int c) {
  CheckCol(c);
  if (c == colSel_) return;
  colSel_ = c;
  NotifyCurrent();
  SelChange();
}

CellRange Grid::GetSelection() const {
  if (row_ < 0 || col_ < 0) return {};
  CellRange block{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                  std::max(col_, colSel_)};
  if (selectionMode_ == SelectionMode::ByRow && fixedCols_ < Cols()) {
    block.col1 = fixedCols_;
    block.col2 = Cols() - 1;
  } else if (selectionMode_ == SelectionMode::ByColumn && fixedRows_ < Rows()) {
    block.row1 = fixedRows_;
    block.row2 = Rows() - 1;
  }
  return block;
}

void Grid::SetSelectionMode(SelectionMode mode) {
  if (mode == selectionMode_) return;
  selectionMode_ = mode;
  // List-box flags start from the block that was selected, and mean nothing
  // in the other modes.
  if (mode == SelectionMode::ListBox && row_ >= 0)
    SelectListRows(row_, rowSel_);
  else
    SelectListRows(-1, -1);
  NotifyCurrent();
  SelChange();
}

bool Grid::IsSelected(int r) const {
  CheckRow(r);
  if (selectionMode_ == SelectionMode::ListBox) return Row(r).selected;
  const CellRange block = GetSelection();
  return r >= block.row1 && r <= block.row2;
}

void Grid::SetSelected(int r, bool on) {
  CheckRow(r);
  if (selectionMode_ != SelectionMode::ListBox) return;
  bool& selected = Row(r).selected;
  if (selected == on) return;
  selected = on;
  NotifyCurrent();
  SelChange();
}

int Grid::SelectedRows() const {
  return static_cast<int>(SelectedRowList().size());
}

std::vector<int> Grid::SelectedRowList() const {
  std::vector<int> list;
  if (selectionMode_ == SelectionMode::ListBox) {
    for (int r = 0; r < Rows(); ++r)
      if (Row(r).selected) list.push_back(r);
  } else if (const CellRange block = GetSelection(); block.row1 >= 0) {
    for (int r = block.row1; r <= block.row2; ++r) list.push_back(r);
  }
  return list;
}

void Grid::SetMouseCell(int r, int c) {
  mouseRow_ = r;
  mouseCol_ = c;
}

// ---- Scrolling

bool Grid::ChangeScroll(int top, int left) {
  if (top == topRow_ && left == leftCol_) return false;
  bool cancel = false;
  BeforeScroll(topRow_, leftCol_, top, left, cancel);
  if (cancel) return false;
  const int oldTop = topRow_, oldLeft = leftCol_;
  topRow_ = top;
  leftCol_ = left;
  Notify([](GridObserver& o) { o.ScrollChanged(); });
  AfterScroll(oldTop, oldLeft, top, left);
  return true;
}

void Grid::SetTopRow(int r) {
  const int first = FirstScrollableRow();
  ChangeScroll(std::clamp(r, first, std::max(first, Rows() - 1)), leftCol_);
}

void Grid::SetLeftCol(int c) {
  const int first = FirstScrollableCol();
  ChangeScroll(topRow_, std::clamp(c, first, std::max(first, Cols() - 1)));
}

// ---- Geometry

namespace {

// Position of item `i` along one axis: the fixed and frozen items stand
// still, the others are shifted by the scroll position `top`.
template <class Size>
int AxisPos(int i, int firstScrollable, int top, Size size) {
  int pos = 0;
  const int still = std::min(i, firstScrollable);
  for (int k = 0; k < still; ++k) pos += size(k);
  if (i < firstScrollable) return pos;
  if (i >= top) {
    for (int k = top; k < i; ++k) pos += size(k);
  } else {
    for (int k = i; k < top; ++k) pos -= size(k);
  }
  return pos;
}

}  // namespace

int Grid::ColPos(int c) const {
  CheckCol(c);
  return AxisPos(c, FirstScrollableCol(), leftCol_,
                 [this](int k) { return cols_[static_cast<size_t>(k)].width; });
}

int Grid::RowPos(int r) const {
  CheckRow(r);
  return AxisPos(r, FirstScrollableRow(), topRow_,
                 [this](int k) { return ShownHeight(Row(k).height); });
}

int Grid::CellLeft() const {
  return row_ < 0 ? 0 : ColPos(col_);
}
int Grid::CellTop() const {
  return row_ < 0 ? 0 : RowPos(row_);
}
int Grid::CellWidth() const {
  return row_ < 0 ? 0 : ColWidth(col_);
}
int Grid::CellHeight() const {
  return row_ < 0 ? 0 : RowHeight(row_);
}

void Grid::SetWidth(int twips) {
  CheckSize(twips);
  width_ = twips;
  NotifyLayout();
}

void Grid::SetHeight(int twips) {
  CheckSize(twips);
  height_ = twips;
  NotifyLayout();
}

// ---- In-cell editing

void Grid::SetEditText(std::string text) {
  if (!editing_ || text == editText_) return;
  editText_ = std::move(text);
  Notify([](GridObserver& o) { o.EditStateChanged(); });
  ChangeEdit();
}

bool Grid::BeginEdit() {
  if (editing_) return true;
  if (row_ < 0 || col_ < 0) return false;
  const int r = row_, c = col_;
  bool cancel = false;
  BeforeEdit(r, c, cancel);
  if (cancel || row_ != r || col_ != c) return false;
  editRow_ = r;
  editCol_ = c;
  editText_ = TextMatrix(r, c);
  editing_ = true;
  StartEdit(r, c, cancel);
  if (cancel || !editing_) {
    editing_ = false;
    return false;
  }
  Notify([](GridObserver& o) { o.EditStateChanged(); });
  return true;
}

namespace {

// A list without the leading "|" takes only its own entries.
bool ListAccepts(std::string_view list, std::string_view text) {
  if (list.empty() || list.front() == '|') return true;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t bar = std::min(list.find('|', start), list.size());
    if (list.substr(start, bar - start) == text) return true;
    start = bar + 1;
  }
  return false;
}

}  // namespace

bool Grid::EndEdit(bool commit) {
  if (!editing_) return true;
  const int r = editRow_, c = editCol_;
  if (commit) {
    bool cancel = false;
    ValidateEdit(r, c, cancel);
    if (cancel) return false;
    if (!editing_) return true;  // a handler reshaped the grid and dropped the edit
    if (!ListAccepts(comboList_, editText_)) commit = false;
  }
  editing_ = false;
  Notify([](GridObserver& o) { o.EditStateChanged(); });
  if (!commit) return true;
  SetTextMatrix(r, c, editText_);
  AfterEdit(r, c);
  return true;
}

bool Grid::TakeEdit() {
  if (!editing_) return true;
  struct Taking {
    bool& flag;
    bool was;
    ~Taking() { flag = was; }
  } taking{takingEdit_, std::exchange(takingEdit_, true)};
  return EndEdit(true);
}

void Grid::EditKeyDown(int keyCode, int shift) {
  if (!editing_) return;
  int key = keyCode;
  KeyDownEdit(editRow_, editCol_, key, shift);
  if (!editing_) return;
  if (key == 13) {
    EndEdit(true);
  } else if (key == 27) {
    EndEdit(false);
  }
}

int Grid::EditKeyPress(int keyAscii) {
  if (!editing_) return keyAscii;
  int key = keyAscii;
  KeyPressEdit(editRow_, editCol_, key);
  return key;
}

}  // namespace ui
