#include "platform/grid.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/vbarray.h"

namespace ui {

namespace {

// Edit stamps are unique across grids, so that what was kept of one grid
// never passes for another made at the same address.
unsigned long long NextEditStamp() {
  static std::atomic<unsigned long long> last{0};
  return ++last;
}

[[noreturn]] void InvalidValue() {
  throw vb::RuntimeError("无效的属性值");
}

void CheckAlignment(int alignment) {
  if (alignment < kAlignLeftTop || alignment > kAlignGeneral) InvalidValue();
}

void CheckSize(int twips) {
  if (twips < 0) InvalidValue();
}

}  // namespace

// Everything a cell carries besides its text. Only cells that differ from the
// plain state have one, so a sheet of plain text costs little more than its
// texts. What sheets seldom set lives apart, so that a coloured or aligned
// cell or row stays small.
struct Grid::CellFormat {
  struct Rare {
    std::string fontName;
    double fontSize = 0;
    std::optional<std::string> data;
    std::string picture;
    int pictureAlignment = 0;
    CellCheck check = CellCheck::None;
    int borderEdges = 0;
    long borderColor = 0;
    // Everything but the data.
    bool LooksLike(const Rare& o) const {
      return fontName == o.fontName && fontSize == o.fontSize && picture == o.picture &&
             pictureAlignment == o.pictureAlignment && check == o.check &&
             borderEdges == o.borderEdges && borderColor == o.borderColor;
    }
  };

  int col = 0;
  int alignment = -1;  // -1: the column's
  long fore = 0, back = 0;
  bool bold = false, italic = false, underline = false;
  std::unique_ptr<Rare> rare;  // null: all plain, no data

  CellFormat() = default;
  CellFormat(const CellFormat& o)
      : col(o.col),
        alignment(o.alignment),
        fore(o.fore),
        back(o.back),
        bold(o.bold),
        italic(o.italic),
        underline(o.underline),
        rare(o.rare ? std::make_unique<Rare>(*o.rare) : nullptr) {}
  CellFormat(CellFormat&&) = default;
  CellFormat& operator=(const CellFormat& o) {
    if (this != &o) *this = CellFormat(o);
    return *this;
  }
  CellFormat& operator=(CellFormat&&) = default;

  const Rare& R() const {
    static const Rare plain;
    return rare ? *rare : plain;
  }
  Rare& W() {
    if (!rare) rare = std::make_unique<Rare>();
    return *rare;
  }
  bool HasData() const { return rare && rare->data.has_value(); }

  void ResetLooks() {
    CellFormat plain;
    plain.col = col;
    if (HasData()) plain.W().data = std::move(rare->data);
    *this = std::move(plain);
  }
  // Everything but the column and the data.
  bool LooksLike(const CellFormat& o) const {
    return fore == o.fore && back == o.back && alignment == o.alignment && bold == o.bold &&
           italic == o.italic && underline == o.underline && R().LooksLike(o.R());
  }
  bool PlainLooks() const { return LooksLike(CellFormat{}); }
};

namespace {

// The texts of one row's cells in a single block: the end offset of every
// cell, then the cells' bytes one after another. The offsets take 16 bits
// while the row's bytes fit in them. A row of empty cells has no block, so
// a long sheet's empty rows and cells cost next to nothing.
class PackedTexts {
 public:
  // Asks memory for the block's first lines before they are read.
  void Prefetch() const {
    if (!block_) return;
    for (int line = 0; line < 4; ++line) __builtin_prefetch(block_.get() + line * 64);
  }

  // Cell c of a row with n cells.
  std::string_view Get(std::size_t c, std::size_t n) const {
    if (!block_) return {};
    const std::size_t begin = c == 0 ? 0 : End(c - 1), end = End(c);
    return {block_.get() + n * Width() + begin, end - begin};
  }

