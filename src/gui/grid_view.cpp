// The grid view's core: its layout from the grid, merged cells, row heights, holds and scrolling.

#include "gui/grid_view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <tuple>

#include "gui/convert.h"
#include "gui/grid_cell_delegate.h"
#include "gui/grid_fixed_cells.h"
#include "gui/guard.h"
#include "platform/grid_merge.h"

namespace gui {

GridView::GridView(ui::Grid& grid, QWidget* parent, ui::GridControl* control)
    : QTableView(parent),
      grid_(&grid),
      control_(control),
      model_(new GridModel(grid, this)),
      editor_(new QLineEdit(viewport())) {
  setHorizontalHeader(new FixedCellsHeader(Qt::Horizontal, *this));
  setVerticalHeader(new FixedCellsHeader(Qt::Vertical, *this));
  corner_ = new FixedCorner(*this);
  setModel(model_);
  setItemDelegate(new CellDelegate(*this));
  setSelectionMode(QAbstractItemView::NoSelection);  // drawn from the model
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  viewport()->setMouseTracking(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->viewport()->installEventFilter(this);
  editor_->hide();
  editor_->setFrame(false);
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (grid_ && grid_->Editing()) Guard([&] { grid_->SetEditText(S(text)); });
  });
  connect(editor_, &QLineEdit::textChanged, this, [this] { PlaceEditor(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!grid_ || syncing_) return;
    const int row = rowAt(0);
    // The frozen rows stand above the first row scrolled into view.
    if (row >= 0 && model_->GridRow(row) + grid_->FrozenRows() != grid_->TopRow()) {
      ++syncing_;
      Guard([&] { grid_->SetTopRow(model_->GridRow(row) + grid_->FrozenRows()); });
      --syncing_;
    }
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!grid_ || syncing_) return;
    const int col = columnAt(0);
    if (col >= 0 && model_->GridCol(col) + grid_->FrozenCols() != grid_->LeftCol()) {
      ++syncing_;
      Guard([&] { grid_->SetLeftCol(model_->GridCol(col) + grid_->FrozenCols()); });
      --syncing_;
    }
  });
  grid.SetObserver(this);
  RefreshLayout();
}

GridView::~GridView() {
  Detach();
}

void GridView::Detach() {
  if (!grid_) return;
  grid_->SetObserver(nullptr);
  GridDestroyed();
}

void GridView::Hold() {
  if (held_.on || !grid_) return;
  held_ = {};
  held_.on = true;
  held_.cells.row1 = -1;
  held_.startTop = std::max(0, rowAt(0));
  held_.startSelection = grid_->GetSelection();
  model_->Freeze(true);
}

void GridView::Release() {
  if (!held_.on) return;
  Held h = std::move(held_);
  held_ = {};
  model_->Freeze(false);
  if (!grid_) return;
  if (h.layout) RefreshLayout();
  if (!h.steps.empty() && isVisible()) {
    // The cursor's moves scrolled it into view one by one, and the grid's
    // scrolls set the top: the same steps, counted, end where they would have.
    int top = h.startTop;
    for (const Held::Step& step : h.steps)
      top = step.setTop ? std::max(0, model_->TableRow(step.row) - grid_->FrozenRows())
                        : EnsureRowVisible(top, model_->TableRow(step.row));
    top = std::clamp(top, 0, std::max(0, model_->rowCount() - 1));
    while (top + 1 < model_->rowCount() && isRowHidden(top)) ++top;
    // Those scrolls followed the grid and told it nothing back.
    ++syncing_;
    ScrollTopTo(top);
    --syncing_;
  } else if (h.scroll) {
    SyncScroll();
  }
  // Told after the scroll, which moved what was drawn already: only the
  // changed cells in view are drawn again.
  if (!grid_) return;
  if (!h.layout && h.cells.row1 >= 0) ReleaseCells(h);
  if (h.current && !h.layout) SyncCurrent();
  if (h.edit && !h.layout) EditStateChanged();
  // The table lays out rows that came or went when it next paints, and the
  // layout asks for a second paint: lay out now, paint once. A hidden table
  // lays out when it is shown.
  if (isVisible()) executeDelayedItemsLayout();
  // A moved cursor redraws the selection it left and the one it made (the
  // focus frame is the table's own); a list box's rows may have been chosen
  // anywhere, and frozen cells stand elsewhere.
  if (h.layout || h.edit || FrozenRowsShown() > 0 || FrozenColsShown() > 0 ||
      ((h.current || h.scroll) && grid_->GetSelectionMode() == ui::SelectionMode::ListBox)) {
    viewport()->update();
  } else if (h.current || h.scroll || !h.steps.empty()) {
    const ui::CellRange now = grid_->GetSelection();
    if (h.startSelection.row1 >= 0) UpdateBlock(h.startSelection);
    if (now.row1 >= 0) UpdateBlock(now);
  }
}

