// The grid's rows as a walk reads them, and its table kept aside and put back.

#include "platform/grid_storage.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/grid.h"

namespace ui {

using griddetail::NextEditStamp;

// A walk waits on memory at every row once a table no longer fits in the
// cache, its rows and texts lying wherever the heap put them: the rows some
// steps ahead are fetched while this one is worked on, a row's data first and
// its texts once that has come.
const Grid::RowData& Grid::Row(int r) const {
  constexpr std::size_t kAhead = 8;
  const auto at = static_cast<std::size_t>(r);
  if (at == nextRow_) {
    if (at + 2 * kAhead < rows_.size()) __builtin_prefetch(rows_[at + 2 * kAhead].get());
    if (at + kAhead < rows_.size()) rows_[at + kAhead]->text.Prefetch();
  }
  nextRow_ = at + 1;
  return *rows_[at];
}

// Drops the cell formats that say nothing beyond the row's looks, and the
// row's looks when they are plain.
void Grid::TidyRow(RowData& row) {
  const CellFormat plain;
  const CellFormat& base = row.rowLooks ? *row.rowLooks : plain;
  std::erase_if(row.formats,
                [&](const CellFormat& f) { return !f.HasData() && f.LooksLike(base); });
  if (row.rowLooks && row.rowLooks->PlainLooks()) row.rowLooks.reset();
}

namespace {

template <class Row>
std::vector<std::unique_ptr<Row>> CopyRows(const std::vector<std::unique_ptr<Row>>& rows,
                                           std::size_t cols, std::size_t count) {
  std::vector<std::unique_ptr<Row>> copy;
  copy.reserve(std::min(count, rows.size()));
  for (const auto& r : rows) {
    if (copy.size() == count) break;
    auto row = std::make_unique<Row>();
    row->text = r->text.Copy(cols);
    row->formats = r->formats;
    if (r->rowLooks)
      row->rowLooks = std::make_unique<std::remove_cvref_t<decltype(*r->rowLooks)>>(*r->rowLooks);
    row->height = r->height;
    row->selected = r->selected;
    row->merge = r->merge;
    row->subtotal = r->subtotal;
    row->collapsed = r->collapsed;
    row->outlineLevel = r->outlineLevel;
    copy.push_back(std::move(row));
  }
  return copy;
}

}  // namespace

std::shared_ptr<Grid::Table> Grid::SaveTable() const {
  auto t = std::make_shared<Table>();
  t->rows = CopyRows(rows_, cols_.size(), rows_.size());
  t->cols = cols_;
  t->fixedRows = fixedRows_;
  t->fixedCols = fixedCols_;
  t->frozenRows = frozenRows_;
  t->frozenCols = frozenCols_;
  t->defaultRowHeight = defaultRowHeight_;
  t->defaultColWidth = defaultColWidth_;
  t->rowHeightMin = rowHeightMin_;
  t->mergeCells = mergeCells_;
  t->mergeRows = mergeRows_;
  t->wordWrap = wordWrap_;
  t->backColor = backColor_;
  t->backColorBkg = backColorBkg_;
  t->gridColor = gridColor_;
  t->foreColor = foreColor_;
  t->gridLinesFixed = gridLinesFixed_;
  t->outlineBar = outlineBar_;
  t->backgroundPicture = backgroundPicture_;
  t->fontName = fontName_;
  t->fontSize = fontSize_;
  t->editMode = editMode_;
  t->comboList = comboList_;
  t->marks = marks_;
  return t;
}

void Grid::RestoreTable(const Table& t) {
  PutBack(t, t.rows.size());
}

void Grid::PutBack(const Table& t, std::size_t rows) {
  AbandonEdit();
  edits_ = NextEditStamp();
  rows_ = CopyRows(t.rows, t.cols.size(), rows);
  cols_ = t.cols;
  fixedRows_ = t.fixedRows;
  fixedCols_ = t.fixedCols;
  frozenRows_ = t.frozenRows;
  frozenCols_ = t.frozenCols;
  defaultRowHeight_ = t.defaultRowHeight;
  defaultColWidth_ = t.defaultColWidth;
  rowHeightMin_ = t.rowHeightMin;
  mergeCells_ = t.mergeCells;
  mergeRows_ = t.mergeRows;
  if (rows_.size() < t.rows.size())
    mergeRows_ = static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return r->merge; }));
  wordWrap_ = t.wordWrap;
  backColor_ = t.backColor;
  backColorBkg_ = t.backColorBkg;
  gridColor_ = t.gridColor;
  foreColor_ = t.foreColor;
  gridLinesFixed_ = t.gridLinesFixed;
  outlineBar_ = t.outlineBar;
  backgroundPicture_ = t.backgroundPicture;
  fontName_ = t.fontName;
  fontSize_ = t.fontSize;
  editMode_ = t.editMode;
  comboList_ = t.comboList;
  marks_ = t.marks;
  ClampAfterResize();
  NotifyLayout();
  TextsEdited(0, kToTheEnd);
}

void Grid::SwapTable(Table& t) {
  AbandonEdit();
  edits_ = NextEditStamp();
  std::swap(rows_, t.rows);
  std::swap(cols_, t.cols);
  std::swap(fixedRows_, t.fixedRows);
  std::swap(fixedCols_, t.fixedCols);
  std::swap(frozenRows_, t.frozenRows);
  std::swap(frozenCols_, t.frozenCols);
  std::swap(defaultRowHeight_, t.defaultRowHeight);
  std::swap(defaultColWidth_, t.defaultColWidth);
  std::swap(rowHeightMin_, t.rowHeightMin);
  std::swap(mergeCells_, t.mergeCells);
  std::swap(mergeRows_, t.mergeRows);
  std::swap(wordWrap_, t.wordWrap);
  std::swap(backColor_, t.backColor);
  std::swap(backColorBkg_, t.backColorBkg);
  std::swap(gridColor_, t.gridColor);
  std::swap(foreColor_, t.foreColor);
  std::swap(gridLinesFixed_, t.gridLinesFixed);
  std::swap(outlineBar_, t.outlineBar);
  std::swap(backgroundPicture_, t.backgroundPicture);
  std::swap(fontName_, t.fontName);
  std::swap(fontSize_, t.fontSize);
  std::swap(editMode_, t.editMode);
  std::swap(comboList_, t.comboList);
  std::swap(marks_, t.marks);
  ClampAfterResize();
  NotifyLayout();
  TextsEdited(0, kToTheEnd);
}

std::shared_ptr<Grid::Table> Grid::TakeTable(int rows) {
  auto t = std::make_shared<Table>();
  SwapTable(*t);
  PutBack(*t, static_cast<std::size_t>(std::max(0, rows)));
  return t;
}

}  // namespace ui
