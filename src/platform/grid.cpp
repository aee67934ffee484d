// The grid's checks and notification, its structure, texts and row and column properties.

#include "platform/grid.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/grid_storage.h"
#include "platform/vbarray.h"

namespace ui {

using griddetail::CheckAlignment;
using griddetail::CheckSize;
using griddetail::InvalidValue;
using griddetail::NextEditStamp;
using griddetail::PackedTexts;

Grid::Grid() = default;
Grid::~Grid() {
  if (observer_) observer_->GridDestroyed();
}

// ---- Checks and notification

void Grid::CheckRow(int r) const {
  if (r < 0 || r >= Rows()) throw vb::RuntimeError("下标越界: 行 " + std::to_string(r));
}

void Grid::CheckCol(int c) const {
  if (c < 0 || c >= Cols()) throw vb::RuntimeError("下标越界: 列 " + std::to_string(c));
}

void Grid::EndUpdate() {
  if (updateDepth_ == 0) return;
  if (--updateDepth_ > 0 || !pendingLayout_) return;
  pendingLayout_ = false;
  if (observer_) observer_->LayoutChanged();
}

// ---- Structure

std::unique_ptr<Grid::RowData> Grid::MakeRow() const {
  auto row = std::make_unique<RowData>();
  row->height = defaultRowHeight_;
  return row;
}

// Keeps fixed areas, the current cell, the selection and the scroll position
// inside the grid after its size changed. Silent: no events are raised.
void Grid::ClampAfterResize() {
  fixedRows_ = std::min(fixedRows_, Rows());
  frozenRows_ = std::min(frozenRows_, Rows() - fixedRows_);
  fixedCols_ = std::min(fixedCols_, Cols());
  frozenCols_ = std::min(frozenCols_, Cols() - fixedCols_);

  const auto clamp = [](int v, int fallback, int count) {
    if (count == 0) return -1;
    if (v < 0) return std::min(fallback, count - 1);
    return std::min(v, count - 1);
  };
  const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
  row_ = Cols() == 0 ? -1 : clamp(row_, fixedRows_, Rows());
  col_ = Rows() == 0 ? -1 : clamp(col_, fixedCols_, Cols());
  rowSel_ = row_ < 0 ? -1 : clamp(rowSel_, row_, Rows());
  colSel_ = col_ < 0 ? -1 : clamp(colSel_, col_, Cols());
  if (row_ != oldRow || col_ != oldCol || rowSel_ != oldRowSel || colSel_ != oldColSel)
    NotifyCurrent();

  const int top =
      std::clamp(topRow_, FirstScrollableRow(), std::max(FirstScrollableRow(), Rows() - 1));
  const int left =
      std::clamp(leftCol_, FirstScrollableCol(), std::max(FirstScrollableCol(), Cols() - 1));
  if (top != topRow_ || left != leftCol_) {
    topRow_ = top;
    leftCol_ = left;
    Notify([](GridObserver& o) { o.ScrollChanged(); });
  }
}

void Grid::SetRows(int n) {
  if (n < 0) InvalidValue();
  const int old = Rows();
  if (n == old) return;
  AbandonEdit();
  edits_ = NextEditStamp();
  if (n > old) {
    // A table grown a row at a time doubles its room rather than moving
    // every row at each growth.
    if (static_cast<size_t>(n) > rows_.capacity())
      rows_.reserve(std::max(static_cast<size_t>(n), rows_.capacity() * 2));
    for (int i = old; i < n; ++i) rows_.push_back(MakeRow());
    Notify([&](GridObserver& o) { o.RowsInserted(old, n - old); });
  } else {
    for (size_t r = static_cast<size_t>(n); r < rows_.size(); ++r)
      if (rows_[r]->merge) --mergeRows_;
    rows_.resize(static_cast<size_t>(n));
    Notify([&](GridObserver& o) { o.RowsRemoved(n, old - n); });
  }
  ClampAfterResize();
  TextsEdited(std::min(old, n), kToTheEnd);
}

void Grid::SetCols(int n) {
  if (n < 0) InvalidValue();
  if (n == Cols()) return;
  AbandonEdit();
  edits_ = NextEditStamp();
  const int old = Cols();
  const auto oldCount = static_cast<size_t>(old), newCount = static_cast<size_t>(n);
  for (auto& row : rows_) {
    PackedTexts& t = row->text;
    t.Assign(newCount,
             [&](size_t c) { return c < oldCount ? t.Get(c, oldCount) : std::string_view(); });
    std::erase_if(row->formats, [n](const CellFormat& f) { return f.col >= n; });
    // New columns start plain even in a row that has looks of its own.
    if (row->rowLooks)
      for (int c = old; c < n; ++c) {
        CellFormat plain;
        plain.col = c;
        row->formats.push_back(std::move(plain));
      }
  }
  cols_.resize(static_cast<size_t>(n), Column{defaultColWidth_});
  NotifyLayout();
  ClampAfterResize();
  TextsEdited(0, kToTheEnd);
}

void Grid::SetFixedRows(int n) {
  if (n < 0 || n + frozenRows_ > Rows()) InvalidValue();
  fixedRows_ = n;
  NotifyLayout();
  ClampAfterResize();
}

void Grid::SetFixedCols(int n) {
  if (n < 0 || n + frozenCols_ > Cols()) InvalidValue();
  fixedCols_ = n;
  NotifyLayout();
  ClampAfterResize();
}

void Grid::SetFrozenRows(int n) {
  if (n < 0 || fixedRows_ + n > Rows()) InvalidValue();
  frozenRows_ = n;
  NotifyLayout();
  ClampAfterResize();
}

void Grid::SetFrozenCols(int n) {
  if (n < 0 || fixedCols_ + n > Cols()) InvalidValue();
  frozenCols_ = n;
  NotifyLayout();
  ClampAfterResize();
}

void Grid::AddItem(const std::string& text) {
  AddItem(text, Rows());
}

void Grid::AddItem(const std::string& text, int index) {
  if (index < 0 || index > Rows()) throw vb::RuntimeError("下标越界: 行 " + std::to_string(index));
  AbandonEdit();
  auto row = MakeRow();
  std::vector<std::string_view> fields;
  std::string_view rest = text;
  for (size_t c = 0; c < cols_.size(); ++c) {
    const size_t tab = rest.find('\t');
    fields.push_back(rest.substr(0, tab));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  row->text.Assign(cols_.size(),
                   [&](size_t c) { return c < fields.size() ? fields[c] : std::string_view(); });
  rows_.insert(rows_.begin() + index, std::move(row));
  edits_ = NextEditStamp();
  Notify([&](GridObserver& o) { o.RowsInserted(index, 1); });
  ClampAfterResize();
  TextsEdited(index, kToTheEnd);
}

void Grid::RemoveItem(int index) {
  CheckRow(index);
  AbandonEdit();
  if (Row(index).merge) --mergeRows_;
  rows_.erase(rows_.begin() + index);
  edits_ = NextEditStamp();
  Notify([&](GridObserver& o) { o.RowsRemoved(index, 1); });
  ClampAfterResize();
  TextsEdited(index, kToTheEnd);
}

void Grid::RowPosition(int row, int position) {
  CheckRow(row);
  CheckRow(position);
  if (row == position) return;
  AbandonEdit();
  const auto at = rows_.begin();
  if (row < position)
    std::rotate(at + row, at + row + 1, at + position + 1);
  else
    std::rotate(at + position, at + row, at + row + 1);
  edits_ = NextEditStamp();
  Notify([&](GridObserver& o) { o.RowMoved(row, position); });
  TextsEdited(std::min(row, position), std::max(row, position));
}

void Grid::DragRow(int row, int position) {
  CheckRow(row);
  CheckRow(position);
  int target = position;
  BeforeMoveRow(row, target);
  if (target != row) RowPosition(row, target);
  AfterMoveRow(row, target);
}

void Grid::ClearCells(ClearArea area, bool texts, bool formats, bool data) {
  const int r0 = area == ClearArea::Scrollable ? fixedRows_ : 0;
  const int c0 = area == ClearArea::Scrollable ? fixedCols_ : 0;
  if (texts || data) AbandonEdit();
  if (texts) edits_ = NextEditStamp();
  for (int r = r0; r < Rows(); ++r) {
    RowData& row = Row(r);
    if (texts) {
      const size_t n = cols_.size(), kept = static_cast<size_t>(c0);
      row.text.Assign(n,
                      [&](size_t c) { return c < kept ? row.text.Get(c, n) : std::string_view(); });
    }
    if (formats && row.rowLooks) {
      // Cells left of the cleared area keep the row's looks as their own.
      for (int c = 0; c < c0; ++c) FormatOf(r, c);
      row.rowLooks.reset();
    }
    for (CellFormat& f : row.formats) {
      if (f.col < c0) continue;
      if (formats) f.ResetLooks();
      if (data && f.rare) f.rare->data.reset();
    }
    TidyRow(row);
  }
  if (r0 < Rows() && c0 < Cols()) NotifyCells(r0, c0, Rows() - 1, Cols() - 1);
  if (texts) TextsEdited(r0, kToTheEnd);
}

void Grid::ClearTexts(ClearArea area) {
  ClearCells(area, true, false, false);
}
void Grid::ClearFormats(ClearArea area) {
  ClearCells(area, false, true, false);
}
void Grid::Clear(ClearArea area) {
  ClearCells(area, true, true, true);
}

// ---- Texts

std::string_view Grid::TextView(int r, int c) const {
  CheckCell(r, c);
  return Row(r).text.Get(static_cast<size_t>(c), cols_.size());
}

void Grid::SetTextMatrix(int r, int c, std::string text) {
  CheckCell(r, c);
  PackedTexts& cells = Row(r).text;
  const size_t n = cols_.size(), at = static_cast<size_t>(c);
  if (cells.Get(at, n) == text) return;
  edits_ = NextEditStamp();
  const PackedTexts::Change change{at, text};
  if (!cells.Splice(n, &change, 1))
    cells.Assign(n, [&](size_t k) { return k == at ? std::string_view(text) : cells.Get(k, n); });
  NotifyCells(r, c, r, c);
  TextsEdited(r, r);
}

void Grid::SetRowCells(int r, std::span<const CellText> cells) {
  CheckRow(r);
  for (const CellText& cell : cells) CheckCol(cell.col);
  PackedTexts& texts = Row(r).text;
  const size_t n = cols_.size();
  // The cells that change, by column; a later entry for the same cell wins,
  // as a later write would.
  std::array<PackedTexts::Change, PackedTexts::kMaxChanges> changes;
  size_t m = 0;
  bool few = true;
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    const auto col = static_cast<size_t>(it->col);
    bool later = false;
    for (auto next = cells.rbegin(); next != it && !later; ++next) later = next->col == it->col;
    if (later || texts.Get(col, n) == it->text) continue;
    if (m == changes.size()) {
      few = false;
      break;
    }
    size_t at = m++;
    for (; at > 0 && changes[at - 1].col > col; --at) changes[at] = changes[at - 1];
    changes[at] = {col, it->text};
  }
  if (few && m == 0) return;
  edits_ = NextEditStamp();
  if (!few || !texts.Splice(n, changes.data(), m)) {
    texts.Assign(n, [&](size_t k) {
      for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (static_cast<size_t>(it->col) == k) return it->text;
      return texts.Get(k, n);
    });
  }
  if (few) {
    NotifyCells(r, static_cast<int>(changes[0].col), r, static_cast<int>(changes[m - 1].col));
  } else {
    int first = -1, last = -1;
    for (const CellText& cell : cells) {
      first = first < 0 ? cell.col : std::min(first, cell.col);
      last = std::max(last, cell.col);
    }
    NotifyCells(r, first, r, last);
  }
  TextsEdited(r, r);
}

void Grid::SetRowTexts(int r, std::span<const std::string_view> texts) {
  CheckRow(r);
  PackedTexts& cells = Row(r).text;
  const size_t n = cols_.size(), count = std::min(n, texts.size());
  if (count == 0) return;
  edits_ = NextEditStamp();
  cells.Assign(n, [&](size_t c) { return c < count ? texts[c] : cells.Get(c, n); });
  NotifyCells(r, 0, r, static_cast<int>(count) - 1);
  TextsEdited(r, r);
}

void Grid::SetRowTexts(int r, std::span<const std::string> texts) {
  // Reports write tens of thousands of rows this way: a row's views stay off
  // the heap.
  constexpr size_t kOnStack = 32;
  if (texts.size() <= kOnStack) {
    std::array<std::string_view, kOnStack> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    SetRowTexts(r, std::span<const std::string_view>(views.data(), texts.size()));
    return;
  }
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  SetRowTexts(r, views);
}

std::string Grid::Text() const {
  return TextMatrix(row_, col_);
}
void Grid::SetText(std::string text) {
  SetTextMatrix(row_, col_, std::move(text));
}

// ---- Column and row properties

int Grid::ColWidth(int c) const {
  CheckCol(c);
  return cols_[static_cast<size_t>(c)].width;
}

void Grid::SetColWidth(int c, int twips) {
  CheckCol(c);
  CheckSize(twips);
  // Number formatting sets the widths at every calculation; the same width
  // again must not cost the views a new layout.
  if (cols_[static_cast<size_t>(c)].width == twips) return;
  cols_[static_cast<size_t>(c)].width = twips;
  NotifyLayout();
}

int Grid::RowHeight(int r) const {
  CheckRow(r);
  return ShownHeight(Row(r).height);
}

void Grid::SetRowHeight(int r, int twips) {
  CheckRow(r);
  CheckSize(twips);
  int& height = Row(r).height;
  if (height == twips) return;
  height = twips;
  NotifyLayout();
}

void Grid::SetDefaultRowHeight(int twips) {
  CheckSize(twips);
  defaultRowHeight_ = twips;
}

void Grid::SetRowHeightMin(int twips) {
  CheckSize(twips);
  if (twips == rowHeightMin_) return;
  rowHeightMin_ = twips;
  NotifyLayout();
}

int Grid::ColAlignment(int c) const {
  CheckCol(c);
  return cols_[static_cast<size_t>(c)].alignment;
}

void Grid::SetColAlignment(int c, int alignment) {
  CheckCol(c);
  CheckAlignment(alignment);
  cols_[static_cast<size_t>(c)].alignment = alignment;
  NotifyLayout();
}

bool Grid::MergeCol(int c) const {
  CheckCol(c);
  return cols_[static_cast<size_t>(c)].merge;
}

void Grid::SetMergeCol(int c, bool merge) {
  CheckCol(c);
  cols_[static_cast<size_t>(c)].merge = merge;
  NotifyLayout();
}

bool Grid::MergeRow(int r) const {
  CheckRow(r);
  return Row(r).merge;
}

void Grid::SetMergeRow(int r, bool merge) {
  CheckRow(r);
  bool& flag = Row(r).merge;
  if (flag != merge) mergeRows_ += merge ? 1 : -1;
  flag = merge;
  NotifyLayout();
}

void Grid::SetMergeCells(int mode) {
  if (mode < 0) InvalidValue();
  mergeCells_ = mode;
  NotifyLayout();
}

}  // namespace ui