std::pair<int, int> GridView::RowsInView() const {
  const int last = rowAt(viewport()->height() - 1);
  return {std::max(rowAt(0), 0), last < 0 ? model_->rowCount() - 1 : last};
}

void GridView::UpdateBlock(const ui::CellRange& block) {
  const int cols = model_->columnCount();
  const auto [first, last] = RowsInView();
  int t1 = std::max(model_->TableRow(std::min(block.row1, block.row2)), first);
  int t2 = std::min(model_->TableRow(std::max(block.row1, block.row2)), last);
  while (t1 <= t2 && isRowHidden(t1)) ++t1;
  while (t2 >= t1 && isRowHidden(t2)) --t2;
  // A merged cell takes the looks of its first cell across all its columns:
  // with merges in the body, the rows are drawn whole.
  int l = bodySpans_.empty() ? std::max(model_->TableCol(std::min(block.col1, block.col2)), 0) : 0;
  int r = bodySpans_.empty()
              ? std::min(model_->TableCol(std::max(block.col1, block.col2)), cols - 1)
              : cols - 1;
  while (l <= r && isColumnHidden(l)) ++l;
  while (r >= l && isColumnHidden(r)) --r;
  if (t1 > t2 || l > r) return;
  const int top = rowViewportPosition(t1), left = columnViewportPosition(l);
  viewport()->update(left, top, columnViewportPosition(r) + columnWidth(r) - left,
                     rowViewportPosition(t2) + rowHeight(t2) - top);
}

void GridView::HoldCells(int r1, int c1, int r2, int c2) {
  Held& h = held_;
  ui::CellRange& d = h.cells;
  if (d.row1 < 0) {
    d = {r1, c1, r2, c2};
  } else {
    d = {std::min(d.row1, r1), std::min(d.col1, c1), std::max(d.row2, r2), std::max(d.col2, c2)};
  }
  if (h.coarse) return;
  // A change of many rows at once is kept whole rather than row by row.
  constexpr int kRowByRow = 64;
  constexpr size_t kWholeRanges = 32;
  if (!grid_ || r1 < 0 || r1 > r2 || c1 > c2) {
    h.coarse = true;
  } else if (r2 - r1 >= kRowByRow) {
    h.wide.push_back({r1, c1, r2, c2});
    h.coarse = h.wide.size() > kWholeRanges;
  } else {
    if (h.rowCols.size() <= static_cast<size_t>(r2))
      h.rowCols.resize(std::max(static_cast<size_t>(r2) + 1, static_cast<size_t>(grid_->Rows())),
                       {-1, -1});
    for (int r = r1; r <= r2; ++r) {
      auto& [first, last] = h.rowCols[static_cast<size_t>(r)];
      first = first < 0 ? c1 : std::min(first, c1);
      last = std::max(last, c2);
    }
  }
}

