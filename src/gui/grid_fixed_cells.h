#pragma once
// The fixed rows and columns of a grid view, drawn cell by cell: each fixed
// cell with its own text, font, colours and alignment, and a merged area as
// one cell. The top header holds the fixed rows over the scrollable columns,
// the side header the fixed columns beside the scrollable rows, and the
// corner the cells where both meet.

#include <QHeaderView>
#include <QWidget>

namespace ui {
class Grid;
}

namespace gui {

class GridView;

// The font fixed cell (r, c) draws its text in, and the part of the cell's
// area (or its merged area's) the text may fill.
QFont FixedCellFont(const ui::Grid& g, int r, int c);
QRect FixedCellTextRect(const QRect& area);

class FixedCellsHeader : public QHeaderView {
 public:
  FixedCellsHeader(Qt::Orientation orientation, GridView& view);
  // Where fixed cell (r, c) shows in the header's viewport: the whole merged
  // area when it belongs to one; empty when the cell is not in this header
  // or not shown.
  QRect CellRect(int r, int c) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  GridView& view_;
};

class FixedCorner : public QWidget {
 public:
  explicit FixedCorner(GridView& view);
  QRect CellRect(int r, int c) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  GridView& view_;
};

}  // namespace gui