  // A new block of n cells whose texts text(c) gives; the old block stays
  // alive until the new one is built, so the texts may point into it.
  template <class Text>
  void Assign(std::size_t n, Text text) {
    // Each text is asked for once: finding an old cell costs two offsets.
    constexpr std::size_t kOnStack = 64;
    // Left unset: zeroing it would cost more than a short row's copy.
    struct Piece {
      const char* data;
      std::size_t size;
    };
    std::array<Piece, kOnStack> onStack;
    std::vector<Piece> onHeap;
    Piece* views = onStack.data();
    if (n > kOnStack) {
      onHeap.resize(n);
      views = onHeap.data();
    }
    std::size_t total = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const std::string_view t = text(c);
      views[c] = {t.data(), t.size()};
      total += t.size();
    }
    if (total == 0) {
      block_.reset();
      return;
    }
    const bool wide = total > UINT16_MAX;
    const std::size_t width = wide ? 4 : 2;
    auto block = std::make_unique_for_overwrite<char[]>(n * width + total);
    char* bytes = block.get() + n * width;
    std::size_t end = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const std::string_view t(views[c].data, views[c].size);
      // Most cells are a few bytes: a call per cell would cost more.
      if (t.size() <= 8) {
        for (std::size_t k = 0; k < t.size(); ++k) bytes[end + k] = t[k];
      } else {
        std::memcpy(bytes + end, t.data(), t.size());
      }
      end += t.size();
      if (wide) {
        const auto e = static_cast<std::uint32_t>(end);
        std::memcpy(block.get() + c * 4, &e, 4);
      } else {
        const auto e = static_cast<std::uint16_t>(end);
        std::memcpy(block.get() + c * 2, &e, 2);
      }
    }
    block_ = std::move(block);
    wide_ = wide;
  }

  // One changed cell: its column and new text.
  struct Change {
    std::size_t col;
    std::string_view text;
  };
  static constexpr std::size_t kMaxChanges = 8;