void GridView::ReleaseCells(const Held& h) {
  const ui::CellRange& all = h.cells;
  if (h.coarse) return CellsChanged(all.row1, all.col1, all.row2, all.col2);
  // Cells out of view are drawn when they come into view: only those in
  // view (the frozen rows among them) are told, one row at a time.
  const int rows = model_->rowCount(), cols = model_->columnCount();
  const auto [first, last] = RowsInView();
  auto tell = [&](int row) {
    const int r = model_->GridRow(row);
    int c1 = -1, c2 = -1;
    if (static_cast<size_t>(r) < h.rowCols.size())
      std::tie(c1, c2) = h.rowCols[static_cast<size_t>(r)];
    for (const ui::CellRange& w : h.wide)
      if (r >= w.row1 && r <= w.row2) {
        c1 = c1 < 0 ? w.col1 : std::min(c1, w.col1);
        c2 = std::max(c2, w.col2);
      }
    if (c1 < 0) return;
    const int left = std::max(0, model_->TableCol(c1)),
              right = std::min(cols - 1, model_->TableCol(c2));
    // One cell at a time: the table draws a range of several again whole.
    for (int col = left; col <= right; ++col)
      if (!isColumnHidden(col)) {
        const QModelIndex cell = model_->index(row, col);
        emit model_->dataChanged(cell, cell);
      }
  };
  for (int row = 0; row < std::min(FrozenRowsShown(), first); ++row) tell(row);
  for (int row = first; row <= last && row < rows; ++row) tell(row);
  if (!grid_) return;
  if (ui::TextsMayChangeSpans(*grid_, all.row1, all.col1, all.row2, all.col2)) SyncSpans();
  // The headers keep their sizes: drawn again, never laid out again, which
  // a change of the model's header data would ask of the whole table.
  if (all.row1 < grid_->FixedRows() || all.col1 < grid_->FixedCols()) UpdateFixedCells();
}

// Where the top row of the view stands after table row `row` was scrolled
// into view from `top`, as the view scrolls for a new current cell: a row
// above comes to the top, a row below to the bottom, a row in view moves
// nothing.
int GridView::EnsureRowVisible(int top, int row) const {
  if (row < 0 || row >= static_cast<int>(heights_.size()) ||
      heights_[static_cast<size_t>(row)] == 0)
    return top;
  if (row <= top) return row;
  // The highest top that still shows the row whole.
  const int room = viewport()->height();
  int lowest = row, used = heights_[static_cast<size_t>(row)];
  while (lowest > top) {
    const int h = heights_[static_cast<size_t>(lowest - 1)];
    if (used + h > room) break;
    used += h;
    --lowest;
  }
  return std::max(top, lowest);
}

void GridView::GridDestroyed() {
  grid_ = nullptr;
  control_ = nullptr;
  model_->Detach();
}

// The look of the fixed cells by the grid's style number: none, flat, inset,
// raised; the same with vertical or horizontal lines only; a browser's and a
// workbook's headings.
QString GridView::FixedCellStyle(int style) {
  const char* kinds[] = {"none", "solid", "inset", "outset"};
  QString border;
  if (style >= 0 && style <= 3) {
    border = QStringLiteral("border: 1px %1 #a0a0a0;").arg(QLatin1String(kinds[style]));
  } else if (style >= 4 && style <= 7) {
    border = QStringLiteral("border: none; border-right: 1px %1 #a0a0a0;")
                 .arg(QLatin1String(style == 7 ? "dotted" : kinds[style - 3]));
  } else if (style >= 8 && style <= 11) {
    border = QStringLiteral("border: none; border-bottom: 1px %1 #a0a0a0;")
                 .arg(QLatin1String(style == 11 ? "dotted" : kinds[style - 7]));
  } else if (style == 12) {
    border = QStringLiteral("border: none; border-right: 1px solid #d8d8d8;"
                            " border-bottom: 1px solid #d8d8d8; background: #ffffff;");
  } else if (style == 13) {
    border = QStringLiteral("border: none; border-right: 1px solid #c6c6c6;"
                            " border-bottom: 1px solid #c6c6c6; background: qlineargradient("
                            "x1:0, y1:0, x2:0, y2:1, stop:0 #f6f6f6, stop:1 #e4e4e4);");
  } else {
    return QString();
  }
  return QStringLiteral(" QHeaderView::section { ") + border + QStringLiteral(" }");
}

