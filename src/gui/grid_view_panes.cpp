// The grid view's outline and frozen panes, and its painting over what the table draws.

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "gui/convert.h"
#include "gui/grid_cell_delegate.h"
#include "gui/grid_view.h"

namespace gui {

void GridView::SyncOutline() {
  outlineHidden_.clear();
  if (!grid_) return;
  std::vector<bool> hidden = grid_->RowsHiddenByOutline();
  if (std::find(hidden.begin(), hidden.end(), true) != hidden.end()) outlineHidden_.swap(hidden);
}

bool GridView::ToggleOutlineAt(const QPoint& pos) {
  int r = -1, c = -1;
  if (!grid_ || grid_->OutlineBar() == 0 || !CellAt(pos, r, c) || c != 0 || !grid_->IsSubtotal(r))
    return false;
  const QRect cell = CellRect(model_->TableRow(r), model_->TableCol(c));
  if (!OutlineBox(cell, grid_->RowOutlineLevel(r)).adjusted(-2, -2, 2, 2).contains(pos))
    return false;
  grid_->SetIsCollapsed(r, !grid_->IsCollapsed(r));
  return true;
}

// Frozen rows (columns) stay in view once the sheet scrolls past them.
int GridView::FrozenRowsShown() const {
  if (!grid_ || grid_->FrozenRows() <= 0 || verticalScrollBar()->value() <= 0) return 0;
  return std::min(grid_->FrozenRows(), model_->rowCount());
}

int GridView::FrozenColsShown() const {
  if (!grid_ || grid_->FrozenCols() <= 0 || horizontalScrollBar()->value() <= 0) return 0;
  return std::min(grid_->FrozenCols(), model_->columnCount());
}

QRect GridView::CellRect(int row, int col) const {
  int y = rowViewportPosition(row);
  if (row < FrozenRowsShown()) {
    y = 0;
    for (int i = 0; i < row; ++i)
      if (!isRowHidden(i)) y += rowHeight(i);
  }
  int x = columnViewportPosition(col);
  if (col < FrozenColsShown()) {
    x = 0;
    for (int i = 0; i < col; ++i)
      if (!isColumnHidden(i)) x += columnWidth(i);
  }
  const int h = isRowHidden(row) ? 0 : rowHeight(row);
  const int w = isColumnHidden(col) ? 0 : columnWidth(col);
  return QRect(x, y, w, h);
}

void GridView::PaintFrozen(QPainter& p) {
  const int fr = FrozenRowsShown(), fc = FrozenColsShown();
  if (fr == 0 && fc == 0) return;
  const auto [firstRow, lastRow] = RowsInView();
  const int lastCol = columnAt(viewport()->width() - 1) < 0 ? model_->columnCount() - 1
                                                            : columnAt(viewport()->width() - 1);
  const int firstCol = std::max(0, columnAt(0));
  const QColor lines =
      grid_->GridColor() ? ToQColor(grid_->GridColor()) : palette().color(QPalette::Mid);
  auto paintCell = [&](int row, int col) {
    const QRect rect = CellRect(row, col);
    if (rect.isEmpty()) return;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = rect;
    const QModelIndex idx = model_->index(row, col);
    p.fillRect(rect, palette().color(QPalette::Base));
    itemDelegate()->paint(&p, opt, idx);
    p.setPen(lines);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
  };
  // The scrolled part of the frozen columns, then of the frozen rows, then
  // the corner over both.
  for (int row = firstRow; row <= lastRow; ++row)
    for (int col = 0; col < fc; ++col)
      if (row >= fr) paintCell(row, col);
  for (int row = 0; row < fr; ++row)
    for (int col = firstCol; col <= lastCol; ++col)
      if (col >= fc) paintCell(row, col);
  for (int row = 0; row < fr; ++row)
    for (int col = 0; col < fc; ++col) paintCell(row, col);
}

// Beyond the last row and column the grid shows its own back colour, as the
// original control does, instead of the cells' base colour.
void GridView::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  if (grid_ && (grid_->FrozenRows() > 0 || grid_->FrozenCols() > 0)) {
    QPainter frozen(viewport());
    PaintFrozen(frozen);
  }
  if (!grid_ || !grid_->BackColorBkg()) return;
  const int right = horizontalHeader()->length() - horizontalHeader()->offset();
  const int bottom = verticalHeader()->length() - verticalHeader()->offset();
  QRegion empty(viewport()->rect());
  empty -= QRect(0, 0, std::max(0, right), std::max(0, bottom));
  if (empty.isEmpty()) return;
  QPainter p(viewport());
  const QColor colour = ToQColor(grid_->BackColorBkg());
  for (const QRect& r : empty) p.fillRect(r, colour);
}

}  // namespace gui