  // Cells changes[0..m) (ascending, distinct columns, at most kMaxChanges)
  // take their new texts and the others keep theirs; the texts may be the
  // row's own. A row that does not grow is rewritten where it stands, as when
  // a pass rounds its figures; a longer one is copied once into a new block.
  // False when Assign must do it instead (no block yet, the row empties, or
  // its offsets change width).
  bool Splice(std::size_t n, const Change* changes, std::size_t m) {
    if (!block_ || m == 0 || m > kMaxChanges) return false;
    const std::size_t total = End(n - 1);
    // Old bounds of the changed cells, taken before any offset moves.
    std::array<std::size_t, kMaxChanges> begins, ends;
    std::size_t newTotal = total;
    for (std::size_t i = 0; i < m; ++i) {
      const std::size_t c = changes[i].col;
      begins[i] = c == 0 ? 0 : End(c - 1);
      ends[i] = End(c);
      newTotal = newTotal - (ends[i] - begins[i]) + changes[i].text.size();
    }
    if (newTotal == 0 || (newTotal > UINT16_MAX) != wide_) return false;
    const std::size_t w = Width();
    char* block = block_.get();
    std::unique_ptr<char[]> grown;
    if (newTotal > total) {
      grown = std::make_unique_for_overwrite<char[]>(n * w + newTotal);
      block = grown.get();
      std::memcpy(block, block_.get(), changes[0].col * w);
    }
    // Offsets from the first changed cell on shift by the size changes so far.
    std::ptrdiff_t shift = 0;
    std::size_t next = 0;
    for (std::size_t k = changes[0].col; k < n; ++k) {
      if (next < m && changes[next].col == k) {
        shift += static_cast<std::ptrdiff_t>(changes[next].text.size()) -
                 static_cast<std::ptrdiff_t>(ends[next] - begins[next]);
        ++next;
      }
      SetEnd(block, k, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(End(k)) + shift));
    }
    const char* old = block_.get() + n * w;
    char* bytes = block + n * w;
    // The untouched cells move in runs: run i follows changed cell i.
    std::array<std::ptrdiff_t, kMaxChanges> shifts;
    shift = 0;
    for (std::size_t i = 0; i < m; ++i) {
      shift += static_cast<std::ptrdiff_t>(changes[i].text.size()) -
               static_cast<std::ptrdiff_t>(ends[i] - begins[i]);
      shifts[i] = shift;
    }
    const auto runEnd = [&](std::size_t i) { return i + 1 < m ? begins[i + 1] : total; };
    const auto moveRun = [&](std::size_t i) {
      const std::size_t from = ends[i], size = runEnd(i) - from;
      if (size > 0)
        std::memmove(bytes + static_cast<std::ptrdiff_t>(from) + shifts[i], old + from, size);
    };
    if (grown) {
      std::memcpy(bytes, old, begins[0]);
      for (std::size_t i = 0; i < m; ++i) {
        const std::string_view t = changes[i].text;
        if (!t.empty())
          std::memcpy(bytes + static_cast<std::ptrdiff_t>(begins[i]) + (i ? shifts[i - 1] : 0),
                      t.data(), t.size());
        moveRun(i);
      }
      block_ = std::move(grown);
      return true;
    }
    // In place the new texts are kept aside first, as they may lie in the
    // block; runs moving left go first from the left, then those moving
    // right from the right, so that no run overwrites one still to move.
    std::size_t aside = 0;
    for (std::size_t i = 0; i < m; ++i) aside += changes[i].text.size();
    std::array<char, 256> onStack;
    std::unique_ptr<char[]> onHeap;
    char* copy = onStack.data();
    if (aside > onStack.size()) {
      onHeap = std::make_unique_for_overwrite<char[]>(aside);
      copy = onHeap.get();
    }
    for (std::size_t i = 0, at = 0; i < m; at += changes[i].text.size(), ++i)
      if (!changes[i].text.empty())
        std::memcpy(copy + at, changes[i].text.data(), changes[i].text.size());
    for (std::size_t i = 0; i < m; ++i)
      if (shifts[i] < 0) moveRun(i);
    for (std::size_t i = m; i-- > 0;)
      if (shifts[i] > 0) moveRun(i);
    for (std::size_t i = 0, at = 0; i < m; at += changes[i].text.size(), ++i)
      if (!changes[i].text.empty())
        std::memcpy(bytes + static_cast<std::ptrdiff_t>(begins[i]) + (i ? shifts[i - 1] : 0),
                    copy + at, changes[i].text.size());
    return true;
  }

 private:
  std::size_t Width() const { return wide_ ? 4 : 2; }
  void SetEnd(char* block, std::size_t c, std::size_t end) const {
    if (wide_) {
      const auto e = static_cast<std::uint32_t>(end);
      std::memcpy(block + c * 4, &e, 4);
    } else {
      const auto e = static_cast<std::uint16_t>(end);
      std::memcpy(block + c * 2, &e, 2);
    }
  }
  std::size_t End(std::size_t c) const {
    if (wide_) {
      std::uint32_t e;
      std::memcpy(&e, block_.get() + c * 4, 4);
      return e;
    }
    std::uint16_t e;
    std::memcpy(&e, block_.get() + c * 2, 2);
    return e;
  }

  std::unique_ptr<char[]> block_;
  bool wide_ = false;

 public:
  // The same texts in a block of their own, for a row of n cells.
  PackedTexts Copy(std::size_t n) const {
    PackedTexts t;
    if (!block_ || n == 0) return t;
    const std::size_t size = n * Width() + End(n - 1);
    t.block_ = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(t.block_.get(), block_.get(), size);
    t.wide_ = wide_;
    return t;
  }
};

}  // namespace

// Rows are held by pointer so that inserting, removing and moving rows in a
// long sheet shifts pointers, not cells.
struct Grid::RowData {
  PackedTexts text;
  std::vector<CellFormat> formats;  // sorted by column
  // Looks of every cell without a format of its own, so that colouring a
  // whole row costs one format, not one per cell. Null: plain.
  std::unique_ptr<CellFormat> rowLooks;
  int height = 0;
  bool selected = false;
  bool merge = false;
  bool subtotal = false;  // outline node
  bool collapsed = false;
  int outlineLevel = 0;
};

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