void GridView::RefreshLayout() {
  if (!grid_) return;
  ++syncing_;
  const ui::Grid& g = *grid_;
  // The header sizes each row it has to be told about in time that grows
  // with the rows, so the sheet's common height becomes its default and
  // only the rows that differ are set. Set before the reset, the default
  // reaches the fresh sections at no cost.
  defaultHeight_ = std::max(1, ToPixels(g.DefaultRowHeight()));
  SyncOutline();
  const int common = CommonRowHeight();
  {
    const QSignalBlocker quiet(verticalHeader());
    verticalHeader()->setDefaultSectionSize(common);
  }
  model_->Reset();
  QFont font = ToQFont(ui::Font{g.FontName().empty() ? "宋体" : g.FontName(), g.FontSize()});
  setFont(font);
  setWordWrap(g.WordWrap());
  QPalette pal = palette();
  if (g.BackColor()) pal.setColor(QPalette::Base, ToQColor(g.BackColor()));
  if (g.BackColorBkg()) pal.setColor(QPalette::Window, ToQColor(g.BackColorBkg()));
  if (g.ForeColor()) pal.setColor(QPalette::Text, ToQColor(g.ForeColor()));
  // The background picture lies tiled behind the cells that have no fill.
  if (!g.BackgroundPicture().empty()) {
    const QPixmap picture(Q(g.BackgroundPicture()));
    if (!picture.isNull()) pal.setBrush(QPalette::Base, QBrush(picture));
  }
  setPalette(pal);
  QString sheetStyle =
      g.GridColor()
          ? QStringLiteral("QTableView { gridline-color: %1; }").arg(ToQColor(g.GridColor()).name())
          : QString();
  // Setting a style sheet restyles the whole view, even when it is the same.
  if (const QString style = sheetStyle + FixedCellStyle(g.GridLinesFixed()); style != styleSheet())
    setStyleSheet(style);
  const int fr = g.FixedRows(), fc = g.FixedCols();
  horizontalHeader()->setVisible(fr > 0 && g.Rows() >= fr);
  if (fr > 0 && g.Rows() >= fr) {
    int h = 0;
    for (int r = 0; r < fr; ++r) h += FixedRowPixels(r);
    horizontalHeader()->setFixedHeight(std::max(1, h));
  }
  verticalHeader()->setVisible(fc > 0 && g.Cols() >= fc);
  if (fc > 0 && g.Cols() >= fc) {
    int w = 0;
    for (int c = 0; c < fc; ++c) w += FixedColPixels(c);
    verticalHeader()->setFixedWidth(std::max(1, w));
  }
  for (int c = fc; c < g.Cols(); ++c) {
    const int col = model_->TableCol(c);
    const int width = g.ColWidth(c);
    setColumnHidden(col, width <= 0);
    if (width > 0) setColumnWidth(col, ToPixels(width));
  }
  // The header keeps its sections across a reset: the default reached those
  // shown, and the hidden ones stay hidden until told otherwise.
  heights_.assign(static_cast<size_t>(model_->rowCount()), common);
  for (int row = 0; row < static_cast<int>(heights_.size()); ++row)
    if (verticalHeader()->isSectionHidden(row)) heights_[static_cast<size_t>(row)] = 0;
  SyncRowHeights(0, model_->rowCount() - 1);
  --syncing_;
  SyncSpans(true);
  SyncCurrent();
  SyncScroll();
  EditStateChanged();
}

int GridView::FixedRowPixels(int r) const {
  const int twips = grid_ ? grid_->RowHeight(r) : 0;
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

int GridView::FixedColPixels(int c) const {
  const int twips = grid_ ? grid_->ColWidth(c) : 0;
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

namespace {

long long CellKey(int r, int c) {
  return (static_cast<long long>(r) << 32) | static_cast<unsigned>(c);
}

}  // namespace

const ui::CellSpan* GridView::FixedSpanAt(int r, int c) const {
  if (fixedSpanAt_.empty()) return nullptr;
  const auto it = fixedSpanAt_.find(CellKey(r, c));
  return it == fixedSpanAt_.end() ? nullptr : &fixedSpans_[static_cast<size_t>(it->second)];
}

// Whether the grid's settings could join any cells at all.
bool GridView::MayHaveSpans() const {
  const ui::Grid& g = *grid_;
  if (g.MergeCells() < 1 || g.MergeCells() > 5) return false;
  if (g.AnyMergeRow()) return true;
  for (int c = 0; c < g.Cols(); ++c)
    if (g.MergeCol(c)) return true;
  return false;
}

void GridView::UpdateFixedCells() {
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
  corner_->update();
}

// Merged cells follow the texts, so they are worked out again when a change
// may move them; the table's spans are touched only when they changed, or
// when the table may have moved them itself (rows inserted or removed, a reset).
void GridView::SyncSpans(bool tableMoved) {
  if (!grid_) return;
  if (tableMoved && !bodySpans_.empty()) {
    clearSpans();
    bodySpans_.clear();
  }
  std::vector<ui::CellSpan> body, fixed;
  if (MayHaveSpans()) {
    const int fr = grid_->FixedRows(), fc = grid_->FixedCols();
    for (const ui::CellSpan& s : ui::MergedSpans(*grid_))
      (s.row >= fr && s.col >= fc ? body : fixed).push_back(s);
  }
  if (body != bodySpans_) {
    if (!bodySpans_.empty()) clearSpans();
    for (const ui::CellSpan& s : body)
      setSpan(model_->TableRow(s.row), model_->TableCol(s.col), s.rows, s.cols);
    bodySpans_.swap(body);
  }
  if (fixed != fixedSpans_) {
    fixedSpans_.swap(fixed);
    fixedSpanAt_.clear();
    for (size_t i = 0; i < fixedSpans_.size(); ++i) {
      const ui::CellSpan& s = fixedSpans_[i];
      for (int r = s.row; r < s.row + s.rows; ++r)
        for (int c = s.col; c < s.col + s.cols; ++c)
          fixedSpanAt_[CellKey(r, c)] = static_cast<int>(i);
    }
    UpdateFixedCells();
  }
}

// Pixel height of a grid row as the header shows it; 0 hidden.
int GridView::RowPixels(int gridRow) const {
  if (gridRow < static_cast<int>(outlineHidden_.size()) &&
      outlineHidden_[static_cast<size_t>(gridRow)])
    return 0;
  const int twips = grid_->RowHeight(gridRow);
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

// The height most scrollable rows have; the grid's default when none is shown.
int GridView::CommonRowHeight() const {
  std::vector<std::pair<int, int>> counts;  // height, rows; a sheet has few heights
  for (int r = grid_->FixedRows(); r < grid_->Rows(); ++r) {
    const int px = RowPixels(r);
    if (px == 0) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [px](auto& e) { return e.first == px; });
    if (it == counts.end())
      counts.emplace_back(px, 1);
    else
      ++it->second;
  }
  if (counts.empty()) return defaultHeight_;
  return std::max_element(counts.begin(), counts.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

void GridView::SyncRowHeights(int from, int to) {
  if (!grid_) return;
  ++syncing_;
  // With its updates on, the header places every resized row on the screen
  // at once, walking all rows before it; with them off it catches up once.
  QHeaderView* header = verticalHeader();
  const bool updates = header->updatesEnabled();
  header->setUpdatesEnabled(false);
  for (int row = std::max(0, from); row <= to && row < static_cast<int>(heights_.size()); ++row) {
    const int px = RowPixels(model_->GridRow(row));
    int& known = heights_[static_cast<size_t>(row)];
    if (px == known) continue;
    if (px == 0) {
      setRowHidden(row, true);
    } else {
      if (known == 0) setRowHidden(row, false);
      setRowHeight(row, px);
    }
    known = px;
  }
  header->setUpdatesEnabled(updates);
  --syncing_;
}

void GridView::CellsChanged(int r1, int c1, int r2, int c2) {
  if (held_.on) return HoldCells(r1, c1, r2, c2);
  model_->CellsChanged(r1, c1, r2, c2);
  if (!grid_) return;
  if (ui::TextsMayChangeSpans(*grid_, r1, c1, r2, c2)) SyncSpans();
  if (r1 < grid_->FixedRows() || c1 < grid_->FixedCols()) UpdateFixedCells();
}

void GridView::RowsInserted(int at, int count) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_ || at < grid_->FixedRows() || count <= 0) return LayoutChanged();
  if (!outlineHidden_.empty()) SyncOutline();
  model_->RowsInserted(at, count);
  const int first = model_->TableRow(at);
  // The header gives new rows the default height; the model may differ.
  heights_.insert(heights_.begin() + first, static_cast<size_t>(count),
                  verticalHeader()->defaultSectionSize());
  SyncRowHeights(first, first + count - 1);
  if (!bodySpans_.empty() || !fixedSpans_.empty() || MayHaveSpans()) SyncSpans(true);
  PlaceEditor();
}

void GridView::RowsRemoved(int at, int count) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_ || at < grid_->FixedRows() || count <= 0) return LayoutChanged();
  if (!outlineHidden_.empty()) SyncOutline();
  model_->RowsRemoved(at, count);
  const int first = model_->TableRow(at);
  const int last = std::min(static_cast<int>(heights_.size()), first + count);
  heights_.erase(heights_.begin() + first, heights_.begin() + last);
  if (!bodySpans_.empty() || !fixedSpans_.empty() || MayHaveSpans()) SyncSpans(true);
  PlaceEditor();
}