Grid::RowData& Grid::Row(int r) {
  return const_cast<RowData&>(std::as_const(*this).Row(r));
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

struct Grid::Table {
  std::vector<std::unique_ptr<RowData>> rows;
  std::vector<Column> cols;
  int fixedRows = 0, fixedCols = 0, frozenRows = 0, frozenCols = 0;
  int defaultRowHeight = 0, defaultColWidth = 0, rowHeightMin = 0, mergeCells = 0, mergeRows = 0;
  bool wordWrap = false;
  long backColor = 0, backColorBkg = 0, gridColor = 0, foreColor = 0;
  int gridLinesFixed = 0, outlineBar = 0;
  std::string backgroundPicture, fontName;
  double fontSize = 0;
  EditMode editMode = EditMode::None;
  std::string comboList;
  std::map<std::pair<int, int>, long> marks;
};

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
}

std::shared_ptr<Grid::Table> Grid::TakeTable(int rows) {
  auto t = std::make_shared<Table>();
  SwapTable(*t);
  PutBack(*t, static_cast<std::size_t>(std::max(0, rows)));
  return t;
}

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

template <class F>
void Grid::Notify(F call) {
  if (updateDepth_ > 0) {
    pendingLayout_ = true;
    return;
  }
  if (observer_) call(*observer_);
}

void Grid::NotifyCells(int r1, int c1, int r2, int c2) {
  Notify([&](GridObserver& o) { o.CellsChanged(r1, c1, r2, c2); });
}

void Grid::NotifyLayout() {
  Notify([](GridObserver& o) { o.LayoutChanged(); });
}