void GridView::RowMoved(int from, int to) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_) return;
  const int a = std::min(from, to), b = std::max(from, to);
  model_->CellsChanged(a, 0, b, grid_->Cols() - 1);
  SyncRowHeights(model_->TableRow(a), model_->TableRow(b));
  if (ui::TextsMayChangeSpans(*grid_, a, 0, b, grid_->Cols() - 1)) SyncSpans();
  if (a < grid_->FixedRows() || grid_->FixedCols() > 0) UpdateFixedCells();
}

void GridView::LayoutChanged() {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  RefreshLayout();
}

void GridView::CurrentCellChanged() {
  if (held_.on) {
    held_.current = true;
    if (grid_ && (held_.steps.empty() || held_.steps.back().setTop ||
                  held_.steps.back().row != grid_->Row()))
      held_.steps.push_back({false, grid_->Row()});
    return;
  }
  SyncCurrent();
  viewport()->update();
}

void GridView::SyncCurrent() {
  if (!grid_) return;
  ++syncing_;
  const QModelIndex idx =
      model_->index(model_->TableRow(grid_->Row()), model_->TableCol(grid_->Col()));
  if (idx.isValid() && idx != currentIndex())
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
  --syncing_;
}

void GridView::ScrollChanged() {
  if (held_.on) {
    held_.scroll = true;
    if (grid_) held_.steps.push_back({true, grid_->TopRow()});
    return;
  }
  SyncScroll();
}

void GridView::ScrollTopTo(int top) {
  if (top < 0 || top >= model_->rowCount() || rowAt(0) == top || isRowHidden(top)) return;
  // Scrolling by rows counts the rows shown only.
  int value = verticalHeader()->visualIndex(top);
  if (verticalHeader()->hiddenSectionCount() > 0)
    for (int row = 0; row < top; ++row)
      if (isRowHidden(row)) --value;
  verticalScrollBar()->setValue(value);
}

void GridView::SyncScroll() {
  if (!grid_ || syncing_) return;
  ++syncing_;
  const int top = std::max(0, model_->TableRow(grid_->TopRow()) - grid_->FrozenRows());
  const int left = std::max(0, model_->TableCol(grid_->LeftCol()) - grid_->FrozenCols());
  ScrollTopTo(top);
  if (left >= 0 && left < model_->columnCount() && columnAt(0) != left && !isColumnHidden(left))
    horizontalScrollBar()->setValue(horizontalHeader()->visualIndex(left));
  --syncing_;
}

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dy != 0) KeepTopRowWhole();
  // A blit would move the frozen cells with the rest.
  if (grid_ && (grid_->FrozenRows() > 0 || grid_->FrozenCols() > 0)) viewport()->update();
  PlaceEditor();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  // The corner where the fixed rows and columns meet lies over the table's
  // own corner button.
  const bool corner = horizontalHeader()->isVisible() && verticalHeader()->isVisible();
  corner_->setVisible(corner);
  if (corner) {
    corner_->setGeometry(verticalHeader()->geometry().left(), horizontalHeader()->geometry().top(),
                         verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
  }
  KeepTopRowWhole();
}

// Scrolled to its end, Qt lines the last row up with the bottom and cuts the
// top row; the sheet shows whole rows from its top row down, as everywhere else.
void GridView::KeepTopRowWhole() {
  const QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() != QAbstractItemView::ScrollPerItem || bar->maximum() <= 0 ||
      bar->value() != bar->maximum())
    return;
  const int before = verticalHeader()->offset();
  verticalHeader()->setOffsetToSectionPosition(bar->value());
  if (verticalHeader()->offset() != before) viewport()->update();
}

void GridView::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  PlaceEditor();
}

}  // namespace gui