void Grid::NotifyCurrent() {
  Notify([](GridObserver& o) { o.CurrentCellChanged(); });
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

void Grid::AbandonEdit() {
  if (!editing_) return;
  editing_ = false;
  Notify([](GridObserver& o) { o.EditStateChanged(); });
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
}

void Grid::RemoveItem(int index) {
  CheckRow(index);
  AbandonEdit();
  if (Row(index).merge) --mergeRows_;
  rows_.erase(rows_.begin() + index);
  edits_ = NextEditStamp();
  Notify([&](GridObserver& o) { o.RowsRemoved(index, 1); });
  ClampAfterResize();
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
}

void Grid::SetRowTexts(int r, std::span<const std::string_view> texts) {
  CheckRow(r);
  PackedTexts& cells = Row(r).text;
  const size_t n = cols_.size(), count = std::min(n, texts.size());
  if (count == 0) return;
  edits_ = NextEditStamp();
  cells.Assign(n, [&](size_t c) { return c < count ? texts[c] : cells.Get(c, n); });
  NotifyCells(r, 0, r, static_cast<int>(count) - 1);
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

// ---- Outline

void Grid::SetOutlineBar(int style) {
  if (style == outlineBar_) return;
  outlineBar_ = style;
  NotifyLayout();
}

bool Grid::IsSubtotal(int r) const {
  CheckRow(r);
  return Row(r).subtotal;
}

void Grid::SetIsSubtotal(int r, bool node) {
  CheckRow(r);
  bool& v = Row(r).subtotal;
  if (v == node) return;
  v = node;
  NotifyLayout();
}

int Grid::RowOutlineLevel(int r) const {
  CheckRow(r);
  return Row(r).outlineLevel;
}

void Grid::SetRowOutlineLevel(int r, int level) {
  CheckRow(r);
  if (level < 0) InvalidValue();
  int& v = Row(r).outlineLevel;
  if (v == level) return;
  v = level;
  NotifyLayout();
}

bool Grid::IsCollapsed(int r) const {
  CheckRow(r);
  return Row(r).collapsed;
}

void Grid::SetIsCollapsed(int r, bool collapsed) {
  CheckRow(r);
  bool& v = Row(r).collapsed;
  if (v == collapsed) return;
  v = collapsed;
  NotifyLayout();
}

std::vector<bool> Grid::RowsHiddenByOutline() const {
  std::vector<bool> hidden(rows_.size(), false);
  // The nodes whose group the walk is in, outermost first.
  struct Open {
    int level;
    bool collapsed;
  };
  std::vector<Open> open;
  int collapsedOpen = 0;
  for (size_t r = static_cast<size_t>(fixedRows_); r < rows_.size(); ++r) {
    const RowData& row = Row(static_cast<int>(r));
    if (row.subtotal) {
      while (!open.empty() && open.back().level >= row.outlineLevel) {
        collapsedOpen -= open.back().collapsed ? 1 : 0;
        open.pop_back();
      }
    }
    hidden[r] = collapsedOpen > 0;
    if (row.subtotal) {
      open.push_back({row.outlineLevel, row.collapsed});
      collapsedOpen += row.collapsed ? 1 : 0;
    }
  }
  return hidden;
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

// ---- Cell formats

const Grid::CellFormat* Grid::FindFormat(int r, int c) const {
  CheckCell(r, c);
  const RowData& row = Row(r);
  for (const CellFormat& f : row.formats)
    if (f.col == c) return &f;
  return row.rowLooks.get();
}

Grid::CellFormat& Grid::FormatOf(int r, int c) {
  auto& formats = Row(r).formats;
  auto it = std::lower_bound(formats.begin(), formats.end(), c,
                             [](const CellFormat& f, int col) { return f.col < col; });
  if (it != formats.end() && it->col == c) return *it;
  const CellFormat* looks = Row(r).rowLooks.get();
  CellFormat fresh = looks ? *looks : CellFormat{};
  fresh.col = c;
  return *formats.insert(it, std::move(fresh));
}

void Grid::DropIfPlain(int r, int c) {
  RowData& row = Row(r);
  const CellFormat plain;
  const CellFormat& base = row.rowLooks ? *row.rowLooks : plain;
  std::erase_if(row.formats, [&](const CellFormat& f) {
    return f.col == c && !f.HasData() && f.LooksLike(base);
  });
}

template <class F>
void Grid::EditFormats(int r1, int c1, int r2, int c2, F change, bool sameForEveryCell) {
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  if (sameForEveryCell && c1 == 0 && c2 == Cols() - 1) {
    // Whole rows: change the row's looks and the cells that have their own.
    for (int r = r1; r <= r2; ++r) {
      RowData& row = Row(r);
      if (!row.rowLooks) row.rowLooks = std::make_unique<CellFormat>();
      change(*row.rowLooks, r, -1);
      for (CellFormat& f : row.formats) change(f, r, f.col);
      TidyRow(row);
    }
    NotifyCells(r1, c1, r2, c2);
    return;
  }
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      change(FormatOf(r, c), r, c);
      DropIfPlain(r, c);
    }
  }
  NotifyCells(r1, c1, r2, c2);
}

template <class T>
void Grid::SetLook(int r1, int c1, int r2, int c2, T CellFormat::*look, T value) {
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  static const CellFormat plain;  // what a cell without looks of its own shows
  auto shows = [&](const CellFormat* f) { return (f ? f->*look : plain.*look) == value; };
  // A look every cell shows already alters nothing, and no view draws those
  // cells again for it. A cell without a format of its own shows the row's
  // looks: each row is read in its own formats and, when some cell has none,
  // in its looks.
  auto everyCellShows = [&] {
    const int left = std::min(c1, c2), right = std::max(c1, c2);
    const auto width = static_cast<std::size_t>(right - left + 1);
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
      const RowData& row = Row(r);
      std::size_t own = 0;
      for (const CellFormat& f : row.formats) {
        if (f.col < left || f.col > right) continue;
        if (!shows(&f)) return false;
        ++own;
      }
      if (own < width && !shows(row.rowLooks.get())) return false;
    }
    return true;
  };
  if (everyCellShows()) return;
  EditFormats(
      r1, c1, r2, c2, [look, value](CellFormat& f, int, int) { f.*look = value; }, true);
}

long Grid::CellForeColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->fore : 0;
}

void Grid::SetCellForeColor(int r1, int c1, int r2, int c2, long color) {
  SetLook(r1, c1, r2, c2, &CellFormat::fore, color);
}

long Grid::CellBackColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->back : 0;
}

void Grid::SetCellBackColor(int r1, int c1, int r2, int c2, long color) {
  SetLook(r1, c1, r2, c2, &CellFormat::back, color);
}

int Grid::CellAlignment(int r, int c) const {
  const int own = CellOwnAlignment(r, c);
  return own >= 0 ? own : cols_[static_cast<size_t>(c)].alignment;
}

int Grid::CellOwnAlignment(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->alignment : -1;
}

void Grid::SetCellAlignment(int r1, int c1, int r2, int c2, int alignment) {
  CheckAlignment(alignment);
  SetLook(r1, c1, r2, c2, &CellFormat::alignment, alignment);
}

void Grid::SetRowForeColorAndCellAlignment(int r, long color, int c, int alignment) {
  CheckCell(r, c);
  CheckAlignment(alignment);
  RowData& row = Row(r);
  if (row.rowLooks || !row.formats.empty()) {
    SetCellForeColor(r, 0, r, Cols() - 1, color);
    SetCellAlignment(r, c, alignment);
    return;
  }
  // A row without looks of its own: the formats the two calls would leave,
  // built directly.
  CellFormat cell;
  cell.fore = color;
  if (color != 0) row.rowLooks = std::make_unique<CellFormat>(cell);
  cell.col = c;
  cell.alignment = alignment;
  row.formats.push_back(std::move(cell));
  NotifyCells(r, 0, r, Cols() - 1);
}

bool Grid::CellBold(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->bold;
}

void Grid::SetCellBold(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::bold, on);
}

bool Grid::CellItalic(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->italic;
}

void Grid::SetCellItalic(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::italic, on);
}

bool Grid::CellUnderline(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->underline;
}

void Grid::SetCellUnderline(int r1, int c1, int r2, int c2, bool on) {
  SetLook(r1, c1, r2, c2, &CellFormat::underline, on);
}

std::string Grid::CellFontName(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().fontName : std::string();
}

void Grid::SetCellFontName(int r, int c, std::string name) {
  EditFormats(r, c, r, c, [&name](CellFormat& f, int, int) { f.W().fontName = std::move(name); });
}

double Grid::CellFontSize(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().fontSize : 0;
}

void Grid::SetCellFontSize(int r, int c, double points) {
  if (points < 0) InvalidValue();
  EditFormats(r, c, r, c, [points](CellFormat& f, int, int) { f.W().fontSize = points; });
}

bool Grid::RowHasCellData(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  // The row's looks never carry data: data is set cell by cell.
  return std::any_of(row.formats.begin(), row.formats.end(),
                     [](const CellFormat& f) { return f.HasData(); });
}

bool Grid::RowHasFontStyleOrBackColor(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  const auto styled = [](const CellFormat& f) {
    return f.bold || f.italic || f.underline || f.back != 0;
  };
  return (row.rowLooks && styled(*row.rowLooks)) ||
         std::any_of(row.formats.begin(), row.formats.end(), styled);
}

bool Grid::RowHasFormats(int r) const {
  CheckRow(r);
  const RowData& row = Row(r);
  return row.rowLooks || !row.formats.empty();
}

bool Grid::HasCellData(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->HasData();
}

std::string Grid::CellData(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f && f->HasData() ? *f->rare->data : std::string();
}

void Grid::SetCellData(int r, int c, std::string data) {
  EditFormats(r, c, r, c, [&data](CellFormat& f, int, int) { f.W().data = std::move(data); });
}

void Grid::RemoveCellData(int r, int c) {
  EditFormats(r, c, r, c, [](CellFormat& f, int, int) {
    if (f.rare) f.rare->data.reset();
  });
}

std::string Grid::CellPicture(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().picture : std::string();
}

void Grid::SetCellPicture(int r, int c, std::string key) {
  EditFormats(r, c, r, c, [&key](CellFormat& f, int, int) { f.W().picture = std::move(key); });
}

int Grid::CellPictureAlignment(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().pictureAlignment : 0;
}

void Grid::SetCellPictureAlignment(int r, int c, int alignment) {
  CheckAlignment(alignment);
  EditFormats(r, c, r, c,
              [alignment](CellFormat& f, int, int) { f.W().pictureAlignment = alignment; });
}

CellCheck Grid::CellChecked(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().check : CellCheck::None;
}

void Grid::SetCellChecked(int r, int c, CellCheck state) {
  EditFormats(r, c, r, c, [state](CellFormat& f, int, int) { f.W().check = state; });
}

void Grid::SetCellBorder(int r1, int c1, int r2, int c2, long color) {
  const int top = std::min(r1, r2), bottom = std::max(r1, r2);
  const int left = std::min(c1, c2), right = std::max(c1, c2);
  EditFormats(r1, c1, r2, c2, [&](CellFormat& f, int r, int c) {
    CellFormat::Rare& x = f.W();
    x.borderEdges = (c == left ? kBorderLeft : 0) | (r == top ? kBorderTop : 0) |
                    (c == right ? kBorderRight : 0) | (r == bottom ? kBorderBottom : 0);
    x.borderColor = x.borderEdges ? color : 0;
  });
}

void Grid::RemoveCellBorder(int r1, int c1, int r2, int c2) {
  EditFormats(r1, c1, r2, c2, [](CellFormat& f, int, int) {
    if (!f.rare) return;
    f.rare->borderEdges = 0;
    f.rare->borderColor = 0;
  });
}

int Grid::CellBorderEdges(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().borderEdges : 0;
}

long Grid::CellBorderColor(int r, int c) const {
  const CellFormat* f = FindFormat(r, c);
  return f ? f->R().borderColor : 0;
}

long Grid::CellMarkColor(int r, int c) const {
  if (marks_.empty()) return 0;
  auto it = marks_.find({r, c});
  return it == marks_.end() ? 0 : it->second;
}

void Grid::SetCellMarkColor(int r, int c, long color) {
  CheckRow(r);
  CheckCol(c);
  if (color == 0) {
    if (marks_.erase({r, c}) == 0) return;
  } else {
    long& m = marks_[{r, c}];
    if (m == color) return;
    m = color;
  }
  NotifyCells(r, c, r, c);
}

// ---- Grid appearance

void Grid::SetWordWrap(bool on) {
  wordWrap_ = on;
  NotifyLayout();
}

void Grid::SetBackColor(long color) {
  backColor_ = color;
  NotifyLayout();
}

void Grid::SetBackColorBkg(long color) {
  backColorBkg_ = color;
  NotifyLayout();
}

void Grid::SetGridColor(long color) {
  gridColor_ = color;
  NotifyLayout();
}

void Grid::SetGridLinesFixed(int style) {
  gridLinesFixed_ = style;
  NotifyLayout();
}

void Grid::SetForeColor(long color) {
  foreColor_ = color;
  NotifyLayout();
}

void Grid::SetBackgroundPicture(std::string path) {
  backgroundPicture_ = std::move(path);
  NotifyLayout();
}

void Grid::SetFontName(std::string name) {
  fontName_ = std::move(name);
  NotifyLayout();
}

void Grid::SetFontSize(double points) {
  if (points <= 0) InvalidValue();
  fontSize_ = points;
  NotifyLayout();
}

void Grid::SetEditMode(EditMode mode) {
  editMode_ = mode;
}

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
